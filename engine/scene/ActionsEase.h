/*
 * Declares a base that wraps one interval action, and the curves built on it, which differ only in
 * ease().
 */
#pragma once
// Easing wrappers: the inner action runs with a reshaped time; both ends stay at 0 and 1.
#include "engine/scene/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // Called only for t between 0 and 1, both excluded. The result may leave that range, as with
    // the EaseBack curves, so the inner update() can receive values below 0 or above 1.
    virtual float ease(float t) const = 0;
    // Set by init(); start, stop, update and clone use it without a null test.
    RefPtr<ActionInterval> inner_;
};

// A new curve needs a line below, plus an ENG_DEFINE_EASE line and an ease() body in
// ActionsEase.cpp.
#define ENG_DECLARE_EASE(Name)                                                   \
    class Name : public ActionEase {                                             \
    public:                                                                      \
        static Name* create(ActionInterval* inner);                              \
        Name* clone() const override;                                            \
                                                                                 \
    protected:                                                                   \
        float ease(float t) const override;                                      \
    };

ENG_DECLARE_EASE(EaseBackIn)
ENG_DECLARE_EASE(EaseBackOut)
ENG_DECLARE_EASE(EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut)
ENG_DECLARE_EASE(EaseExponentialInOut)

#undef ENG_DECLARE_EASE

}  // namespace eng
