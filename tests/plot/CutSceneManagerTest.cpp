// The cut-scene stepper: entries in "linesId" order with a gap stepped over, the first one on a
// fresh overlay, an id missing from the table ending at once, and the ending's cooldown switch
// given back when the battle goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "plot/CutSceneManager.h"
#include "plot/PlotFixture.h"
#include "resource/TuningGlobals.h"

namespace zel::test {
namespace {

using CutScene = PlotFixture;

// Steps the stepper until it ends or n updates passed; each shown entry is closed at once.
struct Shown {
    std::vector<int> ids;
    bool ended = false;
};

Shown runThrough(CutSceneManager& m, int n) {
    Shown out;
    for (int i = 0; i < n && !out.ended; ++i) {
        out.ended = m.update(0.1f);
        if (m.waiting) {
            out.ids.push_back(m.linesIndex);
            m.nextStep();
        }
    }
    return out;
}

TEST_F(CutScene, AGapInTheNumberingStepsToTheNextEntryAndReachesTheEnd) {
    CutSceneManager m;
    m.init(11, 0, "");
    const Shown s = runThrough(m, 20);
    EXPECT_TRUE(s.ended);
    EXPECT_EQ(s.ids, (std::vector<int>{1, 2, 5}));
    EXPECT_FALSE(m.playing);
    EXPECT_EQ(errorsWith("cut scene 11 has no entry 3"), 1u);
}

TEST_F(CutScene, AnIdMissingFromTheTableEndsAtOnce) {
    CutSceneManager m;
    m.init(999, 0, "");
    EXPECT_EQ(errorsWith("no cut scene 999"), 1u);
    EXPECT_TRUE(m.update(0.016f));
    EXPECT_FALSE(m.playing);
}

TEST_F(CutScene, TheStepperActsAtMostEveryTenthOfASecond) {
    CutSceneManager m;
    m.init(11, 0, "");
    EXPECT_FALSE(m.update(0.05f));
    EXPECT_FALSE(m.waiting);
    EXPECT_FALSE(m.update(0.06f));
    EXPECT_TRUE(m.waiting);
    EXPECT_EQ(m.linesIndex, 1);
}

// While a story plays its talk box is up: no entry shows until the story ends.
TEST_F(CutScene, AnEntryWaitsForTheStoryToEnd) {
    CutSceneManager m;
    m.init(11, 0, "");
    GameContext::isPloting = true;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(m.update(0.1f));
    EXPECT_FALSE(m.waiting);
    GameContext::isPloting = false;
    EXPECT_FALSE(m.update(0.1f));
    EXPECT_TRUE(m.waiting);
    EXPECT_EQ(m.linesIndex, 1);
}

TEST_F(CutScene, TheEndingsCooldownSwitchIsGivenBackWithTheBattle) {
    const int before = option::disableCD;
    option::disableCD = 0;
    CutSceneManager m;
    m.init(CutSceneManager::ENDING_ID, 0, "");
    const Shown s = runThrough(m, 10);
    EXPECT_TRUE(s.ended);
    EXPECT_EQ(option::disableCD, 1);
    GameContext::gameScene = nullptr;
    game.reset();  // the battle's teardown
    EXPECT_EQ(option::disableCD, 0);
    option::disableCD = before;
}

}  // namespace
}  // namespace zel::test
