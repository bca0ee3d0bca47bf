// The cut-scene panel: an entry types only once its portraits are placed, a tap completes the
// line, the next closes the entry through the line-end callback, and taps at other times do
// nothing.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "app/VisibleRect.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "gui/Button.h"
#include "plot/CutScenePanel.h"
#include "plot/ScrollDailog.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"

namespace zel::test {
namespace {

using CutScenePanelView = ShellFixture;

// Takes two entries through the full cycle on one panel: ignored tap, typing, a tap that
// completes, a tap that closes, rest. The second round shows that the panel returns to a state
// from which it can start again. The stage reads 0 while a line types and -3 at rest.
TEST_F(CutScenePanelView, TapsCompleteTheLineThenCloseTheEntry) {
    eng::Scene* scene = runPlainScene();
    CutScenePanel* panel = CutScenePanel::create();
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    int closed = 0;
    panel->setCloseCallback([&] { ++closed; });
    CutSceneData first, second;
    first.charName.assign("hero");
    first.position = 0;
    // The text must still be typing after the three frames below. Had it finished by then, the
    // first tap would not be the one that completes the line.
    first.lines.assign("A line long enough to take a while to type out on the panel.");
    second.charName.assign("hero");
    second.position = 0;
    second.lines.assign("Again.");

    for (const CutSceneData* entry : {&first, &second}) {
        panel->updateCutSceneView(entry);
        panel->onSkipClick();  // the portraits are not placed yet: nothing
        // The early tap must not be remembered either: the typing checks below would fail if it
        // had already completed the line.
        EXPECT_NE(panel->getViewStage(), 1);
        frames(3);
        ASSERT_EQ(panel->getViewStage(), 0);
        ASSERT_TRUE(panel->getTalkContent()->isRunning());
        panel->onSkipClick();  // the whole line at once
        EXPECT_FALSE(panel->getTalkContent()->isRunning());
        // These frames give a wrongly triggered close time to show. The counter must still hold
        // the value from before this entry, 0 in the first round and 1 in the second.
        frames(2);
        EXPECT_EQ(closed, entry == &first ? 0 : 1);
        panel->onSkipClick();  // closes the entry
        frames(1);
        EXPECT_EQ(closed, entry == &first ? 1 : 2);
        EXPECT_EQ(panel->getViewStage(), -3);
        // A tap at rest must not call the callback again, or one entry would be counted as two.
        panel->onSkipClick();  // at rest: nothing
        frames(1);
        EXPECT_EQ(closed, entry == &first ? 1 : 2);
    }
}

// The "Tap to continue" hint stands beside the skip arrow: the two do not overlap.
TEST_F(CutScenePanelView, TheTapHintLeavesTheSkipArrowClear) {
    eng::Scene* scene = runPlainScene();
    // The atlas and the fonts are loaded before the panel is created, so that its arrow and its
    // label have a picture and glyphs to be measured by.
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Battle0.plist"));
    ResourceManager::instance().loadFontData();
    CutScenePanel* panel = CutScenePanel::create();
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    const eng::Label* hint = nullptr;
    const Button* arrow = nullptr;
    for (eng::Node* holder : panel->getChildren()) {
        // The panel offers no getter for these two, so they are found by structure: a child
        // holding exactly two nodes, one a Label and one a Button. Giving that holder a third
        // child makes the asserts below fail even if the layout is fine.
        if (holder->getChildrenCount() != 2) continue;
        for (eng::Node* n : holder->getChildren()) {
            if (auto* l = dynamic_cast<eng::Label*>(n)) hint = l;
            if (auto* b = dynamic_cast<Button*>(n)) arrow = b;
        }
    }
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(hint, nullptr);  // the arrow's sibling
    const eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Battle/arrow.png");
    ASSERT_NE(frame, nullptr);
    const eng::Size a = frame->getOriginalSize();
    // The box is built from the size of the arrow's picture, centred on the button's position.
    // Hint and arrow share a parent, so their coordinates can be compared directly.
    const eng::Rect arrowBox(arrow->getPositionX() - a.width / 2, arrow->getPositionY() - a.height / 2, a.width, a.height);
    const eng::Rect hintBox = hint->getBoundingBox();
    // An empty label would pass the overlap check without showing anything.
    EXPECT_GT(hintBox.size.width, 0.f);
    EXPECT_FALSE(hintBox.intersectsRect(arrowBox))
        << "hint x " << hintBox.origin.x << " to " << hintBox.origin.x + hintBox.size.width << ", arrow to "
        << arrowBox.origin.x + arrowBox.size.width;
}

TEST_F(CutScenePanelView, SpeakersSlideInAndOutAndTheOneWhoSpeaksIsLit) {
    eng::Scene* scene = runPlainScene();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Plot0.plist", "Plot0.png");
    CutScenePanel* panel = CutScenePanel::create();
    scene->addChild(panel);
    const eng::Size vis = VisibleRect::getVisibleRect().size;
    const eng::Color3B lit(255, 255, 255), dimmed(128, 128, 128);
    // Where a portrait of width w stands once placed, and where it enters from.
    auto placed = [&](eng::Sprite* p, bool left) {
        // The origin is the middle of the visible area, and a sprite's position is its centre, so
        // half the portrait's width brings its edge to the screen's edge. With an area 960 wide
        // and a portrait 200 wide, x is -380 on the left and 380 on the right.
        const eng::Size s = p->getContentSize();
        return eng::Vec2(left ? -vis.width / 2 + s.width / 2 : vis.width / 2 - s.width / 2, -vis.height / 2 + s.height / 2);
    };
    // The rows run in order on one panel, and each starts from the portraits the previous one
    // left. Moving or removing a row changes what the later ones should expect.
    struct Step {
        const char* speaker;
        int position;        // 0 left, else right
        bool leftSlides;     // the left portrait enters anew with this entry
        bool rightSlides;    // the right one (after the old one left)
        bool leftLit;        // tint once placed; no portrait on a side is not checked
        bool rightLit;
        const char* note;
    } const steps[] = {
        {"hero", 0, true, false, true, false, "the first speaker slides in on the left; the right stays empty"},
        {"girl", 1, false, true, false, true, "a first speaker on the right slides in flipped; the left dims"},
        {"hero", 0, false, false, true, false, "the same left speaker stays in place, lit; the right dims"},
        {"boss1", 1, false, true, false, true, "a new right speaker: the old one slides out, the new one in"},
        {"nobody", 0, true, false, true, false, "an unknown speaker: language text 0, no portrait"},
    };
    CutSceneData entries[5];
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(steps[i].note);
        const Step& st = steps[i];
        CutSceneData& e = entries[i];
        e.charName.assign(st.speaker);
        e.position = st.position;
        e.lines.assign("A line.");
        eng::RefPtr<eng::Sprite> oldRight(panel->getRightPortrait());  // held: a leaving one is removed
        eng::RefPtr<eng::Sprite> oldLeft(panel->getLeftPortrait());
        // Taken before the update, so that a speaker who stays can be shown not to have moved at
        // all.
        const eng::Vec2 leftBefore = oldLeft ? oldLeft->getPosition() : eng::Vec2();
        panel->updateCutSceneView(&e);
        EXPECT_EQ(panel->getNameLabel()->getString(), getCharName(st.speaker));
        // Only "boss1" gets here, replacing "girl"; for "girl" herself the right side was still
        // empty. The leaving portrait moves outwards, so its x grows past its place.
        if (st.rightSlides && oldRight) {
            EXPECT_EQ(panel->getRightPortrait(), nullptr) << "the old right speaker leaves first";
            frames(6);  // 0.1 s: half way out
            EXPECT_GT(oldRight->getPositionX(), placed(oldRight.get(), false).x);
        }
        frames(2);
        if (st.leftSlides && panel->getLeftPortrait()) {
            EXPECT_LT(panel->getLeftPortrait()->getPositionX(), placed(panel->getLeftPortrait(), true).x);
            EXPECT_NE(panel->getViewStage(), 0) << "the text waits for the slide";
        }
        // For "girl" this catches the slide midway. For "boss1" only 8 frames have passed of the
        // roughly 12 the old portrait needs to leave, so there may be no new one yet, and the null
        // check allows for that.
        if (st.rightSlides && panel->getRightPortrait()) {
            EXPECT_TRUE(panel->getRightPortrait()->isFlippedX());
            EXPECT_GT(panel->getRightPortrait()->getPositionX(), placed(panel->getRightPortrait(), false).x);
            EXPECT_NE(panel->getViewStage(), 0);
        }
        // Comparing the pointers makes sure that this is the same sprite and not a new one put in
        // the same place.
        if (!st.leftSlides && oldLeft && panel->getLeftPortrait() == oldLeft.get()) {
            EXPECT_EQ(oldLeft->getPosition(), leftBefore) << "no slide for the same speaker";
        }
        // Half a second covers the old portrait leaving and the new one entering, so positions can
        // now be compared exactly.
        frames(30);
        ASSERT_EQ(panel->getViewStage(), 0) << "typing";
        if (eng::Sprite* l = panel->getLeftPortrait()) {
            EXPECT_EQ(l->getPosition(), placed(l, true));
            EXPECT_EQ(l->getColor(), st.leftLit ? lit : dimmed);
        }
        if (eng::Sprite* r = panel->getRightPortrait()) {
            EXPECT_EQ(r->getPosition(), placed(r, false));
            EXPECT_EQ(r->getColor(), st.rightLit ? lit : dimmed);
        }
        if (st.rightSlides && oldRight) {
            EXPECT_EQ(oldRight->getParent(), nullptr);
        }
        // The first tap completes the line and the second closes the entry. The panel has to be
        // back at rest before the next row is given to it.
        panel->onSkipClick();
        panel->onSkipClick();
        frames(2);
        ASSERT_EQ(panel->getViewStage(), -3);
    }
    // The last row replaced "hero" with a speaker who has no picture, so the old portrait must be
    // gone and not left standing under another name.
    EXPECT_EQ(panel->getLeftPortrait(), nullptr) << "nobody has no portrait";
    EXPECT_EQ(panel->getNameLabel()->getString(), ResourceManager::instance().getLangData(0));
}

}  // namespace
}  // namespace zel::test
