/*
 * Maps the time given to a wrapped interval action through a curve. update() passes the two ends
 * on as 0 and 1 and sends the times between through ease(), which each concrete class supplies.
 * Start and stop are forwarded to the inner action, whose duration the wrapper takes over.
 */
#include "engine/scene/ActionsEase.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) { ENG_ERROR_LINE(); return false; }
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The exponential curves miss their ends, EaseExponentialIn giving 2^-10 or about 0.001 at t =
    // 0, so the ends bypass ease().
    if (t <= 0.f) inner_->update(0.f);
    else if (t >= 1.f) inner_->update(1.f);
    else inner_->update(ease(t));
}

namespace {
// Makes EaseBackIn dip to about -0.1 near t = 0.42 and EaseBackOut rise to about 1.1 near t =
// 0.58.
constexpr float kBackOvershoot = 1.70158f;
}

#define ENG_DEFINE_EASE(Name)                                                                    \
    Name* Name::create(ActionInterval* inner) { return createWith<Name>(inner); }                \
    Name* Name::clone() const { return create(inner_->clone()); }

ENG_DEFINE_EASE(EaseBackIn)
ENG_DEFINE_EASE(EaseBackOut)
ENG_DEFINE_EASE(EaseExponentialIn)
ENG_DEFINE_EASE(EaseExponentialOut)
ENG_DEFINE_EASE(EaseExponentialInOut)

#undef ENG_DEFINE_EASE

float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot); }

float EaseBackOut::ease(float t) const {
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}

float EaseExponentialIn::ease(float t) const { return std::pow(2.f, 10.f * (t - 1.f)); }

float EaseExponentialOut::ease(float t) const { return 1.f - std::pow(2.f, -10.f * t); }

float EaseExponentialInOut::ease(float t) const {
    t *= 2.f;
    // The halves meet at 0.5; an original t of 0.25 gives 0.5 * 2^-5, about 0.016.
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

}  // namespace eng
