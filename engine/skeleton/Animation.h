#pragma once
// Animations: named lists of timelines, each keying one property over time.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonTypes.h"

namespace eng::skel {

class Skeleton;
class VertexAttachment;
struct EventData;

// One fired event: the event's defaults overridden by what its key sets.
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& name() const;
};

// The interpolation from one key to the next. A Bézier curve keeps a table of its time at even
// segments of its parameter, made once when built: an evaluation finds the segment that holds the
// time, interpolates inside it and refines that by Newton steps on the cubic, so the value is as
// exact as solving the curve outright.
class Curve {
public:
    enum Type : unsigned char { Linear, Stepped, Bezier };
    Curve() = default;  // linear
    static Curve stepped();
    // Handles (cx1, cy1) and (cx2, cy2) of the curve from (0, 0) to (1, 1); their x is clamped
    // into [0, 1] so that the value stays a function of time.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    Type type() const { return type_; }
    // Maps the time fraction between the keys to the value fraction.
    float apply(float t) const;

private:
    static constexpr int kSegments = 16;
    // A coordinate as a cubic of the parameter s: ((c[2] s + c[1]) s + c[0]) s.
    using Cubic = std::array<float, 3>;
    static float at(const Cubic& c, float s) { return ((c[2] * s + c[1]) * s + c[0]) * s; }
    static float slope(const Cubic& c, float s) { return (3 * c[2] * s + 2 * c[1]) * s + c[0]; }
    float solve(float t) const;  // the parameter whose x is t

    Type type_ = Linear;
    Cubic x_{}, y_{};
    std::array<float, kSegments + 1> xs_{};  // x at s = i / kSegments
};

// What a timeline poses before its first key: the setup value (an animation played alone or
// on the lowest track), or nothing, leaving what the tracks below posed (a layered track).
enum class BeforeFirstKey { Setup, Keep };

class Timeline {
public:
    enum class Kind { Rotate, Translate, Scale, Shear, Attachment, Color, Deform, Event, DrawOrder, Ik };
    virtual ~Timeline() = default;
    Kind kind() const { return kind_; }
    // Poses the skeleton at the time (seconds from the animation's start). Only keyed
    // properties are written; before the first key they take their setup value or are kept.
    virtual void apply(Skeleton& skeleton, float time, BeforeFirstKey before) const = 0;
    const std::vector<float>& times() const { return times_; }
    float lastTime() const { return times_.empty() ? 0 : times_.back(); }

protected:
    explicit Timeline(Kind k) : kind_(k) {}
    // Index of the last key at or before time; -1 before the first.
    int keyAt(float time) const;
    std::vector<float> times_;

private:
    Kind kind_;
};

// Bone rotate (1 value), translate, scale and shear (2 values) timelines.
class BoneTimeline : public Timeline {
public:
    BoneTimeline(Kind k, int boneIndex) : Timeline(k), boneIndex_(boneIndex) {}
    int boneIndex() const { return boneIndex_; }
    void addKey(float time, float v1, float v2, const Curve& curve);
    void apply(Skeleton& skeleton, float time, BeforeFirstKey before) const override;

private:
    int boneIndex_;
    std::vector<float> values_;  // two per key (the second unused for rotate)
    std::vector<Curve> curves_;
};

class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slotIndex) : Timeline(Kind::Attachment), slotIndex_(slotIndex) {}
    void addKey(float time, bool hasName, const std::string& name);
    void apply(Skeleton& skeleton, float time, BeforeFirstKey before) const override;

private:
    int slotIndex_;
    std::vector<std::string> names_;
    std::vector<char> hasName_;
};

class ColorTimeline : public Timeline {
public:
    explicit ColorTimeline(int slotIndex) : Timeline(Kind::Color), slotIndex_(slotIndex) {}
    void addKey(float time, const SkeletonColor& c, const Curve& curve);
    void apply(Skeleton& skeleton, float time, BeforeFirstKey before) const override;

private:
    int slotIndex_;
    std::vector<SkeletonColor> colors_;
    std::vector<Curve> curves_;
};

// Replaces the vertex values of one vertex attachment while a slot shows it.
class DeformTimeline : public Timeline {
public:
    DeformTimeline(int slotIndex, const VertexAttachment* attachment)
        : Timeline(Kind::Deform), slotIndex_(slotIndex), attachment_(attachment) {}
    void addKey(float time, std::vector<float> vertices, const Curve& curve);
    void apply(Skeleton& skeleton, float time, BeforeFirstKey before) const override;

private:
    int slotIndex_;
    const VertexAttachment* attachment_;
    std::vector<std::vector<float>> frames_;
    std::vector<Curve> curves_;
};

// Keys an IK constraint's mix and bend direction.
class IkTimeline : public Timeline {
public:
    explicit IkTimeline(int constraintIndex) : Timeline(Kind::Ik), constraint_(constraintIndex) {}
    void addKey(float time, float mix, int bendDirection, const Curve& curve);
    void apply(Skeleton& skeleton, float time, BeforeFirstKey before) const override;

private:
    int constraint_;
    std::vector<float> mixes_;
    std::vector<int> bends_;
    std::vector<Curve> curves_;
};

class EventTimeline : public Timeline {
public:
    EventTimeline() : Timeline(Kind::Event) {}
    void addKey(SkeletonEvent e);
    void apply(Skeleton&, float, BeforeFirstKey) const override {}
    const std::vector<SkeletonEvent>& events() const { return events_; }
    // Appends the events keyed in (from, to], or in [from, to] when includeFrom.
    void collect(float from, float to, bool includeFrom, std::vector<const SkeletonEvent*>& out) const;

private:
    std::vector<SkeletonEvent> events_;
};

class DrawOrderTimeline : public Timeline {
public:
    DrawOrderTimeline() : Timeline(Kind::DrawOrder) {}
    // An empty order means the setup order.
    void addKey(float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float time, BeforeFirstKey before) const override;

private:
    std::vector<std::vector<int>> orders_;
};

class Animation {
public:
    Animation(std::string name, float duration, std::vector<std::unique_ptr<Timeline>> timelines);
    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& timelines() const { return timelines_; }

    void apply(Skeleton& skeleton, float time, BeforeFirstKey before = BeforeFirstKey::Setup) const;
    // The last event timeline in timeline order, or null.
    const EventTimeline* lastEventTimeline() const { return lastEvents_; }
    // Events of the last event timeline whose names begin with prefix (bytewise; "" counts all).
    int countEvents(const std::string& prefix) const;

private:
    std::string name_;
    float duration_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    const EventTimeline* lastEvents_ = nullptr;
};

}  // namespace eng::skel
