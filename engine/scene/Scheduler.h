#pragma once
// Per-frame updates, timed callbacks and the actions of a set of targets (usually nodes).
// Schedulers can be chained: one ticks another from a per-frame update at PRIORITY_SYSTEM.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class ActionManager;

class Scheduler : public Ref {
public:
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
    using Callback = std::function<void(float dt)>;

    static Scheduler* create();  // autoreleased
    Scheduler();
    ~Scheduler() override;
    bool init() { return true; }

    // One tick: dt * timeScale; runs updates by (priority, registration order), then timers,
    // then this scheduler's actions. Work added during a tick starts with the next one.
    void update(float dt);

    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    // Per-frame update of a target, one per target (scheduling again replaces it). `paused`
    // applies when the target is new to this scheduler. A Ref target is retained around each call.
    void scheduleUpdate(void* target, int priority, bool paused, Callback cb);
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback cb);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // Timed callbacks: interval 0 = every frame; repeat = extra runs after the first
    // (REPEAT_FOREVER); delay before the first. A key is unique per target: scheduling it again
    // replaces the timer.
    void schedule(Callback cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback cb, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);  // safe from inside that callback
    void unscheduleTimersForTarget(void* target);             // timers only
    void unscheduleAllForTarget(void* target);                // updates, timers, actions; forgets the target
    bool isScheduled(const std::string& key, const void* target) const;

    // A paused target's updates, timers, actions (and the touch listeners of a node) stop.
    // Pausing or resuming an unknown target makes it known.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;
    bool isTargetKnown(const void* target) const;
    // Pauses every target that runs now and returns them; targets registered later run.
    std::set<void*> pauseAllTargets();
    void resumeTargets(const std::set<void*>& targets);

    ActionManager* getActionManager() const { return actions_; }

    // Moves a target's updates, timers, actions and pause state to another scheduler.
    void moveTarget(void* target, Scheduler* to);

private:
    friend class ActionManager;
    struct TargetState {
        bool paused = false;
        Ref* ref = nullptr;  // retained around callbacks when the target is a Ref
    };
    struct UpdateEntry {
        void* target;
        int priority;
        uint64_t seq;
        Callback cb;
        bool removed = false;
    };
    struct Timer {
        void* target;
        std::string key;
        Callback cb;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0.f;
        unsigned runs = 0;
        bool useDelay;
        bool removed = false;
    };

    TargetState& ensureTarget(void* target, Ref* ref, bool paused);
    const TargetState* findTarget(const void* target) const;
    void addUpdate(void* target, int priority, Callback cb);
    void insertSorted(std::unique_ptr<UpdateEntry> e);
    void addTimer(std::unique_ptr<Timer> t);
    Timer* findTimer(const std::string& key, const void* target) const;
    void runTimer(Timer& t, float dt);
    void compact();

    float timeScale_ = 1.f;
    bool updating_ = false;
    const Timer* firing_ = nullptr;  // the timer whose callback runs now
    uint64_t nextSeq_ = 0;
    std::unordered_map<const void*, TargetState> targets_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by (priority, seq)
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::unordered_map<const void*, UpdateEntry*> updateOf_;
    std::vector<std::unique_ptr<Timer>> timers_;  // registration order
    ActionManager* actions_;                       // owned
};

}  // namespace eng
