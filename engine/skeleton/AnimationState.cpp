/*
 * Moves the current entry of each track forward, poses the skeleton from it and reports starts,
 * ends, loop completes and keyed events to the listeners. An update copies the current entries to
 * a scratch list; for each one still in place it advances the time, applies the animation, gathers
 * events and completes, and only then calls out. Listeners may change tracks in the middle of
 * this, so the code checks the entry again with isCurrent after a callback. The scratch list's
 * shared pointers keep a replaced entry alive until the update is over.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {
namespace {
// Frame steps such as 10 x 0.1 s land a hair below a loop boundary; treat them as reaching it.
constexpr double kBoundarySnap = 1e-6;
// Keys a hair after the interval's end belong to it (and so not to the next one), so that keys
// on frame times fire on their frame after float time sums and loop wraps.
constexpr float kKeySlack = 1e-5f;
// Bounds the work when a long step meets a tiny duration: 20 s over a 0.001 s loop crosses 20000
// boundaries, of which the first 10000 are reported, while the time still moves the whole way.
constexpr int kMaxLoopsPerUpdate = 10000;

// The loop that time t is in; a time on a boundary belongs to the loop that starts there.
int loopIndex(double t, double d) { return static_cast<int>(std::floor(t / d + 1e-9)); }

// Works from both sides: with d = 1, 0.9999999 and 1.0000001 both become 1, while 0.99999 stays. A
// zero duration has no boundaries and must not be divided by.
double snapToBoundary(double t, double d) {
    if (d <= 0) return t;
    const double k = std::round(t / d);
    return std::fabs(t - k * d) < kBoundarySnap ? k * d : t;
}
}  // namespace

bool AnimationState::isCurrent(int track, const TrackEntry* e) const {
    return track >= 0 && track < static_cast<int>(tracks_.size()) && tracks_[track].current.get() == e;
}

// This and the other fire methods call a copy of the function, so a listener can replace or clear
// itself without destroying the function that is running.
void AnimationState::fireStart(int track) {
    if (auto f = onStart_) f(track);
}
void AnimationState::fireEnd(int track) {
    if (auto f = onEnd_) f(track);
}
void AnimationState::fireComplete(int track, int loops) {
    if (auto f = onComplete_) f(track, loops);
}
void AnimationState::fireEvent(int track, const SkeletonEvent& ev) {
    if (auto f = onEvent_) f(track, ev);
}

void AnimationState::takeListenersFrom(AnimationState& other) {
    // exchange with nullptr leaves other's listener empty for certain; a plain move would leave it
    // in an unspecified state.
    onStart_ = std::exchange(other.onStart_, nullptr);
    onEnd_ = std::exchange(other.onEnd_, nullptr);
    onComplete_ = std::exchange(other.onComplete_, nullptr);
    onEvent_ = std::exchange(other.onEvent_, nullptr);
}

bool AnimationState::makeCurrent(int track, const std::shared_ptr<TrackEntry>& e) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    // The new entry is in place before the old one's end fires, so that listener already sees it
    // as current. If the listener installs yet another entry, that nested call has fired its own
    // callbacks and e must not start.
    std::shared_ptr<TrackEntry> old = std::move(tracks_[track].current);
    tracks_[track].current = e;
    if (old) fireEnd(track);
    if (!isCurrent(track, e.get())) return false;
    fireStart(track);
    return isCurrent(track, e.get());
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop, int repeatCount, bool endless) {
    const Animation* a = skeleton_.data().findAnimation(name);
    if (!a || track < 0) {
        ENG_WARN("skeleton %s: no animation %s", skeleton_.data().name.c_str(), name.c_str());
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animation = a;
    e->track = track;
    e->loop = loop;
    e->repeatCount = repeatCount;
    e->endless = endless;
    // Cleared before makeCurrent, so that animations its listeners queue on this track survive.
    if (track < static_cast<int>(tracks_.size())) tracks_[track].queue.clear();
    return makeCurrent(track, e) ? e.get() : nullptr;
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* a = skeleton_.data().findAnimation(name);
    if (!a || track < 0) {
        ENG_WARN("skeleton %s: no animation %s", skeleton_.data().name.c_str(), name.c_str());
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animation = a;
    e->track = track;
    e->loop = loop;
    if (track >= static_cast<int>(tracks_.size()) || !tracks_[track].current) {
        return makeCurrent(track, e) ? e.get() : nullptr;
    }
    Track& t = tracks_[track];
    // The delay is relative to the last queued entry, or to the current one when none is queued.
    // For a 2 s loop limited to 3 plays, a delay of -0.5 becomes 2 * 3 - 0.5 = 5.5 s.
    const TrackEntry& previous = t.queue.empty() ? *t.current : *t.queue.back();
    if (delay <= 0) {
        const int loops = std::max(1, previous.loopLimit());
        delay = std::max(0.0f, previous.animation->duration() * loops + delay);
    }
    e->delay = delay;
    t.queue.push_back(e);
    return e.get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    tracks_[track].queue.clear();
    // Taken off the track first, so the end listener finds it empty and may start something new
    // there.
    std::shared_ptr<TrackEntry> old = std::move(tracks_[track].current);
    if (old) fireEnd(track);
}

void AnimationState::clearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) clearTrack(i);
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current.get();
}

void AnimationState::update(float dt) {
    if (updating_) return;  // a listener asked for a nested update
    updating_ = true;
    // A negative step or time scale counts as zero: time stands still, but the pose is still
    // applied.
    const double delta = std::max(0.0, static_cast<double>(dt) * timeScale_);
    // Entries made current during this update wait for the next one.
    std::vector<std::shared_ptr<TrackEntry>>& entries = scratch_.entries;
    for (const auto& t : tracks_) entries.push_back(t.current);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (entries[i] && isCurrent(i, entries[i].get())) updateTrack(i, entries[i], delta);
    }
    entries.clear();
    updating_ = false;
}

void AnimationState::updateTrack(int index, const std::shared_ptr<TrackEntry>& e, double delta) {
    const Animation& anim = *e->animation;
    const double d = anim.duration();
    const bool first = !e->updated;
    e->updated = true;
    const double last = e->time;
    const int limit = e->loopLimit();
    bool finished = false;
    std::vector<const SkeletonEvent*>& events = scratch_.events;
    std::vector<int>& completes = scratch_.completes;
    events.clear();
    completes.clear();
    const EventTimeline* eventTimeline = anim.lastEventTimeline();
    // The lowest track poses from the setup pose; the others are layered over it.
    const BeforeFirstKey before = index == 0 ? BeforeFirstKey::Setup : BeforeFirstKey::Keep;

    if (d <= 0) {
        // Zero duration: the pose at 0, keys at 0 once, a complete on every update.
        anim.apply(skeleton_, 0, before);
        if (first && eventTimeline) eventTimeline->collect(0, 0, true, events);
        completes.push_back(++e->loopsDone);
        finished = limit > 0 && e->loopsDone >= limit;
    } else {
        double now = snapToBoundary(last + delta, d);
        const double end = limit > 0 ? limit * d : INFINITY;
        if (now >= end) {
            now = end;
            finished = true;
        }
        e->time = now;
        // A finished entry poses at d itself, since fmod would wrap the end to 0 and show the
        // first frame instead of the last.
        const double poseTime = finished ? d : (e->loop ? std::fmod(now, d) : std::min(now, d));
        anim.apply(skeleton_, static_cast<float>(poseTime), before);

        if (eventTimeline) {
            // Loop n covers [n d, (n + 1) d]; its keys fire for the part of (last, now] it holds.
            const int firstLoop = loopIndex(last, d);
            // With d = 1, last = 0.9 and now = 1.2, loop 0 gives (0.9, 1] and loop 1 gives [0,
            // 0.2]. When now is exactly on a boundary, the next loop's keys at 0 fire at once,
            // unless the limit means that loop is not played.
            for (int n = firstLoop, guard = 0; n * d <= now && (limit == 0 || n < limit) && guard < kMaxLoopsPerUpdate;
                 ++n, ++guard) {
                const double from = n == firstLoop ? last - n * d : 0;
                const double to = std::min(now - n * d, d);
                const bool includeFrom = n != firstLoop || first;
                // The previous interval already reached kKeySlack past its end, so an open start
                // is shifted equally, or those keys would fire twice.
                const float lo = static_cast<float>(from) + (includeFrom ? 0 : kKeySlack);
                eventTimeline->collect(lo, static_cast<float>(to) + kKeySlack, includeFrom, events);
                if (!e->loop) break;
            }
        }
        // Here before is a loop index and hides the pose mode above. Going from 0.9 to 2.1 with d
        // = 1 gives completes 1 and 2.
        const int before = loopIndex(last, d);
        int after = loopIndex(now, d);
        if (limit > 0) after = std::min(after, limit);
        for (int k = before + 1; k <= after && k - before <= kMaxLoopsPerUpdate; ++k) completes.push_back(k);
        if (!completes.empty()) e->loopsDone = completes.back();
    }

    for (const SkeletonEvent* ev : events) {
        fireEvent(index, *ev);
        if (!isCurrent(index, e.get())) return;
    }
    for (int loops : completes) {
        fireComplete(index, loops);
        if (!isCurrent(index, e.get())) return;
    }

    // Looked up only now, because a listener may have added a track and so moved the vector's
    // elements.
    Track& t = tracks_[index];
    // A finished entry hands over even if the next one's delay is longer. The next entry starts
    // from time 0.
    if (!t.queue.empty() && (finished || e->time >= t.queue.front()->delay)) {
        std::shared_ptr<TrackEntry> next = t.queue.front();
        t.queue.pop_front();
        makeCurrent(index, next);
        return;
    }
    if (finished) {
        t.current.reset();
        fireEnd(index);
    }
}

}  // namespace eng::skel
