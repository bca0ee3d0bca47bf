/*
 * Moves an inner container behind a clipped view and reports the movement as events. Touches
 * arrive through interceptTouch(), from the view itself or from a widget inside it, and become
 * moveBy() calls; timed scrolls run as a scheduled callback that interpolates between two
 * positions. Drags, jumps and timed scrolls share clampOffset(), which keeps the view's area
 * covered by the container. Offsets are zero or negative: y = 0 shows the bottom edge and the
 * minimum y shows the top. init() has to run before the inner container is used.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Event.h"

namespace eng::ui {

namespace {
const char* const kAutoScrollKey = "ui.scrollview.auto";
}

ScrollView* ScrollView::create() { return createWith<ScrollView>(); }

ScrollView::ScrollView() { setClippingEnabled(true); }

bool ScrollView::init() {
    inner_ = Layout::create();
    Node::addChild(inner_, 0, std::string());
    return true;
}

void ScrollView::addChild(Node* child, int z, const std::string& name) {
    // Before init() there is no container, and the container itself must hang on the view, so both
    // cases use the plain node path.
    if (!inner_ || child == inner_) {
        Node::addChild(child, z, name);
        return;
    }
    inner_->addChild(child, z, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The actual parent decides the route, so the container or another direct child can still be
    // removed from the view.
    if (child && inner_ && child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else
        Node::removeChild(child, cleanup);
}

// Empties the container but keeps it, since the other methods rely on it.
void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Neither side gets smaller than the view, so minOffset() is 0 on an axis where the content
    // fits.
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // show the top left corner
    placeAt({0.f, view.height - inner_->getContentSize().height}, false);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// Not clamped, unlike the jumps; the next placeAt() brings the position back into range.
void ScrollView::setInnerContainerPosition(const Vec2& p) { inner_->setPosition(p); }

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The size can be set before init() has made the container.
    if (inner_) {
        const Size& in = inner_->getContentSize();
        inner_->setContentSize(Size(std::max(in.width, size.width), std::max(in.height, size.height)));
        placeAt(inner_->getPosition(), false);
    }
}

Vec2 ScrollView::minOffset() const {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    // A view 100 high over a container 300 high gives -200, the y at which the container's top
    // meets the view's top.
    return {std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height)};
}

Vec2 ScrollView::clampOffset(const Vec2& p) const {
    const Vec2 lo = minOffset();
    return {std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f)};
}

// Clamps and applies a position. With report set, events fire only if the position really changed,
// so pushing against an edge stays silent.
void ScrollView::placeAt(const Vec2& p, bool report) {
    const Vec2 before = inner_->getPosition();
    const Vec2 now = clampOffset(p);
    inner_->setPosition(now);
    if (!report || now == before) return;
    // A listener may drop the last reference to the view, and members are still read after the
    // first event.
    RefPtr<ScrollView> keep(this);
    fireEvent(SCROLLING);
    const Vec2 lo = minOffset();
    if (now.y != before.y) {
        // Exact comparison works because a position beyond the edge was clamped to this very
        // value.
        if (now.y == lo.y) fireEvent(SCROLL_TO_TOP);
        if (now.y == 0.f) fireEvent(SCROLL_TO_BOTTOM);
    }
    if (now.x != before.x) {
        if (now.x == 0.f) fireEvent(SCROLL_TO_LEFT);
        if (now.x == lo.x) fireEvent(SCROLL_TO_RIGHT);
    }
}

void ScrollView::moveBy(const Vec2& delta) {
    Vec2 d = delta;
    // Movement across the scroll direction is dropped; Both passes the two axes through.
    if (direction_ == Direction::Vertical) d.x = 0;
    if (direction_ == Direction::Horizontal) d.y = 0;
    placeAt(inner_->getPosition() + d, true);
}

void ScrollView::jumpToTop() { placeAt({inner_->getPositionX(), minOffset().y}, false); }
void ScrollView::jumpToBottom() { placeAt({inner_->getPositionX(), 0.f}, false); }
void ScrollView::jumpToLeft() { placeAt({0.f, inner_->getPositionY()}, false); }
void ScrollView::jumpToRight() { placeAt({minOffset().x, inner_->getPositionY()}, false); }

void ScrollView::scrollToTop(float time, bool attenuated) {
    autoScrollTo({inner_->getPositionX(), minOffset().y}, time, attenuated, SCROLL_TO_TOP);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    autoScrollTo({inner_->getPositionX(), 0.f}, time, attenuated, SCROLL_TO_BOTTOM);
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::autoScrollTo(const Vec2& target, float time, bool attenuated, int endEvent) {
    // A running scroll is replaced without its end event.
    stopAutoScroll();
    autoFrom_ = inner_->getPosition();
    autoTo_ = clampOffset(target);
    autoTime_ = std::max(0.f, time);
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    autoEndEvent_ = endEvent;
    autoScrolling_ = true;
    schedule(
        [this](float dt) {
            autoElapsed_ += dt;
            // A time of 0 gives t = 1, so the scroll finishes on the first tick rather than inside
            // this call.
            const float t = autoTime_ > 0 ? std::min(1.f, autoElapsed_ / autoTime_) : 1.f;
            // Cubic ease-out: halfway through the time, k = 1 - 0.5^3 = 0.875 of the way is done.
            const float k = autoAttenuated_ ? 1.f - std::pow(1.f - t, 3.f) : t;
            RefPtr<ScrollView> keep(this);
            const Vec2 p = t >= 1.f ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * k;
            const Vec2 before = inner_->getPosition();
            inner_->setPosition(clampOffset(p));
            if (!(inner_->getPosition() == before)) fireEvent(SCROLLING);
            if (t >= 1.f) {
                // Stopped before the end event, so a listener sees isAutoScrolling() as false and
                // can start another scroll. The end event fires even if the view was already at
                // its target.
                stopAutoScroll();
                fireEvent(autoEndEvent_);
            }
        },
        0.f, kAutoScrollKey);
}

void ScrollView::fireEvent(int type) {
    if (!eventCallback_) return;
    // The copy stays valid if the listener replaces the callback while it runs.
    EventCallback cb = eventCallback_;
    cb(this, type);
}

void ScrollView::onTouchPhase(int phase, const Touch& touch) { interceptTouch(phase, this, touch); }

void ScrollView::interceptTouch(int phase, Widget* sender, const Touch& touch) {
    if (!isTouchEnabled() || !isInteractive()) {
        dragging_ = scrolling_ = false;
        return;
    }
    switch (phase) {
    case TOUCH_BEGAN:
        // A new touch halts a timed scroll where it stands.
        stopAutoScroll();
        dragging_ = true;
        scrolling_ = false;
        touchStart_ = touch.getLocation();
        break;
    case TOUCH_MOVED:
        if (!dragging_) return;
        if (!scrolling_) {
            // Up to 8 points still counts as a tap on the widget. A first move of 10 starts
            // scrolling and shifts the view by the full 10.
            if (touch.getLocation().distance(touchStart_) <= kScrollThreshold) return;
            scrolling_ = true;
            // The widget stops getting touch callbacks but goes on forwarding its moves, which
            // drive the rest of the drag.
            if (sender != this) sender->cancelTouch();
            // the part of the move inside the threshold scrolls too
            moveBy(touch.getLocation() - touchStart_);
            return;
        }
        moveBy(touch.getDelta());
        break;
    default:
        dragging_ = scrolling_ = false;
        break;
    }
}

}  // namespace eng::ui
