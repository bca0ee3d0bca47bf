// Entering a battle saves what it changed in one commit, made off the frame that built it.
#include <gtest/gtest.h>

#include "data/DataCenter.h"
#include "gui/ResultsFixture.h"

namespace zel::test {
namespace {

class BattleEntrySaveTest : public ResultsFixture {};

TEST_F(BattleEntrySaveTest, BuildingABattleIsOneCommit) {
    runPlainScene();
    DataCenter& dc = DataCenter::instance();
    dc.sync();
    const size_t before = dc.commits();
    GameContext::switchToBattleScene(1, false);
    frames(30);
    ASSERT_NE(GameContext::battleScene, nullptr);
    dc.sync();
    EXPECT_EQ(dc.commits(), before + 1) << "every flush of the battle's building in one transaction";
}

}  // namespace
}  // namespace zel::test
