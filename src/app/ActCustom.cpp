/*
 * Runs a timed action around one or two callbacks: one called with the progress on each running
 * step, one called at the end. The init overloads all go through setUp, which records which
 * callbacks were asked for, and update passes to finish once the time is up. The done flag then
 * closes the action, so later updates do nothing.
 */
#include "app/ActCustom.h"

ActCustom* ActCustom::create(float d, UpdateCallback u) { return eng::createWith<ActCustom>(d, std::move(u)); }
ActCustom* ActCustom::create(float d, UpdateCallback u, EndCallback e) {
    return eng::createWith<ActCustom>(d, std::move(u), std::move(e));
}
ActCustom* ActCustom::create(float d, EndCallback e) { return eng::createWith<ActCustom>(d, std::move(e)); }

bool ActCustom::setUp(float duration, UpdateCallback update, EndCallback end, bool withUpdate, bool withEnd) {
    if (!initWithDuration(duration)) return false;
    zeroDuration = duration == 0;
    hasUpdateCallback = withUpdate;
    hasEndCallback = withEnd;
    updateCallback = std::move(update);
    endCallback = std::move(end);
    return true;
}

bool ActCustom::init(float d, UpdateCallback u, EndCallback e) { return setUp(d, std::move(u), std::move(e), true, true); }
bool ActCustom::init(float d, UpdateCallback u) { return setUp(d, std::move(u), nullptr, true, false); }
bool ActCustom::init(float d, EndCallback e) { return setUp(d, nullptr, std::move(e), false, true); }

// Hands setUp the flags as well as the callbacks, so the copy behaves as if made by the same init
// overload.
ActCustom* ActCustom::clone() const {
    return eng::createWith(new ActCustom(), [this](ActCustom& a) {
        return a.setUp(getDuration(), updateCallback, endCallback, hasUpdateCallback, hasEndCallback);
    });
}

// The end runs exactly once: in the update whose elapsed time reaches the duration
// (equal included), or on the only update of a zero-duration action.
void ActCustom::finish() {
    state = ACT_STATE_ENDING;
    if (!done && hasEndCallback && endCallback) {
        // Set before the call, so an update made from inside endCallback returns at once instead
        // of ending the action twice.
        done = true;
        endCallback();
    }
    done = true;
}

void ActCustom::update(float t) {
    if (done) return;
    if (zeroDuration || state == ACT_STATE_ENDING) {
        finish();
        return;
    }
    if (state != ACT_STATE_RUNNING) return;
    if (hasUpdateCallback && updateCallback) updateCallback(t);
    if (getElapsed() >= getDuration()) finish();
}
