/*
 * Gives scene nodes touch handling, an enabled state, named animations and lookup by name or tag.
 * A touch listener exists only while the widget is running with touch enabled; updateListener()
 * adds or drops it. A touch passes from onBegan() through onMoved() to onEnded() or onCancelled(),
 * which update the highlight, call the touch callback and forward the phase to the nearest
 * enclosing scroll view. tracking_ means a touch is being followed, and delivering_ means the
 * callback still hears of it. A scroll view that takes the touch over clears only the second,
 * through cancelTouch().
 */
#include "engine/ui/Widget.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

Widget* Widget::create() { return createWith<Widget>(); }

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    // a widget's look reaches its parts (label, images) and its children
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Widget::~Widget() {
    for (auto& a : animations_) a->stop();
    if (listener_) {
        // The listener's callbacks capture a raw this, so it must leave the dispatcher before the
        // widget is gone. The release matches the retain in updateListener().
        Director::instance().getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

void Widget::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A disabled widget must not stay drawn as pressed. The press hook runs before the enabled
    // hook.
    if (!on && highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    onEnabledChanged();
}

void Widget::setBright(bool on) { bright_ = on; }

void Widget::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    updateListener();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    // Without a listener the stored flag is enough; updateListener() applies it to the next one.
    if (listener_) listener_->setSwallowTouches(on);
}

bool Widget::isInteractive() const {
    // One hidden node or disabled widget on the way up to the root blocks the widget, so disabling
    // a panel also disables what it holds.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->isEnabled()) return false;
    }
    return true;
}

bool Widget::hitTest(const Vec2& world) const {
    const Vec2 p = convertToNodeSpace(world);
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(p)) return false;
    // A point must also lie inside each enclosing scroll view. A button scrolled out of the
    // visible area is therefore not hit, even though its own rect contains the point.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (auto* sv = dynamic_cast<const ScrollView*>(n)) {
            const Vec2 q = sv->convertToNodeSpace(world);
            if (!Rect(Vec2::ZERO, sv->getContentSize()).containsPoint(q)) return false;
        }
    }
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    // Comes after the base call because updateListener() depends on isRunning().
    updateListener();
}

void Widget::onExit() {
    Node::onExit();
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    // A touch in progress is dropped without TOUCH_CANCELLED; only the press look is reset.
    tracking_ = delivering_ = false;
    updateListener();
}

void Widget::updateListener() {
    EventDispatcher* d = Director::instance().getEventDispatcher();
    // Compares the wanted state with the present one, so repeated calls neither add a second
    // listener nor release one twice.
    const bool want = touchEnabled_ && isRunning();
    if (want && !listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        // Keeps the listener alive for as long as listener_ points to it, whatever the dispatcher
        // does.
        listener_->retain();
        listener_->setSwallowTouches(swallow_);
        listener_->onTouchBegan = [this](Touch* t, Event*) { return onBegan(t); };
        listener_->onTouchMoved = [this](Touch* t, Event*) { onMoved(t); };
        listener_->onTouchEnded = [this](Touch* t, Event*) { onEnded(t); };
        listener_->onTouchCancelled = [this](Touch* t, Event*) { onCancelled(t); };
        d->addEventListenerWithSceneGraphPriority(listener_, this);
    } else if (!want && listener_) {
        d->removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
        tracking_ = delivering_ = false;
        if (highlighted_) {
            highlighted_ = false;
            onPressStateChanged();
        }
    }
}

ScrollView* Widget::scrollParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(n)) return sv;
    return nullptr;
}

void Widget::fireTouch(int phase) {
    if (!touchCallback_) return;
    // The callback may remove the widget and with it the last reference.
    RefPtr<Widget> keep(this);
    TouchCallback cb = touchCallback_;  // the callback may replace itself
    cb(this, phase);
}

bool Widget::onBegan(Touch* t) {
    // Returning false leaves the touch unclaimed, and none of the later phases are handled here.
    if (!touchEnabled_ || !isInteractive() || !hitTest(t->getLocation())) return false;
    tracking_ = delivering_ = true;
    highlighted_ = true;
    onPressStateChanged();
    // Looked up before the callback, which may take the widget out of the scroll view; the view
    // still has to learn that a touch began.
    RefPtr<ScrollView> sv(scrollParent());
    fireTouch(TOUCH_BEGAN);
    onTouchPhase(TOUCH_BEGAN, *t);
    if (sv) sv->interceptTouch(TOUCH_BEGAN, this, *t);
    return true;
}

void Widget::onMoved(Touch* t) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    // The scroll view sees the move first: when it takes the touch over, the widget gets
    // TOUCH_CANCELLED instead of this move.
    onTouchPhase(TOUCH_MOVED, *t);
    if (RefPtr<ScrollView> sv(scrollParent()); sv) sv->interceptTouch(TOUCH_MOVED, this, *t);
    if (delivering_ && isInteractive()) {
        // The highlight follows the finger: it goes off when the touch slides out and comes back
        // when it returns. TOUCH_MOVED fires in both cases.
        const bool inside = hitTest(t->getLocation());
        if (inside != highlighted_) {
            highlighted_ = inside;
            onPressStateChanged();
        }
        fireTouch(TOUCH_MOVED);
    }
}

void Widget::onEnded(Touch* t) {
    if (!tracking_) return;
    tracking_ = false;
    RefPtr<Widget> keep(this);
    RefPtr<ScrollView> sv(scrollParent());
    // Both results are read before the flags are cleared. A widget disabled or hidden during the
    // touch gets no final callback.
    const bool deliver = delivering_ && isInteractive();
    delivering_ = false;
    const bool inside = highlighted_ && hitTest(t->getLocation());
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    if (deliver) {
        if (inside) {
            fireTouch(TOUCH_ENDED);
            // Runs only for a release inside that no scroll view took over. A release outside
            // reports TOUCH_CANCELLED instead.
            onReleasedInside();
        } else {
            fireTouch(TOUCH_CANCELLED);
        }
    }
    onTouchPhase(TOUCH_ENDED, *t);
    // Told even when the callback was not, since the scroll view ends its drag on this phase.
    if (sv) sv->interceptTouch(TOUCH_ENDED, this, *t);
}

void Widget::onCancelled(Touch* t) {
    if (!tracking_) return;
    tracking_ = false;
    RefPtr<ScrollView> sv(scrollParent());
    const bool deliver = delivering_ && isInteractive();
    delivering_ = false;
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    if (deliver) fireTouch(TOUCH_CANCELLED);
    onTouchPhase(TOUCH_CANCELLED, *t);
    if (sv) sv->interceptTouch(TOUCH_CANCELLED, this, *t);
}

void Widget::cancelTouch() {
    if (!delivering_) return;
    // tracking_ stays set on purpose: later moves must still reach the scroll view. Clearing
    // delivering_ first makes a second call do nothing.
    delivering_ = false;
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    fireTouch(TOUCH_CANCELLED);
}

void Widget::addLayoutAnimation(LayoutAnimation* anim) {
    // Null is ignored. Names are not checked for duplicates, and the lookup returns the one added
    // first.
    if (anim) animations_.emplace_back(anim);
}

LayoutAnimation* Widget::getLayoutAnimation(const std::string& name) const {
    for (const auto& a : animations_)
        if (a->getName() == name) return a.get();
    return nullptr;
}

LayoutAnimation* Widget::playLayoutAnimation(const std::string& name) {
    LayoutAnimation* a = getLayoutAnimation(name);
    // An unknown name starts nothing and returns null.
    if (a) a->play();
    return a;
}

void Widget::stopLayoutAnimation(const std::string& name) {
    if (LayoutAnimation* a = getLayoutAnimation(name)) a->stop();
}

namespace {

template <class Match>
Widget* findDepthFirst(Node* n, const Match& match) {
    if (!n) return nullptr;
    // The node is tested before its children, so the root itself can match and a parent wins over
    // its descendants. Nodes that are not widgets are skipped as results but still searched.
    if (auto* w = dynamic_cast<Widget*>(n); w && match(w)) return w;
    for (Node* c : n->getChildren())
        if (Widget* w = findDepthFirst(c, match)) return w;
    return nullptr;
}

}  // namespace

Widget* findWidget(Node* root, const std::string& name) {
    // With several widgets of the same name, the first in child order is returned, or null if
    // there is none.
    return findDepthFirst(root, [&name](const Widget* w) { return w->getName() == name; });
}

Widget* findWidgetByTag(Node* root, int tag) {
    return findDepthFirst(root, [tag](const Widget* w) { return w->getTag() == tag; });
}

}  // namespace eng::ui
