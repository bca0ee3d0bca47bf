/*
 * Evaluates keyed animation at a given time and writes the result into a skeleton's bones, slots,
 * constraints and draw order. Animation::apply runs its timelines in list order; a timeline finds
 * the last key at or before the time and, where its values can be blended, moves towards the next
 * key by a fraction shaped by the curve of the earlier one. Before the first key the pose is
 * either kept or set back to the setup values, as BeforeFirstKey says. Keys have to be added in
 * ascending time, because the lookup is a binary search. Events are collected separately, by time
 * range.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

const std::string& SkeletonEvent::name() const {
    // A static string, so the returned reference stays valid when there is no data.
    static const std::string none;
    return data ? data->name : none;
}

namespace {
// Newton steps on a curve: from the table's estimate three are enough but where the curve's time
// nearly stops; there the segment is halved instead.
constexpr int kNewtonSteps = 3;
constexpr float kCurvePrecision = 1e-6f;  // in the curve parameter
constexpr int kHalvings = 20;
}  // namespace

Curve Curve::stepped() {
    Curve c;
    c.type_ = Stepped;
    return c;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    c.type_ = Bezier;
    // B(s) = 3 (1 - s)^2 s p1 + 3 (1 - s) s^2 p2 + s^3 in powers of s.
    auto cubic = [](float p1, float p2) { return Cubic{3 * p1, 3 * p2 - 6 * p1, 1 + 3 * p1 - 3 * p2}; };
    // The x controls are clamped to 0..1 so that time never runs backwards along the curve and
    // solve can invert it; y is left free and may overshoot. Controls of 1/3 and 2/3 give the
    // coefficients 1, 0, 0, which is simply s.
    c.x_ = cubic(std::clamp(cx1, 0.0f, 1.0f), std::clamp(cx2, 0.0f, 1.0f));
    c.y_ = cubic(cy1, cy2);
    for (int i = 0; i <= kSegments; ++i) c.xs_[i] = at(c.x_, static_cast<float>(i) / kSegments);
    // The ends are pinned because rounding could leave them slightly off, and solve relies on them
    // to bracket every t between 0 and 1.
    c.xs_[0] = 0;
    c.xs_[kSegments] = 1;
    return c;
}

float Curve::apply(float t) const {
    // A fraction of 0 holds the earlier key's value until the next key is reached.
    if (type_ == Stepped) return 0;
    // The ends are answered here, so solve only sees t strictly between 0 and 1.
    if (type_ == Linear || t <= 0 || t >= 1) return std::clamp(t, 0.0f, 1.0f);
    return at(y_, solve(t));
}

float Curve::solve(float t) const {
    // The segment that holds t (x rises with s; xs_[0] = 0 <= t < 1 = xs_[kSegments]), found without branches.
    int i = 0;
    // Reaching every segment this way needs a power of two: with 8 segments, for example, the
    // steps 4, 2 and 1 lead to any index from 0 to 7.
    for (int half = kSegments / 2; half > 0; half /= 2) i = xs_[i + half] <= t ? i + half : i;
    const float lo = static_cast<float>(i) / kSegments, hi = static_cast<float>(i + 1) / kSegments;
    // First estimate, as if the curve were straight within the segment. The divisor is positive
    // because xs_[i] <= t < xs_[i + 1].
    float s = lo + (hi - lo) * (t - xs_[i]) / (xs_[i + 1] - xs_[i]);
    float step = 1;
    for (int n = 0; n < kNewtonSteps; ++n) {
        // The correction is kept as computed, before s is clamped to the segment, because its size
        // decides below whether the result is accepted.
        step = (at(x_, s) - t) / slope(x_, s);
        s = std::clamp(s - step, lo, hi);
    }
    // A NaN from a zero slope fails this comparison too, and so falls through to the halving.
    if (std::fabs(step) < kCurvePrecision) return s;
    // Time nearly stops here: halve the segment instead.
    float a = lo, b = hi;
    // Twenty halvings narrow the segment about a million times, whatever the slope.
    for (int n = 0; n < kHalvings; ++n) {
        const float mid = 0.5f * (a + b);
        (at(x_, mid) < t ? a : b) = mid;
    }
    return 0.5f * (a + b);
}

// Gives -1 before the first key. With keys at 0, 1 and 2, time 1 gives 1, time 1.5 gives 1 and
// time 5 gives 2; of several keys at one time the last is taken.
int Timeline::keyAt(float time) const {
    auto it = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(it - times_.begin()) - 1;
}

namespace {
// Position between key k and k + 1 as a fraction, shaped by the key's curve.
float fraction(const std::vector<float>& times, const std::vector<Curve>& curves, int k, float time) {
    // Reads key k + 1, so callers must rule out the last key first.
    const float span = times[k + 1] - times[k];
    const float t = span > 0 ? (time - times[k]) / span : 1;
    return curves[k].apply(t);
}
// Brings a difference into -180..180 so that a rotation takes the shorter way: from 350 to 10 the
// raw -340 becomes 20.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    return d;
}
}  // namespace

void BoneTimeline::addKey(float time, float v1, float v2, const Curve& curve) {
    times_.push_back(time);
    // Two values are stored per key, at 2k and 2k + 1; a rotation uses only the first.
    values_.push_back(v1);
    values_.push_back(v2);
    curves_.push_back(curve);
}

void BoneTimeline::apply(Skeleton& skeleton, float time, BeforeFirstKey before) const {
    // An index beyond this skeleton's bones is skipped, not treated as an error.
    if (times_.empty() || boneIndex_ >= static_cast<int>(skeleton.bones().size())) return;
    const int k = keyAt(time);
    if (k < 0 && before == BeforeFirstKey::Keep) return;
    Bone& bone = *skeleton.bones()[boneIndex_];
    const BoneData& setup = bone.data();
    // Before the first key the keyed values are those of the setup pose: no offset, unit scale.
    const bool rest = k < 0;
    const bool atLast = !rest && k == static_cast<int>(times_.size()) - 1;
    const float restValue = kind() == Kind::Scale ? 1 : 0;
    // Values are relative to the setup pose: factors for scale, offsets for the other kinds. From
    // the last key on they are held unblended.
    float v1 = rest ? restValue : values_[2 * k], v2 = rest ? restValue : values_[2 * k + 1];
    if (!rest && !atLast) {
        const float p = fraction(times_, curves_, k, time);
        const float n1 = values_[2 * k + 2], n2 = values_[2 * k + 3];
        v1 += (kind() == Kind::Rotate ? wrapDegrees(n1 - v1) : n1 - v1) * p;
        v2 += (n2 - v2) * p;
    }
    switch (kind()) {
        case Kind::Rotate: bone.rotation = setup.rotation + v1; break;
        case Kind::Translate:
            if (atLast) {
                bone.x = setup.x + v1;
                bone.y = setup.y + v2;
            } else {
                // Passes the step from the bone's current position to the wanted one, not the
                // offset from setup.
                bone.applyTranslation(setup.x + v1 - bone.x, setup.y + v2 - bone.y);
            }
            break;
        case Kind::Scale:
            bone.scaleX = setup.scaleX * v1;
            bone.scaleY = setup.scaleY * v2;
            break;
        case Kind::Shear:
            bone.shearX = setup.shearX + v1;
            bone.shearY = setup.shearY + v2;
            break;
        default: break;
    }
}

void AttachmentTimeline::addKey(float time, bool hasName, const std::string& name) {
    times_.push_back(time);
    names_.push_back(name);
    hasName_.push_back(hasName ? 1 : 0);
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, BeforeFirstKey before) const {
    if (times_.empty() || slotIndex_ >= static_cast<int>(skeleton.slots().size())) return;
    const int k = keyAt(time);
    if (k < 0 && before == BeforeFirstKey::Keep) return;
    Slot& slot = *skeleton.slots()[slotIndex_];
    // Names are not blended: the slot takes the setup name before the first key, then the current
    // key's name, or nothing if that key has none.
    const std::string* name = k < 0 ? &slot.data().attachmentName : hasName_[k] ? &names_[k] : nullptr;
    slot.setAttachment(name && !name->empty() ? skeleton.getAttachment(slotIndex_, *name) : nullptr);
}

void ColorTimeline::addKey(float time, const SkeletonColor& c, const Curve& curve) {
    times_.push_back(time);
    colors_.push_back(c);
    curves_.push_back(curve);
}

void ColorTimeline::apply(Skeleton& skeleton, float time, BeforeFirstKey before) const {
    if (times_.empty() || slotIndex_ >= static_cast<int>(skeleton.slots().size())) return;
    const int k = keyAt(time);
    Slot& slot = *skeleton.slots()[slotIndex_];
    if (k < 0) {
        if (before == BeforeFirstKey::Setup) slot.color = slot.data().color;
        return;
    }
    SkeletonColor c = colors_[k];
    // The last key's colour is held. Between keys each channel moves on its own: red from 0.2 to
    // 1.0 at p = 0.25 gives 0.4.
    if (k + 1 < static_cast<int>(times_.size())) {
        const float p = fraction(times_, curves_, k, time);
        const SkeletonColor& n = colors_[k + 1];
        c = {c.r + (n.r - c.r) * p, c.g + (n.g - c.g) * p, c.b + (n.b - c.b) * p, c.a + (n.a - c.a) * p};
    }
    slot.color = c;
}

void DeformTimeline::addKey(float time, std::vector<float> vertices, const Curve& curve) {
    times_.push_back(time);
    frames_.push_back(std::move(vertices));
    curves_.push_back(curve);
}

void DeformTimeline::apply(Skeleton& skeleton, float time, BeforeFirstKey before) const {
    if (times_.empty() || slotIndex_ >= static_cast<int>(skeleton.slots().size())) return;
    const int k = keyAt(time);
    if (k < 0 && before == BeforeFirstKey::Keep) return;
    Slot& slot = *skeleton.slots()[slotIndex_];
    const Attachment* shown = slot.attachment();
    // Only these two types pass, which is what makes the cast below valid.
    if (!shown || (shown->type() != AttachmentType::Mesh && shown->type() != AttachmentType::BoundingBox)) return;
    // The slot may be showing another attachment by now; these vertices fit only one that takes
    // its deformation from this timeline's attachment.
    if (static_cast<const VertexAttachment*>(shown)->deformSource != attachment_) return;
    if (k < 0) {
        slot.deform.clear();  // the attachment's own vertices
        return;
    }
    const std::vector<float>& a = frames_[k];
    if (k + 1 >= static_cast<int>(times_.size())) {
        slot.deform = a;
        return;
    }
    const std::vector<float>& b = frames_[k + 1];
    const float p = fraction(times_, curves_, k, time);
    slot.deform.resize(a.size());
    // Frames need equal lengths, as b is read at every index of a.
    for (size_t i = 0; i < a.size(); ++i) slot.deform[i] = a[i] + (b[i] - a[i]) * p;
}

void IkTimeline::addKey(float time, float mix, int bendDirection, const Curve& curve) {
    times_.push_back(time);
    mixes_.push_back(mix);
    bends_.push_back(bendDirection);
    curves_.push_back(curve);
}

void IkTimeline::apply(Skeleton& skeleton, float time, BeforeFirstKey before) const {
    auto& constraints = skeleton.ikConstraints();
    if (times_.empty() || constraint_ >= static_cast<int>(constraints.size())) return;
    const int k = keyAt(time);
    if (k < 0) {
        if (before == BeforeFirstKey::Keep) return;
        constraints[constraint_].mix = constraints[constraint_].data->mix;
        constraints[constraint_].bendDirection = constraints[constraint_].data->bendDirection;
        return;
    }
    float mix = mixes_[k];
    if (k + 1 < static_cast<int>(times_.size())) mix += (mixes_[k + 1] - mix) * fraction(times_, curves_, k, time);
    constraints[constraint_].mix = mix;
    // The bend direction switches at its key and is not blended, unlike the mix.
    constraints[constraint_].bendDirection = bends_[k];
}

void EventTimeline::addKey(SkeletonEvent e) {
    times_.push_back(e.time);
    events_.push_back(std::move(e));
}

void EventTimeline::collect(float from, float to, bool includeFrom, std::vector<const SkeletonEvent*>& out) const {
    for (const auto& e : events_) {
        // The start is normally excluded, so back-to-back ranges report an event once: one at 0.5
        // belongs to 0..0.5 and not to 0.5..1. includeFrom is for a first range, where an event
        // right at its start would be missed. The pointers refer into events_ and adding a key may
        // invalidate them.
        if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) out.push_back(&e);
    }
}

void DrawOrderTimeline::addKey(float time, std::vector<int> order) {
    times_.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, BeforeFirstKey before) const {
    if (times_.empty()) return;
    const int k = keyAt(time);
    if (k < 0 && before == BeforeFirstKey::Keep) return;
    auto& slots = skeleton.slots();
    auto& order = skeleton.drawOrder();
    static const std::vector<int> setupOrder;
    const std::vector<int>& o = k < 0 ? setupOrder : orders_[k];
    // An empty list stands for the setup order, and a list whose length does not match the slots
    // is treated the same way.
    if (o.empty() || o.size() != slots.size()) {
        for (size_t i = 0; i < slots.size(); ++i) order[i] = slots[i].get();
        return;
    }
    // Entry i names the slot drawn at position i: 2, 0, 1 draws slot 2 first. The draw order must
    // already hold one entry per slot, since it is written by index.
    for (size_t i = 0; i < o.size(); ++i) order[i] = slots[o[i]].get();
}

void Animation::apply(Skeleton& skeleton, float time, BeforeFirstKey before) const {
    // Where two timelines assign the same property, the later one in the list wins.
    for (const auto& t : timelines_) t->apply(skeleton, time, before);
}

Animation::Animation(std::string name, float duration, std::vector<std::unique_ptr<Timeline>> timelines)
    : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)) {
    // Loops over the member because the parameter has been moved from. With several event
    // timelines the last is remembered, through a plain pointer into the owned list.
    for (const auto& t : timelines_)
        if (t->kind() == Timeline::Kind::Event) lastEvents_ = static_cast<const EventTimeline*>(t.get());
}

int Animation::countEvents(const std::string& prefix) const {
    const EventTimeline* t = lastEventTimeline();
    if (!t) return 0;
    int n = 0;
    for (const auto& e : t->events())
        if (e.name().compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

}  // namespace eng::skel
