#include "app/ZelTimer.h"

namespace zel {

ZelTimer* ZelTimer::create() { return eng::createWith<ZelTimer>(); }

ZelTimer::ZelTimer() { scheduleUpdate(); }

bool ZelTimer::init() {
    if (!Node::init()) return false;
    remainingTime = 86400;
    return true;
}

void ZelTimer::update(float dt) { remainingTime -= dt; }

}  // namespace zel
