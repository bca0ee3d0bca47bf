// The confirmation dialog, the spare widgets and the bare layers.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/EventDispatcher.h"
#include "gui/UnusedBareLayers.h"
#include "gui/Button.h"
#include "gui/ConfirmPanel.h"
#include "gui/FlashButton.h"
#include "gui/FrameLoop.h"
#include "gui/HorSwitcher.h"
#include "gui/PageTurner.h"
#include "gui/SelectedMark.h"
#include "gui/SingleFlash.h"

namespace zel::test {
namespace {

// Builds widgets on a bare scene and checks their state, the listeners they call and how they
// leave the stage. Before each test the fixture starts the scene, loads the Gift sheet and empties
// the error list. The tests then create a widget, add it to that scene where it needs a stage, and
// drive it by direct calls, by taps sent through the director's dispatcher or by stepping frames.
// Several end by checking that the error list is still empty.
class SpareWidgets : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        scene = runPlainScene();
        frames::loadSheet("Gift");
        // Cleared last, so messages logged while the shell, scene and sheet start up don't count
        // against the test body.
        errors.clear();
    }
    // A tap at a node's origin, in world points.
    void tapAt(eng::Node* n) {
        // Worked out at the time of the tap, so the node must already be under its parent and in
        // its final position.
        const eng::Vec2 p = n->convertToWorldSpace(eng::Vec2());
        director().getEventDispatcher()->touchBegan(7, p);
        director().getEventDispatcher()->touchEnded(7, p);
    }
    eng::Scene* scene = nullptr;
};

TEST_F(SpareWidgets, ConfirmPanelButtonsCallTheirListeners) {
    ConfirmPanel* panel = ConfirmPanel::create("Quit?", "Back", "Confirm");
    ASSERT_NE(panel, nullptr);
    panel->setPosition(eng::Vec2(400, 240));
    scene->addChild(panel);
    frames(1);
    ASSERT_NE(panel->getLeftButton(), nullptr);
    EXPECT_EQ(panel->getLeftButton()->getLabel()->getString(), "Back");
    EXPECT_EQ(panel->getRightButton()->getLabel()->getString(), "Confirm");
    EXPECT_EQ(panel->getLeftButton()->getPosition(), eng::Vec2(-80, -20));
    int left = 0, right = 0;
    panel->setLeftEndListener([&] { ++left; });
    // The panel pointer is captured by copy and the counter by reference. This listener takes its
    // own panel off the stage, which tests removal in the middle of a touch.
    panel->setRightEndListener([&, panel] {
        ++right;
        panel->removeFromParent();  // held until the listener returns
    });
    tapAt(panel->getLeftButton());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    // Keeps the panel alive after the right button removes it from the scene, since getParent() is
    // still read below.
    eng::RefPtr<ConfirmPanel> held(panel);
    tapAt(panel->getRightButton());
    EXPECT_EQ(right, 1);
    EXPECT_EQ(panel->getParent(), nullptr);
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SpareWidgets, HorSwitcherBringsEachContentToTheFront) {
    HorSwitcher* s = HorSwitcher::createWithContent("", "Gift/item.png", "Gift/icon.png", "Gift/time.png");
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    EXPECT_EQ(s->getCurrent(), 0) << "switchContent(1) at creation shows content 0";
    EXPECT_EQ(s->content(0)->getLocalZOrder(), 1);
    EXPECT_EQ(s->content(1)->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(s->content(1)->getPositionX(), -55.f);
    EXPECT_FLOAT_EQ(s->content(2)->getScale(), 0.6f);
    // Baseline for both slash checks: equal after switching to the index already shown, greater
    // after real switches.
    const size_t children = s->getChildrenCount();
    s->performSwitch(0);
    EXPECT_EQ(s->getChildrenCount(), children) << "the current index plays no slash";
    // Each step adds 1 modulo 3, so four steps from 0 include the wrap from 2 to 0. With 2 in
    // front, content 0 is the one at opacity 100 and content 1 the one at x -90. No frame runs in
    // between, so these values must be in place when switchContent returns.
    for (int expected : {1, 2, 0, 1}) {
        s->switchContent(1);
        EXPECT_EQ(s->getCurrent(), expected);
        EXPECT_EQ(s->content(expected)->getLocalZOrder(), 1);
        EXPECT_EQ(s->content(expected)->getOpacity(), 255);
        EXPECT_EQ(s->content((expected + 1) % 3)->getOpacity(), 100);
        EXPECT_FLOAT_EQ(s->content((expected + 2) % 3)->getPositionX(), -90.f);
    }
    EXPECT_GT(s->getChildrenCount(), children) << "slashes play on the switcher";

    EXPECT_TRUE(s->isListening());
    int began = 0, ended = 0;
    s->setTouchBeganListener([&](eng::Touch*, eng::Event*, Button::Key k) {
        EXPECT_EQ(k, -1);
        ++began;
        return true;
    });
    s->setTouchEndListener([&](eng::Touch*, eng::Event*, Button::Key) { ++ended; });
    s->setPosition(eng::Vec2(300, 200));
    tapAt(s);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    s->removeFromParent();
    EXPECT_FALSE(s->isListening()) << "off the stage it takes no touches";
}

TEST_F(SpareWidgets, PageTurnerStopsAtBothEnds) {
    PageTurner* p = PageTurner::createContentVer("Gift/close.png", "Gift/item.png", 3, 18.f);
    ASSERT_NE(p, nullptr);
    std::vector<int> told;
    p->pageListener = [&](int page) { told.push_back(page); };
    p->turnPrev();
    EXPECT_EQ(p->getCurrentPage(), 0);
    EXPECT_TRUE(told.empty());
    // Three turns from page 0 of 3 go to 1, to 2 and then stay at 2, so the listener hears only 1
    // and 2. Pages count from 0 while the labels count from 1.
    p->turnPost();
    p->turnPost();
    p->turnPost();
    EXPECT_EQ(p->getCurrentPage(), 2);
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->getMarker()->getPosition(), p->label(2)->getPosition());
    EXPECT_EQ(p->label(0)->getString(), "1");
    EXPECT_GT(p->label(0)->getPositionY(), p->label(2)->getPositionY()) << "page 1 on top";
}

TEST_F(SpareWidgets, SingleFlashBlinksOnceAndRaisesTheArrowAfterTheThirdCopy) {
    SingleFlash* f = SingleFlash::createWithSpriteName("Gift/icon.png", 0.5f);
    ASSERT_NE(f, nullptr);
    // The flash removes itself from the scene when it finishes; this reference keeps it valid for
    // the checks that follow.
    eng::RefPtr<SingleFlash> held(f);
    scene->addChild(f);
    EXPECT_FLOAT_EQ(f->getScale(), 0.5f);
    // The arrow's 2 cancels the parent's 0.5, so it is drawn at its full size.
    EXPECT_FLOAT_EQ(f->getUpArrow()->getScale(), 2.f);
    eng::ClippingNode* clipper = f->getClipper();
    ASSERT_NE(clipper, nullptr);
    EXPECT_FALSE(clipper->isVisible());
    frames(31);  // the first copy lands after 0.5 s
    EXPECT_EQ(f->getDoneCount(), 1);
    // Asked of the flash again, because the clipper pointer taken earlier may no longer be valid
    // once the blink is over.
    EXPECT_EQ(f->getClipper(), nullptr) << "the blink runs once";
    EXPECT_EQ(f->getUpArrow()->getParent(), nullptr);
    frames(10);
    EXPECT_EQ(f->getDoneCount(), 3);
    EXPECT_EQ(f->getUpArrow()->getParent(), f);
    frames(60);
    EXPECT_EQ(f->getParent(), nullptr) << "gone once the arrow has risen";
}

TEST_F(SpareWidgets, SelectedMarkAndFlashButtonBuild) {
    SelectedMark* m = SelectedMark::createWithParam(61, 40);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->top->getPosition(), eng::Vec2(0, 20));
    // Half of the width 61 is expected as -30, not -30.5: the halving drops the fraction. The
    // height 40 gives exactly 20 for the top.
    EXPECT_EQ(m->left->getPosition(), eng::Vec2(-30, 0));
    EXPECT_TRUE(m->bottom->isFlippedY());
    scene->addChild(m);
    EXPECT_EQ(m->right->getNumberOfRunningActions(), 1u);

    FlashButton* b = FlashButton::create("Gift/buy.png", "Gift/item.png", 1.2f);
    ASSERT_NE(b, nullptr);
    scene->addChild(b);
    EXPECT_EQ(b->glow->getNumberOfRunningActions(), 1u);
    // Lets the glow's action get under way, so that stopping it must both end the action and leave
    // the glow fully opaque.
    frames(30);
    b->stopInnerAction();
    EXPECT_EQ(b->glow->getOpacity(), 255);
    EXPECT_EQ(b->glow->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SpareWidgets, BareLayersLoadTheirLayouts) {
    // The layers are never added to a scene, so these references are what keep them alive. The
    // order matters: the cast below relies on index 3 being the VitoryLayer, and index 5 must be
    // the CleanLevelLayer.
    eng::RefPtr<eng::Node> layers[] = {ConsoleLayer::create(), ReviveLayer::create(), FailLayer::create(),
                                       VitoryLayer::create(), LottoLayer::create(), CleanLevelLayer::create(0)};
    // A null layer ends the test here, before the lines below dereference two of them.
    for (auto& l : layers) ASSERT_NE(l.get(), nullptr);
    EXPECT_NE(static_cast<VitoryLayer*>(layers[3].get())->getItemImage(), nullptr);
    EXPECT_TRUE(layers[5]->getChildren().empty()) << "the level-clear layer shows nothing";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace zel::test
