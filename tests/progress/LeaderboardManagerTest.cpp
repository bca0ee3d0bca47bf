// The local leaderboard: no battle under way by default, the score formula, the board with
// the player's line, and the entry fee of a board.
#include <gtest/gtest.h>

#include "progress/LeaderboardManager.h"
#include "progress/ProgressFixture.h"
#include "resource/MetaData.h"

namespace zel::test {
namespace {

// Loads the rank tables that scoring and the board read. The manager is one shared instance and a
// test may set currentRankId by hand, so it is reset both before and after.
class LeaderboardTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ResourceManager::instance().loadRankData();
        ResourceManager::instance().loadFakeRankData();
        lb().reset();
    }
    void TearDown() override {
        lb().reset();
        ProgressFixture::TearDown();
    }
    static LeaderboardManager& lb() { return LeaderboardManager::instance(); }
};

TEST_F(LeaderboardTest, NoBattleUnderWayScoresNothing) {
    EXPECT_EQ(lb().currentRankId, -1);
    EXPECT_EQ(lb().calScore({100, 10, 50}), 0);
    EXPECT_EQ(lb().getSelfRank(0), -1);
}

TEST_F(LeaderboardTest, ScoreFromHpTimeAndCombo) {
    // Board ids count from 1 and score slots from 0, so a result on id 1 lands in slot 0. No HP,
    // 180 s and no combo leave the bare base of 1000; a combo of 5000 counts as 999 and adds 999 *
    // 5 / 10 = 499.
    lb().currentRankId = 1;  // base 1000, baseParam 5, blood 3, time 4, tuner 10
    EXPECT_EQ(lb().calScore({50, 90, 20}), 1185);
    EXPECT_EQ(lb().getSelfScore(0), 1185);
    EXPECT_EQ(lb().calScore({0, 400, 5000}), 1499) << "time past 180 s and combo over 999 are capped";
    EXPECT_EQ(lb().getSelfScore(0), 1499);
    EXPECT_EQ(lb().calScore({0, 180, 0}), 1000);
    EXPECT_EQ(lb().getSelfScore(0), 1499) << "only a better score is kept";
    lb().endBattle();
    EXPECT_EQ(lb().currentRankId, -1);
}

TEST_F(LeaderboardTest, TheBoardPlacesThePlayerByScore) {
    lb().init();
    ASSERT_EQ(lb().fakeRanks.size(), 50u);
    std::vector<const FakeRankData*> list;
    int position = -1;
    lb().setSelfScore(0, 50000);
    lb().genCurrRankVec(0, list, position);
    ASSERT_EQ(list.size(), 50u);
    // Positions count from 1, so place 10 is list[9]. The list stays at 50 lines with the player
    // on it.
    EXPECT_EQ(position, 10);
    EXPECT_EQ(list[9], lb().selfEntry.get());
    EXPECT_EQ(lb().thresholdScore, 6100);

    lb().setSelfScore(0, 0);
    // Cleared by hand so that the 10 found above cannot pass for this call's result.
    position = -1;
    lb().genCurrRankVec(0, list, position);
    EXPECT_EQ(position, -1) << "a score of 0 ranks below every line";
    EXPECT_EQ(lb().thresholdScore, 5000);
}

TEST_F(LeaderboardTest, ABoardNeedsTheBaseOfTheOneBefore) {
    lb().startBattle(2);  // row 1 asks for a best score of 1000
    EXPECT_EQ(lb().currentRankId, -1);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(90)});
}

}  // namespace
}  // namespace zel::test
