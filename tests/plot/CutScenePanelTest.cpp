// The cut-scene panel: an entry types only once its portraits are placed, a tap completes the
// line, the next closes the entry through the line-end callback, and taps at other times do
// nothing.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "plot/CutScenePanel.h"
#include "plot/ScrollDailog.h"
#include "resource/LevelTables.h"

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

}  // namespace
}  // namespace zel::test
