/*
 * Carries out one-shot effects: update() ignores its time argument and acts in full on each call,
 * on the target node or through a stored function.
 */
#include "engine/scene/ActionsInstant.h"

#include "engine/scene/Node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) { return createWith<CallFunc>(std::move(fn)); }
bool CallFunc::init(std::function<void()> fn) { fn_ = std::move(fn); return true; }
// Copies the function, so state captured by value is separate in the clone.
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::update(float) {
    if (fn_) fn_();
}

Show* Show::create() { return createWith<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createWith<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createWith<RemoveSelf>(cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
    // Dropping the node in mid-step works under ActionManager::update(), which holds the node and
    // the action until the step is over.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace eng
