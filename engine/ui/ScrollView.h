#pragma once
// A scroll view: a clipped window onto a larger inner container that the player drags.
// Children added to it go into the inner container. A touch that begins on a widget inside
// still scrolls the view once it moves farther than a small threshold; the widget then gets
// TOUCH_CANCELLED.
#include <functional>

#include "engine/ui/Layout.h"

namespace eng::ui {

class ScrollView : public Layout {
public:
    enum class Direction { Vertical = 1, Horizontal = 2, Both = 3 };
    // Scrolling events. Only scrolling by touch and the timed scrolls report them; jumps and
    // direct positioning of the inner container are silent.
    enum EventType : int { SCROLL_TO_TOP = 0, SCROLL_TO_BOTTOM = 1, SCROLL_TO_LEFT = 2, SCROLL_TO_RIGHT = 3, SCROLLING = 4 };
    using EventCallback = std::function<void(Ref* sender, int eventType)>;
    static constexpr float kScrollThreshold = 8.f;  // points a touch moves before the view takes it

    static ScrollView* create();
    ScrollView();
    bool init() override;

    using Node::addChild;
    void addChild(Node* child, int z, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren();  // the inner container's children

    Layout* getInnerContainer() const { return inner_; }
    // At least the view's size. Shows the top (vertical) / left edge afterwards.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& p);
    Vec2 getInnerContainerPosition() const;
    void setContentSize(const Size& size) override;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }  // kept; the view always stops at its edges
    bool isBounceEnabled() const { return bounce_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Timed scrolls on the view's scheduler; attenuated slows down towards the end.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();

    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

    // A touch phase of a widget inside the view (or of the view itself).
    void interceptTouch(int phase, Widget* sender, const Touch& touch);

protected:
    void onTouchPhase(int phase, const Touch& touch) override;

private:
    Vec2 minOffset() const;  // the most negative inner position (top / right edge shown)
    Vec2 clampOffset(const Vec2& p) const;
    void moveBy(const Vec2& delta);  // by touch: reports events
    void placeAt(const Vec2& p, bool report);
    void autoScrollTo(const Vec2& target, float time, bool attenuated, int endEvent);
    void fireEvent(int type);

    Layout* inner_ = nullptr;  // child
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool dragging_ = false, scrolling_ = false;
    Vec2 touchStart_;
    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0, autoElapsed_ = 0;
    bool autoAttenuated_ = false;
    int autoEndEvent_ = -1;
    EventCallback eventCallback_;
};

}  // namespace eng::ui
