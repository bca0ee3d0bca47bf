/*
 * Keeps per-frame updates, timers and actions for a set of targets and runs them in that order on
 * each tick. Targets are known by address, and one pause flag per target covers its updates and
 * timers. Callbacks may schedule, cancel or move work during a tick, so cancelling only marks an
 * entry as removed and compact() frees it after the tick. New updates wait in a pending list and
 * new timers lie beyond the range being run, so both start with the next tick.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ActionManager.h"

namespace eng {

Scheduler* Scheduler::create() { return createWith<Scheduler>(); }

// The action manager gets a pointer back to this scheduler; the reference from new is given up in
// the destructor.
Scheduler::Scheduler() : actions_(new ActionManager(this)) {}

Scheduler::~Scheduler() { actions_->release(); }

Scheduler::TargetState& Scheduler::ensureTarget(void* target, Ref* ref, bool paused) {
    auto [it, added] = targets_.try_emplace(target);
    // The paused argument counts only for a new target, so scheduling more work does not wake a
    // paused one. A null ref likewise leaves a stored one in place.
    if (added) it->second.paused = paused;
    if (ref) it->second.ref = ref;
    return it->second;
}

const Scheduler::TargetState* Scheduler::findTarget(const void* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

// ---- per-frame updates ----

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback cb) {
    if (!target || !cb) { ENG_ERROR_LINE(); return; }
    ensureTarget(target, nullptr, paused);
    addUpdate(target, priority, std::move(cb));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback cb) {
    if (!target || !cb) { ENG_ERROR_LINE(); return; }
    ensureTarget(target, target, paused);
    addUpdate(target, priority, std::move(cb));
}

void Scheduler::addUpdate(void* target, int priority, Callback cb) {
    unscheduleUpdate(target);
    auto e = std::make_unique<UpdateEntry>(UpdateEntry{target, priority, nextSeq_++, std::move(cb)});
    // The raw pointer stays valid when the entry moves between lists, because only the unique_ptr
    // moves.
    updateOf_[target] = e.get();
    // Inserting into updates_ during a tick would shift the entries being walked and could run one
    // twice.
    if (updating_) pendingUpdates_.push_back(std::move(e));
    else insertSorted(std::move(e));
}

void Scheduler::insertSorted(std::unique_ptr<UpdateEntry> e) {
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), e,
                                [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                                    // Lower priority values run first, and seq keeps registration
                                    // order among equals.
                                    return a->priority != b->priority ? a->priority < b->priority : a->seq < b->seq;
                                });
    updates_.insert(pos, std::move(e));
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = updateOf_.find(target);
    if (it == updateOf_.end()) return;
    // The entry may be the one whose callback is running now, so it is not destroyed here.
    // Dropping it from updateOf_ makes the target count as unscheduled at once.
    it->second->removed = true;
    updateOf_.erase(it);
}

bool Scheduler::isUpdateScheduled(const void* target) const { return updateOf_.count(target) != 0; }

// ---- timers ----

void Scheduler::schedule(Callback cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!target || !cb) { ENG_ERROR_LINE(); return; }
    ensureTarget(target, nullptr, paused);
    addTimer(std::make_unique<Timer>(Timer{target, key, std::move(cb), std::max(0.f, interval), repeat,
                                           std::max(0.f, delay), 0.f, 0, delay > 0.f}));
}

void Scheduler::schedule(Callback cb, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!target || !cb) { ENG_ERROR_LINE(); return; }
    ensureTarget(target, target, paused);
    addTimer(std::make_unique<Timer>(Timer{target, key, std::move(cb), std::max(0.f, interval), repeat,
                                           std::max(0.f, delay), 0.f, 0, delay > 0.f}));
}

void Scheduler::addTimer(std::unique_ptr<Timer> t) {
    // The replaced timer is only marked, as its callback may be the caller.
    if (Timer* old = findTimer(t->key, t->target)) old->removed = true;
    timers_.push_back(std::move(t));
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(key, target)) t->removed = true;
}

void Scheduler::unscheduleTimersForTarget(void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

// Also drops the pause state, so a target scheduled again later starts as a new one.
void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    unscheduleTimersForTarget(target);
    actions_->removeAllFor(target);
    targets_.erase(target);
}

// Runs the timer as often as the elapsed time allows; returns when it is done or removed.
void Scheduler::runTimer(Timer& t, float dt) {
    auto fire = [&](float step) {
        firing_ = &t;
        t.cb(step);
        firing_ = nullptr;
        ++t.runs;
        // repeat counts the runs after the first: with repeat 2 the third run makes runs 3 > 2 and
        // ends the timer.
        if (t.repeat != REPEAT_FOREVER && t.runs > t.repeat) t.removed = true;
    };
    // Without interval or delay the timer runs once per tick and receives the tick's real dt.
    if (!t.useDelay && t.interval <= 0.f) {
        fire(dt);
        return;
    }
    t.elapsed += dt;
    // A long tick is caught up in fixed steps. With delay 0.5, interval 1 and dt 2, the callback
    // gets 0.5 and then 1, and 0.5 stays in elapsed. The loop checks removed because the callback
    // may cancel its own timer.
    while (!t.removed) {
        const float need = t.useDelay ? t.delay : t.interval;
        if (t.elapsed < need) return;
        t.elapsed -= need;
        t.useDelay = false;
        fire(need);
        if (t.interval <= 0.f) {  // after the delay: every frame from the next one
            // The rest is dropped, since an interval of 0 would otherwise be met again at once and
            // the loop would not end.
            t.elapsed = 0.f;
            return;
        }
    }
}

// ---- pausing ----

void Scheduler::pauseTarget(void* target) { ensureTarget(target, nullptr, true).paused = true; }

// The flag is assigned explicitly because ensureTarget ignores its paused argument for a known
// target.
void Scheduler::resumeTarget(void* target) { ensureTarget(target, nullptr, false).paused = false; }

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetState* s = findTarget(target);
    return s && s->paused;
}

bool Scheduler::isTargetKnown(const void* target) const { return findTarget(target) != nullptr; }

std::set<void*> Scheduler::pauseAllTargets() {
    std::set<void*> paused;
    for (auto& [target, state] : targets_) {
        // Targets that were already paused are left out of the result, so passing it to
        // resumeTargets does not wake them.
        if (state.paused) continue;
        state.paused = true;
        paused.insert(const_cast<void*>(target));
    }
    return paused;
}

// Targets forgotten in the meantime are skipped, not registered anew.
void Scheduler::resumeTargets(const std::set<void*>& targets) {
    for (void* t : targets)
        if (auto it = targets_.find(t); it != targets_.end()) it->second.paused = false;
}

// ---- moving ----

void Scheduler::moveTarget(void* target, Scheduler* to) {
    if (!to || to == this) return;
    auto st = targets_.find(target);
    if (st == targets_.end()) return;
    const TargetState state = st->second;
    TargetState& dest = to->ensureTarget(target, state.ref, state.paused);
    // The destination may already know the target, in which case only this assignment carries the
    // pause state over.
    dest.paused = state.paused;

    if (auto it = updateOf_.find(target); it != updateOf_.end()) {
        UpdateEntry* e = it->second;
        // The callback is copied, not moved out, since it may be the one running now.
        to->addUpdate(target, e->priority, e->cb);
        unscheduleUpdate(target);
    }
    for (auto& t : timers_) {
        if (t->removed || t->target != target) continue;
        // The copy keeps elapsed and runs, so the timer continues in the new scheduler with its
        // remaining time and count.
        auto copy = std::make_unique<Timer>(*t);
        t->removed = true;
        if (t.get() == firing_) {
            // Moved from inside its own callback: the run under way counts for the copy.
            ++copy->runs;
            // With repeat 0, a timer moved from its own callback reaches runs 1 > 0 and is
            // finished, so it is not handed over.
            if (copy->repeat != REPEAT_FOREVER && copy->runs > copy->repeat) continue;
        }
        to->addTimer(std::move(copy));
    }
    actions_->moveAll(target, to->actions_);
    targets_.erase(st);
}

// ---- the tick ----

void Scheduler::update(float dt) {
    // A callback that ticks its own scheduler is refused, since a nested tick would compact the
    // lists still being walked.
    if (updating_) { ENG_ERROR_LINE(); return; }
    updating_ = true;
    dt *= timeScale_;

    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* e = updates_[i].get();
        if (e->removed) continue;
        // Looked up afresh for each entry, because an earlier callback may have paused or
        // forgotten the target.
        const TargetState* s = findTarget(e->target);
        if (!s || s->paused) continue;
        // Keeps a Ref target alive until its callback returns, even if the callback drops the last
        // other reference; for plain pointers ref is null.
        RefPtr<Ref> keep(s->ref);
        e->cb(dt);
    }

    // The count is fixed up front because callbacks append to timers_. Growing the vector does not
    // move the Timer objects, which are held by pointer.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get();
        if (t->removed) continue;
        const TargetState* s = findTarget(t->target);
        if (!s || s->paused) continue;
        RefPtr<Ref> keep(s->ref);
        runTimer(*t, dt);
    }

    actions_->update(dt);

    updating_ = false;
    compact();
}

void Scheduler::compact() {
    std::erase_if(updates_, [](const auto& e) { return e->removed; });
    // An update both added and cancelled within the same tick is dropped here without having run.
    for (auto& e : pendingUpdates_)
        if (!e->removed) insertSorted(std::move(e));
    pendingUpdates_.clear();
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

}  // namespace eng
