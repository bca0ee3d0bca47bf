#pragma once
// Plays animations on numbered tracks of one skeleton. No cross-fade: a change cuts at once and
// higher tracks are applied after lower ones. Before a timeline's first key, track 0 poses its
// property in the setup pose; a higher track leaves it as the tracks below posed it. Callbacks: start when an entry becomes current;
// end when it is replaced, cleared or finishes (the old entry's end comes before the new one's
// start); complete at each loop boundary with the number of loops done; events for keys in
// (last, now] (a key at 0 on the first update; across a loop wrap the tail, then the head),
// all before that update's completes. Listeners may set or clear animations, change the time
// scale, or drop the owner's node (the owner must keep itself alive during update); the state
// re-checks the track after each call. The destructor calls no listener.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"

namespace eng::skel {

class Skeleton;

struct TrackEntry {
    const Animation* animation = nullptr;
    int track = 0;
    bool loop = false;
    // A looping entry plays repeatCount loops and then holds its final pose and ends, unless it
    // is endless or repeatCount <= 0. A non-looping entry plays once.
    int repeatCount = 0;
    bool endless = true;
    float delay = 0;  // for queued entries: seconds into the previous entry at which this one starts

    double time = 0;  // seconds played, not wrapped
    int loopsDone = 0;
    bool updated = false;

    // Loops to play before the entry ends; 0 for no end.
    int loopLimit() const { return !loop ? 1 : (endless || repeatCount <= 0 ? 0 : repeatCount); }
};

class AnimationState {
public:
    using TrackCallback = std::function<void(int track)>;
    using CompleteCallback = std::function<void(int track, int loopCount)>;
    using EventCallback = std::function<void(int track, const SkeletonEvent& event)>;

    explicit AnimationState(Skeleton& skeleton) : skeleton_(skeleton) {}
    ~AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void setStartListener(TrackCallback f) { onStart_ = std::move(f); }
    void setEndListener(TrackCallback f) { onEnd_ = std::move(f); }
    void setCompleteListener(CompleteCallback f) { onComplete_ = std::move(f); }
    void setEventListener(EventCallback f) { onEvent_ = std::move(f); }
    // Moves the four listeners of other here (other keeps none).
    void takeListenersFrom(AnimationState& other);

    // Makes the named animation current on the track, dropping its queue. Null (and the track
    // unchanged) when the skeleton has no such animation or track is negative; also null when a
    // listener replaced the entry before this returns.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop, int repeatCount = 0, bool endless = true);
    // Queues an animation after the track's current entry; delay <= 0 counts from the end of the
    // current entry's play (its loops for a limited entry, one loop otherwise). On an empty
    // track it becomes current at once.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    // Advances every track by dt times the time scale, poses the skeleton (bones' local values,
    // slots) and calls the listeners. The caller then updates world transforms.
    void update(float dt);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    void updateTrack(int index, const std::shared_ptr<TrackEntry>& e, double delta);
    // Installs e as current on the track, ending the old entry first; false when a listener
    // replaced e meanwhile.
    bool makeCurrent(int track, const std::shared_ptr<TrackEntry>& e);
    bool isCurrent(int track, const TrackEntry* e) const;
    void fireStart(int track);
    void fireEnd(int track);
    void fireComplete(int track, int loops);
    void fireEvent(int track, const SkeletonEvent& ev);

    // Lists an update fills and reads, kept to spare their allocations (update does not nest).
    struct Scratch {
        std::vector<std::shared_ptr<TrackEntry>> entries;
        std::vector<const SkeletonEvent*> events;
        std::vector<int> completes;
    };

    Skeleton& skeleton_;
    std::vector<Track> tracks_;
    Scratch scratch_;
    float timeScale_ = 1;
    bool updating_ = false;
    TrackCallback onStart_, onEnd_;
    CompleteCallback onComplete_;
    EventCallback onEvent_;
};

}  // namespace eng::skel
