#pragma once
// The base of every UI widget: a node with a name, tag, touch, enabled and bright state.
// Touch phases reach the widget's callback through the director's event dispatcher only
// while the widget and all its ancestors are visible and enabled.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

namespace eng::ui {

class LayoutAnimation;
class ScrollView;

enum TouchPhase : int { TOUCH_BEGAN = 0, TOUCH_MOVED = 1, TOUCH_ENDED = 2, TOUCH_CANCELLED = 3 };
using TouchCallback = std::function<void(Ref* sender, int phase)>;

class Widget : public Node {
public:
    static Widget* create();
    Widget();
    ~Widget() override;

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool on);
    bool isBright() const { return bright_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);  // default true
    bool isSwallowTouches() const { return swallow_; }
    // Pressed: a touch that began on the widget is down inside it.
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }

    // The widget and every ancestor are visible, and every widget among them is enabled.
    bool isInteractive() const;
    // A world point inside the widget's rectangle and inside every ancestor scroll view.
    virtual bool hitTest(const Vec2& world) const;

    void setActionTag(int tag) { actionTag_ = tag; }
    int getActionTag() const { return actionTag_; }

    // Named layout animations, kept by the root widget of a loaded layout.
    void addLayoutAnimation(LayoutAnimation* anim);
    LayoutAnimation* getLayoutAnimation(const std::string& name) const;  // null when absent
    LayoutAnimation* playLayoutAnimation(const std::string& name);       // null when absent
    void stopLayoutAnimation(const std::string& name);

    void onEnter() override;
    void onExit() override;

    // Ends the current touch for this widget's callback with TOUCH_CANCELLED (a scroll view
    // takes the touch over); the touch still reaches the enclosing scroll view.
    void cancelTouch();

protected:
    // Hooks of the subclasses around the callback.
    virtual void onPressStateChanged() {}
    virtual void onReleasedInside() {}  // after the TOUCH_ENDED callback
    virtual void onEnabledChanged() {}
    // Every phase of a touch this widget claimed, delivered or not (scroll views scroll here).
    virtual void onTouchPhase(int phase, const Touch& touch) { (void)phase; (void)touch; }
    void fireTouch(int phase);

private:
    void updateListener();
    bool onBegan(Touch* t);
    void onMoved(Touch* t);
    void onEnded(Touch* t);
    void onCancelled(Touch* t);
    ScrollView* scrollParent() const;

    bool enabled_ = true, bright_ = true, touchEnabled_ = false, swallow_ = true;
    bool highlighted_ = false;
    bool delivering_ = false;  // the current touch still reaches the callback
    bool tracking_ = false;    // the current touch is claimed by this widget
    int actionTag_ = 0;
    TouchCallback touchCallback_;
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained while registered
    std::vector<RefPtr<LayoutAnimation>> animations_;
};

// Recursive search from root itself, depth first in child order; null when none matches.
Widget* findWidget(Node* root, const std::string& name);
Widget* findWidgetByTag(Node* root, int tag);

}  // namespace eng::ui
