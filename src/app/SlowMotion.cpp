/*
 * Slows one scheduler through its time scale: start sets a scale and a duration, doUpdate counts
 * the duration down, and its end puts the scale back to 1.
 */
#include "app/SlowMotion.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"

namespace zel {

SlowMotion::SlowMotion(eng::Scheduler* s) : scheduler(s), level(NONE), remaining(0) {}

float SlowMotion::getSlowMotionTimeScale(int lv) {
    if (lv < 0) return 1.0f;
    if (lv == 0) return 0.6f;
    if (lv == 1) return 0.4f;
    return 0.2f;
}

void SlowMotion::start(int lv, float seconds) {
    if (lv == NONE) return;
    if (lv > level) {
        level = lv;
        remaining = seconds;
    } else {
        // A level not above the running one adds time, to at most 0.2 s: 0.15 s left plus 0.1 s
        // gives 0.2 s.
        remaining = std::min(remaining + seconds, 0.2f);
    }
    // The scale follows the level just started, even when a higher level stays.
    if (scheduler) scheduler->setTimeScale(getSlowMotionTimeScale(lv));
}

void SlowMotion::reset() {
    level = NONE;
    if (scheduler) scheduler->setTimeScale(1.0f);
}

void SlowMotion::doUpdate(float dt) {
    remaining -= dt;
    if (remaining <= 0) reset();
}

}  // namespace zel
