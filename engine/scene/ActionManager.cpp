/*
 * Keeps the running actions of each target and steps them in registration order when update() is
 * called. An element holds one target's actions; it sits in elements_ for order and, until flagged
 * as removed, in index_ for lookup. A stored action pointer carries one reference, taken in
 * addAction() and given up on removal, on finishing or in the destructor. Callbacks may change
 * these lists mid-update, so while updating_ is set, slots are nulled and elements flagged rather
 * than erased, and compact() sweeps them at the end.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace eng {

ActionManager::~ActionManager() {
    for (auto& e : elements_)
        for (Action* a : e->actions)
            if (a) a->release();
}

ActionManager::Element* ActionManager::find(const void* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

ActionManager::Element& ActionManager::ensure(Node* target) {
    if (Element* e = find(target)) return *e;
    // Elements are allocated one by one, so the pointers held by index_ and by a running update()
    // stay valid when elements_ grows.
    elements_.push_back(std::make_unique<Element>(Element{target, {}}));
    index_[target] = elements_.back().get();
    return *elements_.back();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) { ENG_ERROR_LINE(); return; }
    Element& e = ensure(target);
    if (std::find(e.actions.begin(), e.actions.end(), action) != e.actions.end()) { ENG_ERROR_LINE(); return; }
    owner_->ensureTarget(target, target, paused);
    action->retain();
    e.actions.push_back(action);
    // The action is already listed when it starts, so a lookup or removal made from
    // startWithTarget() finds it.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& e : elements_) {
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it == e->actions.end()) continue;
        *it = nullptr;
        // Unlike finish(), removal drops the reference without calling stop().
        action->release();
        if (!updating_) compact();
        return;
    }
}

void ActionManager::removeAllFor(const void* target) {
    Element* e = find(target);
    if (!e) return;
    index_.erase(target);
    e->removed = true;
    // The list is detached before the releases, so a destructor that calls back into the manager
    // no longer finds these actions.
    std::vector<Action*> old;
    old.swap(e->actions);
    for (Action* a : old)
        if (a) a->release();
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) { removeAllFor(target); }

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = find(target))
        for (Action* a : e->actions)
            if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

size_t ActionManager::getNumberOfEndingActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e || (owner_ && owner_->isTargetPaused(target))) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                             [](Action* a) { return a && !dynamic_cast<RepeatForever*>(a); }));
}

void ActionManager::moveAll(const void* target, ActionManager* to) {
    Element* e = find(target);
    if (!e || to == this) return;
    Element& dest = to->ensure(e->target);
    for (Action* a : e->actions)
        if (a) dest.actions.push_back(a);  // the reference moves with it
    e->actions.clear();
    e->removed = true;
    index_.erase(target);
    if (!updating_) compact();
}

// Done actions leave before stop() runs, so stop() may start new actions on the node.
void ActionManager::finish(Element& e, Action* a) {
    auto it = std::find(e.actions.begin(), e.actions.end(), a);
    if (it == e.actions.end()) return;
    *it = nullptr;
    a->stop();
    a->release();
}

void ActionManager::update(float dt) {
    if (updating_) { ENG_ERROR_LINE(); return; }
    updating_ = true;
    // The count is fixed up front, so a target first added by a callback waits for the next
    // update; n below does the same for new actions on the current target.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* e = elements_[i].get();
        if (e->removed || owner_->isTargetPaused(e->target)) continue;
        RefPtr<Node> keepTarget(e->target);
        const size_t n = e->actions.size();
        // The size is tested again because removeAllFor() or moveAll() can empty the list while an
        // action steps.
        for (size_t k = 0; k < n && k < e->actions.size() && !e->removed; ++k) {
            Action* a = e->actions[k];
            if (!a) continue;
            RefPtr<Action> keep(a);
            // An action that finished under another manager before it moved here ends now.
            if (!a->isDone()) a->step(dt);
            // The step removed or moved the target's actions; after moveAll() the other manager is
            // the one to finish this action.
            if (e->removed) break;
            if (a->isDone()) finish(*e, a);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    for (auto& e : elements_) std::erase(e->actions, nullptr);
    std::erase_if(elements_, [this](const std::unique_ptr<Element>& e) {
        if (!e->removed && !e->actions.empty()) return false;
        // A flagged element has already left index_, where its target may by now map to a newer
        // element that must stay.
        if (!e->removed) index_.erase(e->target);
        return true;
    });
}

}  // namespace eng
