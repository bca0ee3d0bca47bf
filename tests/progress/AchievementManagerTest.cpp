// Staged achievements: progress, the popup and the award count, taking rewards, the arena's
// inverted ranks and the restore of saved records.
#include <gtest/gtest.h>

#include "progress/ProgressFixture.h"

namespace zel::test {
namespace {

// Works on a small achievement table of its own, so that the targets in the tests are fixed. Type
// 2 climbs through 10, 50 and 100, type 8 is the arena with falling targets, and the rest share
// 10, 20 and 30.
class AchievementTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // Empties the manager, a singleton that would otherwise carry progress and the award count
        // from one test to the next.
        mgr().reset();
        add(2, "10|50|100", 100, 3);
        add(8, "1000|500|100", 2000, 3);
        for (int id : {1, 3, 4, 7}) add(id, "10|20|30", 50, 3);
    }
    static AchievementManager& mgr() { return AchievementManager::instance(); }
    // The strings hold one value per stage, split by "|". The rewards differ in each stage, so a
    // test can tell from curGold which stage is current: 2 means the second.
    static void add(int id, const char* targets, int maxObj, int stages) {
        auto a = std::make_shared<Achievement>();
        a->type = id;
        a->desc.assign("desc" + std::to_string(id));
        a->obj.assign(targets);
        a->gold.assign("1|2|3");
        a->cash.assign("4|5|6");
        a->exps.assign("7|8|9");
        a->maxObj = maxObj;
        a->values = stages;
        mgr().addAchievementItem(a);
    }
    // Dereferences without a check, so it may be used only with the ids added in SetUp.
    static Achievement& ach(int id) { return *mgr().getAchievement(id); }
    static std::vector<int> bannerTargets() {
        std::vector<int> v;
        // The value of a banner is the target that was reached, so the list shows which stages
        // popped up and in what order.
        for (const auto& b : ActionCaster::instance().getBanners()) v.push_back(b.value);
        return v;
    }
    // Reads the stored record rather than the object in memory; -1 means that no record exists for
    // the id.
    int savedNum(int id) {
        const auto* doc = dc().getCacheDoc(DataCenter::G_ACHIEVE);
        for (const auto& r : (*doc)["achieveRecords"].GetArray())
            if (eng::json::getInt(r, "typeId") == id) return eng::json::getInt(r, "curNum");
        return -1;
    }
};

TEST_F(AchievementTest, StagesWithPopupCountAndMarker) {
    mgr().onMobKill(12);
    EXPECT_EQ(ach(2).curNum, 12u);
    EXPECT_TRUE(ach(2).isFinished);
    EXPECT_EQ(mgr().awardCount, 1);
    EXPECT_TRUE(menu.achMarker);
    EXPECT_EQ(bannerTargets(), std::vector<int>{10});
    EXPECT_EQ(savedNum(2), 12);

    // 17 is still past the first target of 10, but that stage is already finished, so it is
    // neither announced nor counted again.
    mgr().onMobKill(5);
    EXPECT_EQ(ach(2).curNum, 17u);
    EXPECT_EQ(bannerTargets(), std::vector<int>{10}) << "no second popup";
    EXPECT_EQ(mgr().awardCount, 1);

    // With true as the last argument update() takes the waiting reward and moves to the next
    // stage. Progress 17 is below the new target of 50, so the finished flag, the count and the
    // marker all go back.
    EXPECT_TRUE(mgr().update(2, 0, true));
    EXPECT_EQ(ach(2).achIndex, 2u);
    EXPECT_EQ(ach(2).curObj, 50u);
    EXPECT_EQ(ach(2).curGold, 2);
    EXPECT_FALSE(ach(2).isFinished);
    EXPECT_EQ(mgr().awardCount, 0);
    EXPECT_FALSE(menu.achMarker);
    EXPECT_EQ(events, std::vector<std::string>{"Update_Ach_View"});
}

TEST_F(AchievementTest, RewardsCannotBeTakenTwiceOrEarly) {
    EXPECT_FALSE(mgr().update(2, 0, true)) << "stage 1 not reached";
    EXPECT_EQ(ach(2).achIndex, 1u);
    mgr().onMobKill(12);
    EXPECT_TRUE(mgr().update(2, 0, true));
    // The refusal must also leave the stage, the count and the events alone; a second event would
    // make the list update for nothing.
    EXPECT_FALSE(mgr().update(2, 0, true)) << "stage 2 not reached yet";
    EXPECT_EQ(ach(2).achIndex, 2u);
    EXPECT_EQ(mgr().awardCount, 0) << "never below 0";
    EXPECT_EQ(events, std::vector<std::string>{"Update_Ach_View"});
}

TEST_F(AchievementTest, ARewardOverTheNextTargetFinishesTheNextStageAtOnce) {
    mgr().onMobKill(60);
    // The count goes from 1 to 0 for the reward taken and back to 1, because 60 already covers the
    // second target of 50.
    EXPECT_TRUE(mgr().update(2, 0, true));
    EXPECT_EQ(ach(2).achIndex, 2u);
    EXPECT_TRUE(ach(2).isFinished);
    EXPECT_EQ(bannerTargets(), (std::vector<int>{10, 50}));
    EXPECT_EQ(mgr().awardCount, 1) << "the next reward waits at once";
}

TEST_F(AchievementTest, TheLastStageClosesTheAchievement) {
    // Progress stops at maxObj, which equals the last target, so the final stage can still be
    // reached exactly.
    mgr().onMobKill(500);  // capped at 100
    EXPECT_EQ(ach(2).curNum, 100u);
    EXPECT_TRUE(mgr().update(2, 0, true));  // stage 2 at once
    EXPECT_TRUE(mgr().update(2, 0, true));  // stage 3 at once
    ASSERT_EQ(ach(2).achIndex, 3u);
    EXPECT_TRUE(ach(2).isFinished);
    // Taken before more kills arrive, to show that a finished last stage adds no popup and no
    // further award.
    const int count = mgr().awardCount;
    const size_t banners = ActionCaster::instance().getBanners().size();
    mgr().onMobKill(5);
    EXPECT_EQ(ach(2).curNum, 100u);
    EXPECT_EQ(ActionCaster::instance().getBanners().size(), banners);
    EXPECT_EQ(mgr().awardCount, count);

    EXPECT_TRUE(mgr().update(2, 0, true));
    // After the last reward there is no stage to move to. This flag closes the achievement
    // instead, both for taking rewards and for adding progress.
    EXPECT_TRUE(ach(2).haveGetReward);
    EXPECT_EQ(mgr().awardCount, 0);
    EXPECT_FALSE(mgr().update(2, 0, true)) << "closed";
    EXPECT_FALSE(mgr().update(2, 7, false)) << "closed";
}

TEST_F(AchievementTest, RaisesOnlyUpwards) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // manager through the static mgr().
        void (*call)();
        int id;
        unsigned before, after;
    } cases[] = {
        {"level below the value", [] { mgr().onLevelReach(5); }, 3, 7, 7},
        {"level above", [] { mgr().onLevelReach(9); }, 3, 7, 9},
        {"story level beyond 50", [] { mgr().onCarBonWin(51); }, 1, 0, 0},
        {"story level 50", [] { mgr().onCarBonWin(50); }, 1, 0, 50},
        {"refine level halves", [] { mgr().onEquipRefine(7); }, 7, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, so that the starting value comes without popups, events or saving.
        ach(c.id).curNum = c.before;
        c.call();
        EXPECT_EQ(ach(c.id).curNum, c.after);
    }
}

TEST_F(AchievementTest, LevelAndPowerPostTheReSortWhenReached) {
    // 4 is below the first target of 10 and posts nothing; 10 meets it exactly, and that is
    // enough.
    mgr().onLevelReach(4);
    EXPECT_TRUE(events.empty());
    mgr().onLevelReach(10);
    mgr().onPowerReach(11);
    EXPECT_EQ(events, (std::vector<std::string>{"Update_Ach_Pre", "Update_Ach_Pre"}));
}

// A smaller rank is better, so progress falls toward the target. A stored 0 cannot be compared as
// a rank and is replaced by the worst value, 2000, before the first result.
TEST_F(AchievementTest, ArenaRanksCountDownwards) {
    struct Step {
        int rank;
        unsigned curNum;
        bool finished;
        int awardCount;
    } steps[] = {
        {1500, 1500, false, 0},  // 0 counts as 2000 first
        {900, 900, true, 1},     // target 1000 reached: counted, no popup
        {1200, 900, true, 1},    // a worse rank changes nothing
        {800, 800, true, 1},     // no second count
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.rank);
        // Compared after each call, since a result that changes nothing, such as 1200 after 900,
        // is written as well.
        const size_t writes = dc().store().writeCount();
        EXPECT_TRUE(mgr().onArenaWin(s.rank, false));
        EXPECT_EQ(ach(8).curNum, s.curNum);
        EXPECT_EQ(ach(8).isFinished, s.finished);
        EXPECT_EQ(mgr().awardCount, s.awardCount);
        EXPECT_GT(dc().store().writeCount(), writes) << "flushed";
    }
    EXPECT_TRUE(menu.achMarker);
    EXPECT_TRUE(ActionCaster::instance().getBanners().empty());
    EXPECT_TRUE(events.empty());

    // Stage 2 (target 500) is not reached by 800; the list's row id is ignored.
    EXPECT_TRUE(mgr().onArenaWin(8, true));
    EXPECT_EQ(ach(8).achIndex, 2u);
    // Taken as a rank, 8 would beat the target of 500 and finish this stage. The stored best rank,
    // 800, is what gets compared.
    EXPECT_FALSE(ach(8).isFinished);
    EXPECT_EQ(mgr().awardCount, 0);
    EXPECT_EQ(events, std::vector<std::string>{"Update_Ach_View"});
    EXPECT_FALSE(mgr().onArenaWin(8, true)) << "nothing waits";
}

TEST_F(AchievementTest, RestoreSkipsUnknownIdsAndClampsTheStage) {
    replaceDoc(DataCenter::G_ACHIEVE, R"({"achieveRecords":[
        {"typeId":2,"curNum":60,"achIndex":2,"isFinished":true,"haveGetReward":false},
        {"typeId":99,"curNum":5,"achIndex":1,"isFinished":true,"haveGetReward":false},
        {"typeId":3,"curNum":4,"achIndex":0,"isFinished":1,"haveGetReward":false},
        {"typeId":4,"curNum":30,"achIndex":9,"isFinished":true,"haveGetReward":true}],"endMark":0})");
    // Only type 2 waits for a reward. Type 3 has the number 1 instead of true, type 4 has already
    // taken its reward, and type 99 is not in the table.
    mgr().loadDataBaseInfo();
    EXPECT_EQ(mgr().awardCount, 1) << "only the literal true counts";
    EXPECT_EQ(ach(2).curNum, 60u);
    EXPECT_EQ(ach(2).curObj, 50u);
    // Stages run from 1 to the number of stages: the saved 0 becomes 1, and the saved 9 becomes 3
    // with the target of that stage. Each correction leaves an error line.
    EXPECT_EQ(ach(3).achIndex, 1u);
    EXPECT_FALSE(ach(3).isFinished);
    EXPECT_EQ(ach(4).achIndex, 3u);
    EXPECT_EQ(ach(4).curObj, 30u);
    EXPECT_EQ(errors.size(), 3u) << "unknown id, stage 0, stage 9";
}

}  // namespace
}  // namespace zel::test
