/*
 * Counts down from the 86400 s set in init, by dt at each update; a value written from outside is
 * taken over at the next update.
 */
#include "app/ZelTimer.h"

namespace zel {

ZelTimer* ZelTimer::create() { return eng::createWith<ZelTimer>(); }

ZelTimer::ZelTimer() { scheduleUpdate(); }

bool ZelTimer::init() {
    if (!Node::init()) return false;
    remainingTime = 86400;
    return true;
}

void ZelTimer::update(float dt) {
    if (static_cast<float>(exact_) != remainingTime) exact_ = remainingTime;  // set from outside
    exact_ -= dt;
    remainingTime = static_cast<float>(exact_);
}

}  // namespace zel
