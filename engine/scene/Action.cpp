/*
 * Keeps the progress of actions: step advances it and passes it to update, and startWithTarget
 * resets it for another run.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace eng {

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.f, d);
    elapsed_ = 0.f;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    // With duration 2, steps of 1.5 and 1 give 0.75 then 1; zero duration skips the division.
    update(duration_ > 0.f ? std::min(1.f, elapsed_ / duration_) : 1.f);
}

bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.f);
}

}  // namespace eng
