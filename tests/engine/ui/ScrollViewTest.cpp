#include <vector>

#include "UiStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace eng;
using namespace eng::ui;

namespace {

// A 280 x 200 view at the origin over a 280 x 600 inner container; a button 100 x 50 at
// inner (0, 500), i.e. at the top of the view while the top is shown.
struct ScrollRig {
    ScrollView* view = ScrollView::create();
    Button* button = Button::create();
    std::vector<int> events, phases;

    explicit ScrollRig(Node* scene) {
        view->setContentSize(Size(280, 200));
        view->setInnerContainerSize(Size(280, 600));
        view->setTouchEnabled(true);
        button->setAnchorPoint(Vec2::ZERO);
        button->setContentSize(Size(100, 50));
        button->setPosition(0, 500);
        view->addChild(button);
        view->addEventListener([this](Ref*, int e) { events.push_back(e); });
        button->addTouchEventListener([this](Ref*, int p) { phases.push_back(p); });
        scene->addChild(view);
    }
    float innerY() const { return view->getInnerContainerPosition().y; }
};

}  // namespace

using ScrollViewEvents = UiStage;

TEST_F(ScrollViewEvents, InnerContainerStartsAtTheTopAndJumpsSilently) {
    ScrollRig r(scene);
    EXPECT_EQ(r.button->getParent(), r.view->getInnerContainer());
    EXPECT_EQ(r.innerY(), -400.f);
    r.view->jumpToBottom();
    EXPECT_EQ(r.innerY(), 0.f);
    r.view->jumpToTop();
    EXPECT_EQ(r.innerY(), -400.f);
    r.view->setInnerContainerSize(Size(100, 100));  // never smaller than the view
    EXPECT_EQ(r.view->getInnerContainerSize(), Size(280, 200));
    EXPECT_TRUE(r.events.empty());
}

TEST_F(ScrollViewEvents, DraggingEmptySpaceScrollsWithinTheEdges) {
    ScrollRig r(scene);
    touches().touchBegan(1, {200, 100});
    touches().touchMoved(1, {200, 95});   // within the threshold: nothing moves
    touches().touchMoved(1, {200, 150});  // past the threshold: up 50 from the start
    EXPECT_EQ(r.innerY(), -350.f);
    touches().touchMoved(1, {200, 600});  // far up: stops at the bottom edge
    EXPECT_EQ(r.innerY(), 0.f);
    touches().touchEnded(1, {200, 600});
    EXPECT_EQ(r.events, (std::vector<int>{ScrollView::SCROLLING, ScrollView::SCROLLING, ScrollView::SCROLL_TO_BOTTOM}));
}

TEST_F(ScrollViewEvents, AWidgetInsideStillLetsTheViewScroll) {
    ScrollRig r(scene);
    touches().touchBegan(1, {10, 110});  // on the button
    touches().touchMoved(1, {10, 115});  // within the threshold: the button's move
    touches().touchMoved(1, {10, 140});  // the view takes over: the button is cancelled
    touches().touchMoved(1, {10, 160});
    touches().touchEnded(1, {10, 160});
    EXPECT_EQ(r.phases, (std::vector<int>{TOUCH_BEGAN, TOUCH_MOVED, TOUCH_CANCELLED}));
    EXPECT_EQ(r.innerY(), -350.f);
    EXPECT_EQ(r.events, (std::vector<int>{ScrollView::SCROLLING, ScrollView::SCROLLING}));
}

TEST_F(ScrollViewEvents, ATapOnAWidgetDoesNotScrollAndAWidgetOutsideTheViewIsNotHit) {
    ScrollRig r(scene);
    tap({10, 110});
    EXPECT_EQ(r.phases, (std::vector<int>{TOUCH_BEGAN, TOUCH_ENDED}));
    r.view->jumpToBottom();  // the button is now 400 above the view's top edge... out of sight
    r.phases.clear();
    tap({10, 510});
    EXPECT_TRUE(r.phases.empty());
    EXPECT_TRUE(r.events.empty());
}

TEST_F(ScrollViewEvents, TouchDisabledViewDoesNotScroll) {
    ScrollRig r(scene);
    r.view->setTouchEnabled(false);
    touches().touchBegan(1, {10, 110});
    touches().touchMoved(1, {10, 140});
    touches().touchEnded(1, {10, 140});
    EXPECT_EQ(r.innerY(), -400.f);
    EXPECT_EQ(r.phases, (std::vector<int>{TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED}));
}

TEST_F(ScrollViewEvents, ScrollToBottomOverTimeUnderTheFixedStep) {
    ScrollRig r(scene);
    r.view->scrollToBottom(1.f, false);
    const float expected[] = {-300.f, -200.f, -100.f, 0.f};
    for (float y : expected) {
        frame(0.25f);
        EXPECT_EQ(r.innerY(), y);
    }
    EXPECT_FALSE(r.view->isAutoScrolling());
    frame(0.25f);
    EXPECT_EQ(r.events, (std::vector<int>{ScrollView::SCROLLING, ScrollView::SCROLLING, ScrollView::SCROLLING,
                                          ScrollView::SCROLLING, ScrollView::SCROLL_TO_BOTTOM}));
    // the paging pattern: moving the inner container from the event handler reports nothing more
    r.events.clear();
    r.view->jumpToTop();
    r.view->addEventListener([&](Ref*, int e) {
        r.events.push_back(e);
        if (e == ScrollView::SCROLLING && r.innerY() > -360) r.view->setInnerContainerPosition({0, -200});
    });
    touches().touchBegan(1, {200, 100});
    touches().touchMoved(1, {200, 150});
    touches().touchMoved(1, {200, 160});
    touches().touchEnded(1, {200, 160});
    EXPECT_EQ(r.innerY(), -200.f);
    EXPECT_EQ(r.events, (std::vector<int>{ScrollView::SCROLLING, ScrollView::SCROLLING}));
}
