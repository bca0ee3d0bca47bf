/*
 * Keeps a tree of retained nodes sorted by z, and passes enter and exit calls, displayed opacity
 * and colour, scheduler changes and draw calls down it. Adding ends in the overload that takes a
 * name, which retains, links, sorts and tints the child before entering it; removal runs the exit
 * callbacks while the child is still linked, then unlinks and releases it. Transforms are computed
 * on request from position, anchor, scale and rotation. Timers and actions live in the scheduler
 * under the node's address, so running_ decides whether new work starts paused, and the destructor
 * has to withdraw that work.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create() { return createWith<Node>(); }

Node::Node() : scheduler_(Director::instance().getScheduler()) { scheduler_->retain(); }

Node::~Node() {
    for (Node* c : children_) {
        // A child that another owner keeps alive would otherwise point at a destroyed parent.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
    // Scheduled callbacks capture a plain this, so they must go before the node does, and while
    // the node's own reference still keeps the scheduler alive.
    scheduler_->unscheduleAllForTarget(this);
    scheduler_->release();
    if (EventDispatcher* d = Director::instance().getEventDispatcher()) d->removeEventListenersForTarget(this);
}

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0, child ? child->name_ : std::string()); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->name_ : std::string()); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child) { ENG_ERROR_LINE(); return; }
    child->tag_ = tag;
    addChild(child, z, child->name_);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    // A child that already has a parent is refused, not moved; the caller has to remove it from
    // the old parent first.
    if (!child || child == this || child->parent_) { ENG_ERROR_LINE(); return; }
    child->retain();
    child->name_ = name;
    child->parent_ = this;
    insertChild(child, z);
    // Runs before onEnter so that the child's enter callbacks already see the inherited look.
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    // Under a parent that is not running the child waits: the parent's own onEnter reaches it
    // later through children_.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Keeps children ordered by (z, arrival): a child (re)placed goes after its equals.
void Node::insertChild(Node* child, int z) {
    child->localZ_ = z;
    child->arrival_ = nextArrival();
    // Finds the first child with a greater z. With z values 0, 0, 5 a new child of z 0 goes to
    // index 2, behind its equals.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const Node* n) { return zz < n->localZ_; });
    children_.insert(pos, child);
}

// Setting the same z again still moves the node behind its equals, so it is drawn after them. The
// parent's reference carries over, hence no retain or release here.
void Node::setLocalZOrder(int z) {
    if (!parent_) { localZ_ = z; return; }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this, z);
}

void Node::removeFromParentAndCleanup(bool cleanupIt) {
    if (parent_) parent_->removeChild(this, cleanupIt);
}

void Node::removeChild(Node* child, bool cleanupIt) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A node that is not a direct child is ignored without an error line.
    if (it == children_.end()) return;
    RefPtr<Node> keep(child);  // the callbacks below may drop other references
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanupIt) child->cleanup();
    // The callbacks may have changed children_, which makes the earlier iterator stale. If one of
    // them already removed the child, stopping here avoids a second release.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // A factor of 255 is neutral, so the detached child shows its own opacity again.
    if (cascadeOpacity_) child->updateDisplayedOpacity(255);
    if (cascadeColor_) child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupIt) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupIt);
}

void Node::removeChildByName(const std::string& name, bool cleanupIt) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanupIt);
}

void Node::removeAllChildrenWithCleanup(bool cleanupIt) {
    while (!children_.empty()) removeChild(children_.back(), cleanupIt);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// ---- transform ----

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Adding the anchor here cancels its subtraction below. For size 100 x 50, anchor (0.5, 0.5)
    // and position (10, 20), unscaled and unrotated, the node's origin lands at (-40, -5), or at
    // (10, 20) when the anchor is ignored.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    const float rad = rotation_ * std::numbers::pi_v<float> / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // The negative b makes positive angles clockwise with y up: at 90 degrees the point (1, 0)
    // maps to (0, -1).
    AffineTransform t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, x, y};
    // Scale and rotate about the anchor.
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The node's own transform comes first and each ancestor's is appended on the way up, the same
    // order visit builds from the root down.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

// Covers the node's own content size only; children that stick out are not counted.
Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect(Vec2::ZERO, size_)); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

// ---- look ----

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division truncates: 128 under a parent at 128 gives 16384 / 255 = 64. The product is
    // an int, so it cannot overflow.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    // Switching off hands the children the neutral 255, which undoes what they had inherited.
    for (Node* c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& c) {
    color_ = c;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& pc) {
    displayedColor_ = {static_cast<uint8_t>(color_.r * pc.r / 255), static_cast<uint8_t>(color_.g * pc.g / 255),
                       static_cast<uint8_t>(color_.b * pc.b / 255)};
    if (cascadeColor_)
        for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    for (Node* c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::WHITE);
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the loop, so a child added by one of the callbacks is entered by addChild; it is
    // not in the copy below and is not entered twice.
    running_ = true;
    scheduler_->resumeTarget(this);
    // Iterates over a copy because a callback may add or remove children, which would invalidate
    // iterators into children_.
    const std::vector<Node*> kids(children_);
    for (Node* c : kids) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> kids(children_);
    for (Node* c : kids) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> kids(children_);
    for (Node* c : kids) c->onExitTransitionDidStart();
}

void Node::onExit() {
    running_ = false;
    // Timers and actions are paused, not dropped, so a node removed without cleanup picks them up
    // again at its next onEnter.
    scheduler_->pauseTarget(this);
    const std::vector<Node*> kids(children_);
    for (Node* c : kids) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<Node*> kids(children_);
    for (Node* c : kids) c->cleanup();
}

// ---- scheduling ----

void Node::scheduleUpdateWithPriority(int priority) {
    // Work scheduled before the node runs is registered as paused, and onEnter resumes it. The Ref
    // overload retains the node around each call.
    scheduler_->scheduleUpdate(static_cast<Ref*>(this), priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler_->schedule(std::move(cb), static_cast<Ref*>(this), interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> cb, float interval, const std::string& key) {
    schedule(std::move(cb), interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key) {
    // A repeat of 0 means no runs after the first.
    schedule(std::move(cb), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, this); }

// Leaves actions alone; cleanup stops those separately.
void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleUpdate(this);
    scheduler_->unscheduleTimersForTarget(this);
}

void Node::pause() { scheduler_->pauseTarget(this); }

void Node::resume() { scheduler_->resumeTarget(this); }

void Node::setScheduler(Scheduler* s) {
    if (!s) { ENG_ERROR_LINE(); return; }
    if (s != scheduler_) {
        s->retain();
        // The old scheduler hands its work over before it is released, as that release may destroy
        // it.
        scheduler_->moveTarget(this, s);
        scheduler_->release();
        scheduler_ = s;
    }
    // Recurses even when this node's scheduler is unchanged, so descendants that use another one
    // are brought into line.
    for (Node* c : children_) c->setScheduler(s);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) { ENG_ERROR_LINE(); return nullptr; }
    scheduler_->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { scheduler_->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { scheduler_->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { scheduler_->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return scheduler_->getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
    return scheduler_->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

bool Node::isMoving() const {
    if (scheduler_ && scheduler_->getActionManager()->getNumberOfEndingActionsInTarget(this) > 0) return true;
    for (const Node* child : children_)
        if (child->isMoving()) return true;
    return false;
}

// ---- drawing ----

void Node::visit(Renderer* r, const AffineTransform& parent, uint8_t parentOpacity) {
    // Hiding a node hides its whole subtree.
    if (!visible_) return;
    const AffineTransform t = getNodeToParentTransform().concat(parent);
    size_t i = 0;
    // Children are sorted, so those with negative z form a prefix, and i carries on from there.
    // With z values -1, 0, 2 the first child is drawn, then this node, then the other two.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(r, t, displayedOpacity_);
    draw(r, t);
    for (; i < children_.size(); ++i) children_[i]->visit(r, t, displayedOpacity_);
    (void)parentOpacity;
}

}  // namespace eng
