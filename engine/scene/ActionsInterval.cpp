/*
 * Animates a node's properties over a duration. init() stores the goal, startWithTarget() reads
 * the node's current state, and update(t) writes the value that belongs to t. As that state is
 * read at the start and not at creation, an action run again begins from wherever the node then
 * is. clone() copies settings, not progress. DelayTime touches nothing and only takes up time, for
 * instance within a Sequence.
 */
#include "engine/scene/ActionsInterval.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Not clamped: a t of 1.1 from EaseBackOut carries the value a tenth of the distance past b.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // Rounds to the nearest value: halfway from 0 to 255 is 127.5 and gives 128.
    return static_cast<uint8_t>(std::lround(lerp(static_cast<float>(a), static_cast<float>(b), t)));
}
}  // namespace

// MoveTo
MoveTo* MoveTo::create(float d, const Vec2& to) { return createWith<MoveTo>(d, to); }
bool MoveTo::init(float d, const Vec2& to) { to_ = to; return initWithDuration(d); }
MoveTo* MoveTo::clone() const { return create(duration_, to_); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

// MoveBy
MoveBy* MoveBy::create(float d, const Vec2& delta) { return createWith<MoveBy>(d, delta); }
bool MoveBy::init(float d, const Vec2& delta) { delta_ = delta; return initWithDuration(d); }
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal at first, so update() counts only moves made after this point as coming from
    // elsewhere.
    from_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (!target_) return;
    // Takes in whatever moved the node since the last call. With a delta of 10 from 0, t = 0.5
    // sets 5; if the game then moves the node to 8, from_ becomes 3 and the end is 13.
    from_ += target_->getPosition() - previous_;
    previous_ = from_ + delta_ * t;
    target_->setPosition(previous_);
}

// FadeTo, FadeIn, FadeOut
FadeTo* FadeTo::create(float d, uint8_t o) { return createWith<FadeTo>(d, o); }
bool FadeTo::init(float d, uint8_t o) { to_ = o; return initWithDuration(d); }
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // FadeIn and FadeOut come through here too: a FadeIn on a node at opacity 100 runs from 100 to
    // 255, not from 0.
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}
FadeIn* FadeIn::create(float d) { return createWith<FadeIn>(d); }
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeOut* FadeOut::create(float d) { return createWith<FadeOut>(d); }
FadeOut* FadeOut::clone() const { return create(duration_); }

// ScaleTo
ScaleTo* ScaleTo::create(float d, float s) { return createWith<ScaleTo>(d, s, s); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) { return createWith<ScaleTo>(d, sx, sy); }
bool ScaleTo::init(float d, float sx, float sy) { toX_ = sx; toY_ = sy; return initWithDuration(d); }
ScaleTo* ScaleTo::clone() const { return create(duration_, toX_, toY_); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

// OrbitView
OrbitView* OrbitView::create(float d, float az, float daz, float el, float del) {
    return createWith<OrbitView>(d, az, daz, el, del);
}
bool OrbitView::init(float d, float az, float daz, float el, float del) {
    azimuth_ = az, deltaAzimuth_ = daz, elevation_ = el, deltaElevation_ = del;
    return initWithDuration(d);
}
// Returns this object, so it can be chained after create().
OrbitView* OrbitView::withFaceScale(float sx, float sy) {
    faceX_ = sx, faceY_ = sy, faceGiven_ = true;
    return this;
}
OrbitView* OrbitView::clone() const {
    OrbitView* c = create(duration_, azimuth_, deltaAzimuth_, elevation_, deltaElevation_);
    return faceGiven_ ? c->withFaceScale(faceX_, faceY_) : c;
}
void OrbitView::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a given scale the face size is read again at each start. A width of 0 found here
    // would stay 0, since update() multiplies by it.
    if (!faceGiven_) faceX_ = target->getScaleX(), faceY_ = target->getScaleY();
    update(0.f);  // seen from its start angle from the first frame on
}
void OrbitView::update(float t) {
    if (!target_) return;
    constexpr float kRad = 3.14159265358979f / 180.f;
    // From azimuth 90 by -90, t = 0.5 is 45 degrees and the width factor is about 0.71.
    const float az = (azimuth_ + deltaAzimuth_ * t) * kRad, el = (elevation_ + deltaElevation_ * t) * kRad;
    // Edge-on at a right angle: exactly 0, not the float cosine's remainder.
    auto face = [](float a) { return std::fabs(std::fabs(a) - 1.5707964f) < 1e-6f ? 0.f : std::fabs(std::cos(a)); };
    // face() drops the sign, so past 90 degrees the node widens again without being mirrored: 120
    // degrees gives 0.5.
    target_->setScale(faceX_ * face(az), faceY_ * face(el));
}

// ScaleBy
ScaleBy* ScaleBy::create(float d, float s) { return createWith<ScaleBy>(d, s, s); }
ScaleBy* ScaleBy::create(float d, float sx, float sy) { return createWith<ScaleBy>(d, sx, sy); }
bool ScaleBy::init(float d, float sx, float sy) { byX_ = sx; byY_ = sy; return initWithDuration(d); }
ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }
ScaleBy* ScaleBy::reverse() const {
    // A factor of 2 reverses to 0.5; 0 has no inverse and stays 0.
    return create(duration_, byX_ != 0.f ? 1.f / byX_ : 0.f, byY_ != 0.f ? 1.f / byY_ : 0.f);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
    // The scale moves in a straight line to start times factor: from 1.5 by 2, t = 0.5 gives 2.25.
    if (target_) target_->setScale(lerp(fromX_, fromX_ * byX_, t), lerp(fromY_, fromY_ * byY_, t));
}

// Blink
Blink* Blink::create(float d, int times) { return createWith<Blink>(d, times); }
bool Blink::init(float d, int times) {
    // At least one blink, because update() divides by times_.
    times_ = times > 0 ? times : 1;
    return initWithDuration(d);
}
Blink* Blink::clone() const { return create(duration_, times_); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::stop() {
    // Matters when a parent such as Sequence stops the blink midway, in a hidden phase.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}
void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.f) { target_->setVisible(originalVisible_); return; }
    const float slice = 1.f / static_cast<float>(times_);
    // Each slice is hidden first, then shown: with two blinks a slice is 0.5, so t = 0.1 hides,
    // 0.3 shows and 0.6 hides again.
    target_->setVisible(std::fmod(t, slice) > slice / 2.f);
}

// DelayTime
DelayTime* DelayTime::create(float d) { return createWith<DelayTime>(d); }
DelayTime* DelayTime::clone() const { return create(duration_); }
// Waiting has no direction, so the reverse equals a clone.
DelayTime* DelayTime::reverse() const { return create(duration_); }

// TintTo
TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) { return createWith<TintTo>(d, Color3B(r, g, b)); }
TintTo* TintTo::create(float d, const Color3B& c) { return createWith<TintTo>(d, c); }
bool TintTo::init(float d, const Color3B& c) { to_ = c; return initWithDuration(d); }
TintTo* TintTo::clone() const { return create(duration_, to_); }
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
// Each colour channel is interpolated and rounded on its own.
void TintTo::update(float t) {
    if (target_)
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

}  // namespace eng
