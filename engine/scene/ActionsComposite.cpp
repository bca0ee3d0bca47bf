/*
 * Drives child actions from the time of a parent action. Sequence, Spawn and Repeat turn the t
 * they get in update() into a time within their own duration, work out which children or rounds it
 * has passed, and give the running ones their own share. A child that ends gets update(1) and then
 * stop(), and a flag or counter keeps a later stop() of the parent from stopping it again.
 * RepeatForever has no end to scale against, so it steps its child with frame time instead.
 */
#include "engine/scene/ActionsComposite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
bool retainAll(const std::vector<FiniteTimeAction*>& in, RefVector<FiniteTimeAction>& out) {
    // Checked in full before out is touched, so a rejected list leaves out as it was.
    if (in.empty()) return false;
    for (FiniteTimeAction* a : in)
        if (!a) return false;
    out.clear();
    for (FiniteTimeAction* a : in) out.pushBack(a);
    return true;
}
std::vector<FiniteTimeAction*> cloneAll(const RefVector<FiniteTimeAction>& in) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(in.size());
    for (FiniteTimeAction* a : in) out.push_back(a->clone());
    return out;
}
}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createWith<Sequence>(actions); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!retainAll(actions, actions_)) { ENG_ERROR_LINE(); return false; }
    float total = 0.f;
    for (FiniteTimeAction* a : actions_) total += a->getDuration();
    return initWithDuration(total);
}

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child starts here: each starts in update() when its turn comes, so a MoveBy reads the
    // position its predecessor left.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Ends every action whose span the time has passed, in order, then advances the current one.
void Sequence::update(float t) {
    // With children of 1, 2 and 1 and t = 0.5, now is 2: the first ends and the second gets (2 -
    // 1) / 2 = 0.5.
    const float now = t * duration_;
    float start = 0.f;
    for (size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* a = actions_[current_];
        const float d = a->getDuration();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        // At t = 1 the remaining children end whatever rounding did to the summed durations. A
        // zero-length child ends as soon as now reaches its start.
        if (t >= 1.f || now >= start + d) {
            a->update(1.f);
            a->stop();
            currentStarted_ = false;
            ++current_;
            start += d;
            continue;
        }
        // An eased t can be negative, as from EaseBackIn, which puts now before a zero-length
        // first child; the test avoids dividing by zero then.
        a->update(d > 0.f ? (now - start) / d : 1.f);
        return;
    }
}

// ---- Spawn ----

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createWith<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!retainAll(actions, actions_)) { ENG_ERROR_LINE(); return false; }
    float longest = 0.f;
    for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
    ended_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ended_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!ended_[i]) actions_[i]->stop();
    ended_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // With children of 1 and 4 and t = 0.25, now is 1: the first ends and the second gets 1 / 4.
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (ended_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const float d = a->getDuration();
        if (t >= 1.f || now >= d) {
            // Marked before the child's last calls, so if they lead to stop() on this spawn, the
            // child is not stopped twice.
            ended_[i] = true;
            a->update(1.f);
            a->stop();
        } else {
            a->update(now / d);
        }
    }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createWith<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) { ENG_ERROR_LINE(); return false; }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float d = inner_->getDuration();
    const float now = t * duration_;
    while (completed_ < times_ && target_) {
        // Each round starts the inner action afresh, so a repeated MoveBy goes on from where the
        // last round left the node.
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const float roundStart = static_cast<float>(completed_) * d;
        // With d = 2, three rounds and t = 0.5, now is 3: round 0 ends and round 1 gets (3 - 2) /
        // 2 = 0.5. A zero-length action does not end by time: its remaining rounds all run in the
        // call where t reaches 1.
        if (t >= 1.f || (d > 0.f && now >= roundStart + d)) {
            inner_->update(1.f);
            inner_->stop();
            innerStarted_ = false;
            ++completed_;
            continue;
        }
        inner_->update(d > 0.f ? (now - roundStart) / d : 1.f);
        return;
    }
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWith<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) { ENG_ERROR_LINE(); return false; }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Carries the time past the end of a round into the next round.
void RepeatForever::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    inner_->step(dt);
    while (inner_->isDone() && target_) {
        // Read before the inner action restarts: with a length of 1 and 1.25 elapsed, 0.25 goes to
        // the next round.
        const float over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // Such an action would be done again after each restart and keep the loop running.
        if (inner_->getDuration() <= 0.f) break;  // a zero-length round per frame
        inner_->step(over);
    }
}

}  // namespace eng
