// The cut-scene panel: an entry types only once its portraits are placed, a tap completes the
// line, the next closes the entry through the line-end callback, and taps at other times do
// nothing.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "engine/media/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "gui/Button.h"
#include "plot/CutScenePanel.h"
#include "plot/ScrollDailog.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"

namespace zel::test {
namespace {

using CutScenePanelView = ShellFixture;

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
    first.lines.assign("A line long enough to take a while to type out on the panel.");
    second.charName.assign("hero");
    second.position = 0;
    second.lines.assign("Again.");

    for (const CutSceneData* entry : {&first, &second}) {
        panel->updateCutSceneView(entry);
        panel->onSkipClick();  // the portraits are not placed yet: nothing
        EXPECT_NE(panel->getViewStage(), 1);
        frames(3);
        ASSERT_EQ(panel->getViewStage(), 0);
        ASSERT_TRUE(panel->getTalkContent()->isRunning());
        panel->onSkipClick();  // the whole line at once
        EXPECT_FALSE(panel->getTalkContent()->isRunning());
        frames(2);
        EXPECT_EQ(closed, entry == &first ? 0 : 1);
        panel->onSkipClick();  // closes the entry
        frames(1);
        EXPECT_EQ(closed, entry == &first ? 1 : 2);
        EXPECT_EQ(panel->getViewStage(), -3);
        panel->onSkipClick();  // at rest: nothing
        frames(1);
        EXPECT_EQ(closed, entry == &first ? 1 : 2);
    }
}

// The "Tap to continue" hint stands beside the skip arrow: the two do not overlap.
TEST_F(CutScenePanelView, TheTapHintLeavesTheSkipArrowClear) {
    eng::Scene* scene = runPlainScene();
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Battle0.plist"));
    ResourceManager::instance().loadFontData();
    CutScenePanel* panel = CutScenePanel::create();
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    const eng::Label* hint = nullptr;
    const Button* arrow = nullptr;
    for (eng::Node* holder : panel->getChildren()) {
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
    const eng::Rect arrowBox(arrow->getPositionX() - a.width / 2, arrow->getPositionY() - a.height / 2, a.width, a.height);
    const eng::Rect hintBox = hint->getBoundingBox();
    EXPECT_GT(hintBox.size.width, 0.f);
    EXPECT_FALSE(hintBox.intersectsRect(arrowBox))
        << "hint x " << hintBox.origin.x << " to " << hintBox.origin.x + hintBox.size.width << ", arrow to "
        << arrowBox.origin.x + arrowBox.size.width;
}

}  // namespace
}  // namespace zel::test
