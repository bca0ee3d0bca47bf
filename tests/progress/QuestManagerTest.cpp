// Daily quests: weighted picks, progress and rewards, colour changes, the launch-time
// restore and the daily replacement of claimed quests.
#include <gtest/gtest.h>

#include "app/DayRule.h"
#include "progress/ProgressFixture.h"

namespace zel::test {
namespace {

class QuestTest : public ProgressFixture {
protected:
    // The manager is filled by hand instead of from the table: two quests for each of nine types,
    // the second opening at story progress 5. The quests must be added and the draw set before
    // initActiveQuestData(), which picks from both.
    void SetUp() override {
        ProgressFixture::SetUp();
        qm().reset();
        for (int type = 1; type <= 9; ++type) {
            add(type * 100 + 1, type, 0, 5);  // the only quest open at story progress 0
            add(type * 100 + 2, type, 5, 10);
        }
        // A draw of 0 takes the first candidate, so each type starts with its x01 quest in colour
        // 1.
        QuestManager::setDraw([](uint64_t) { return uint64_t{0}; });
        qm().initActiveQuestData();
    }
    static QuestManager& qm() { return QuestManager::getInstance(); }
    // record is the story progress a quest needs and obj its target count. The colour weights sum
    // to 100, so a colour draw reads as a percentage.
    static void add(int id, int type, int record, int obj) {
        auto q = std::make_shared<QuestData>();
        q->id = id;
        q->type = type;
        q->record = record;
        q->obj = obj;
        q->rate = 1;
        q->color1 = 70;
        q->color2 = 20;
        q->color3 = 8;
        q->color4 = 2;
        qm().addQuestItem(q);
    }
    // Dereferences without a check, so the type must have an active quest.
    static QuestData& active(int type) { return *qm().activeQuest(type); }
    // The saved record of a type, as text "id/color/curNum/finished/rewarded".
    std::string saved(int type) {
        // Reads the cached document rather than the manager's objects, so a change that was not
        // written back shows up here.
        const auto* doc = dc().getCacheDoc(DataCenter::G_QUEST);
        for (const auto& r : (*doc)["questRecords"].GetArray())
            if (eng::json::getInt(r, "type") == type)
                return std::to_string(eng::json::getInt(r, "id")) + "/" + std::to_string(eng::json::getInt(r, "color")) +
                       "/" + std::to_string(eng::json::getInt(r, "curNum")) + "/" +
                       (eng::json::getBool(r, "isFinished") ? "f" : "-") +
                       (eng::json::getBool(r, "haveGetReward") ? "r" : "-");
        return "none";
    }
};

TEST_F(QuestTest, WeightedPickBoundaries) {
    struct Case {
        std::vector<int> weights;
        uint64_t r;
        int index;
    } cases[] = {
        {{70, 20, 8, 2}, 0, 0},  {{70, 20, 8, 2}, 69, 0}, {{70, 20, 8, 2}, 70, 1}, {{70, 20, 8, 2}, 89, 1},
        {{70, 20, 8, 2}, 90, 2}, {{70, 20, 8, 2}, 97, 2}, {{70, 20, 8, 2}, 98, 3}, {{70, 20, 8, 2}, 99, 3},
        {{0, 5, 0, 5}, 0, 1},    {{0, 5, 0, 5}, 5, 3},    {{0, 0}, 0, 0},          {{}, 0, 0},
        {{-3, 4}, 0, 1},
    };
    // The pick is the first index whose running sum exceeds r. Weights 70, 20, 8, 2 give sums 70,
    // 90, 98, 100, so 69 falls in index 0 and 70 in index 1. A zero weight is passed over, a
    // negative one counts as zero, and index 0 is returned when nothing can be picked.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.weights) + " r=" + std::to_string(c.r));
        EXPECT_EQ(QuestManager::pickIndex(c.weights, c.r), c.index);
    }
}

TEST_F(QuestTest, DrawsUseTheScriptedSourceAndSkipZeroSums) {
    // Two values serve four calls. If a zero sum or an empty list used up a draw, the last call
    // would miss its 70 and not return 1.
    scriptQuestDraws({98, 70});
    EXPECT_EQ(QuestManager::getIndex({70, 20, 8, 2}), 3);
    EXPECT_EQ(QuestManager::getIndex({0, 0, 0, 0}), 0) << "no draw for weights summing to 0";
    EXPECT_EQ(QuestManager::getIndex({}), 0);
    EXPECT_EQ(QuestManager::getIndex({70, 20, 8, 2}), 1);
}

TEST_F(QuestTest, FreshQuestsFollowStoryProgressAndColourWeights) {
    // Per type one quest pick (two open quests at progress 5), then one colour pick.
    std::vector<uint64_t> draws = {1, 75, 0, 99};
    // Nine types with two draws each make 18; the zeros give the types after the second their
    // first quest and colour 1.
    draws.resize(18, 0);
    scriptQuestDraws(draws);
    account().levelProgress = 5;
    qm().initActiveQuestData();
    // Draw 1 picks the second open quest, 102, and 75 falls between 70 and 90, which is colour 2.
    // For type 2, draw 0 keeps 201 and 99 gives colour 4.
    EXPECT_EQ(active(1).id, 102);
    EXPECT_EQ(active(1).color, 2);
    EXPECT_EQ(active(2).id, 201);
    EXPECT_EQ(active(2).color, 4);
    EXPECT_EQ(active(3).color, 1);
    account().levelProgress = 0;
    // The scripted draws are spent by now, so the fallback below must work without one; it logs an
    // error instead.
    add(1001, 10, 3, 1);  // a type whose every quest needs more progress
    EXPECT_EQ(qm().getNextQuestData(10, 0)->id, 1001) << "falls back to the type's first quest";
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(qm().getNextQuestData(42, 0), nullptr);
}

TEST_F(QuestTest, ProgressStopsAtTheTargetAndRewardsOnce) {
    // The second argument adds progress; true as the third asks for the reward instead.
    EXPECT_TRUE(qm().update(2, 3, false));
    EXPECT_FALSE(qm().update(2, 0, true)) << "not finished";
    // 3 + 9 would be 12, but the count stops at the target of 5, which finishes the quest and
    // raises the award marker.
    EXPECT_TRUE(qm().update(2, 9, false));
    EXPECT_EQ(active(2).curNum, 5);
    EXPECT_TRUE(active(2).isFinished);
    EXPECT_EQ(qm().awardCount, 1);
    EXPECT_TRUE(menu.queMarker);
    EXPECT_FALSE(qm().update(2, 1, false)) << "finished";
    EXPECT_EQ(active(2).curNum, 5);
    EXPECT_EQ(saved(2), "201/1/5/f-");

    EXPECT_TRUE(qm().update(2, 0, true));
    EXPECT_EQ(saved(2), "201/1/5/fr");
    EXPECT_EQ(qm().awardCount, 0);
    EXPECT_FALSE(menu.queMarker);
    // The list is exact: taking the reward posts the view update, while the progress steps before
    // it posted nothing.
    EXPECT_EQ(events, std::vector<std::string>{"Update_Quest_View"});
    // A second claim must neither push the award count below 0 nor post another event.
    EXPECT_FALSE(qm().update(2, 0, true)) << "taken already";
    EXPECT_EQ(qm().awardCount, 0);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(QuestTest, ColourChange) {
    struct Case {
        int color, cash, result;
    } cases[] = {{4, 1000, 8}, {2, 4, 3}, {2, 5, 0}};
    // The top colour is refused with 8 however much cash there is; below it the change costs 5, so
    // 4 gives 3. The last row leaves colour 2 and cash 5 for the real change that follows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color * 100 + c.cash);
        active(4).color = c.color;
        account().setCash(c.cash);
        EXPECT_EQ(qm().canChangeColor(4), c.result);
    }
    events.clear();
    EXPECT_EQ(qm().changeColor(4), 0);
    EXPECT_EQ(active(4).color, 3);
    EXPECT_EQ(account().getCash(), 0);
    EXPECT_EQ(saved(4), "401/3/0/--");
    ASSERT_FALSE(events.empty());
    // Only the first and last events are pinned, so others may come between them.
    EXPECT_EQ(events.front(), "Shop_Quest");
    EXPECT_EQ(events.back(), "Update_Money");
}

// The launch-time restore as a table: when (same day, new day, 03:00 after a reset at 02:00)
// by the state of the saved quests (unfinished, unclaimed, claimed).
TEST_F(QuestTest, DailyRolloverAtLaunch) {
    const int64_t noon = kRecordsNow;  // 12:00 UTC
    // The quest day turns at 05:00. At 03:00 it is still yesterday's, and a reset at 02:00 carries
    // the stamp of yesterday's 05:00, so the third row is no new day although the calendar date is
    // the same as noon's.
    const int64_t todayFive = dayrule::dayStart(noon);
    struct When {
        const char* name;
        int64_t now, stamp;
        bool newDay;
    } whens[] = {
        {"same day", noon, todayFive, false},
        {"new day", noon, todayFive - 86400, true},
        {"03:00 after a reset at 02:00", todayFive - 2 * 3600, dayrule::dayStart(todayFive - 3 * 3600), false},
    };
    struct State {
        const char* name;
        bool finished, rewarded;
        int curNum;
    } states[] = {{"unfinished", false, false, 2}, {"unclaimed", true, false, 5}, {"claimed", true, true, 5}};

    for (const auto& w : whens) {
        for (const auto& s : states) {
            SCOPED_TRACE(std::string(w.name) + ", " + s.name);
            // Clock and both documents have to be in place before the restore, which compares the
            // saved stamp with the current day.
            clock.setUnixSeconds(w.now);
            std::string records;
            for (int type = 1; type <= 9; ++type)
                records += std::string(type > 1 ? "," : "") + "{\"type\":" + std::to_string(type) +
                           ",\"id\":" + std::to_string(type * 100 + 1) + ",\"color\":3,\"curNum\":" +
                           std::to_string(s.curNum) + ",\"isFinished\":" + (s.finished ? "true" : "false") +
                           ",\"haveGetReward\":" + (s.rewarded ? "true" : "false") + "}";
            replaceDoc(DataCenter::G_QUEST, "{\"questRecords\":[" + records + "],\"endMark\":0}");
            replaceDoc(DataCenter::G_QUETIME, "{\"time\":" + std::to_string(w.stamp) + "}");

            qm().loadDataBaseInfo();

            // A new day replaces only quests whose reward was taken; unfinished and unclaimed ones
            // keep their colour and count. The replacement is 101 again, the only quest open at
            // progress 0, with colour 1 from the draw of 0.
            const bool replaced = w.newDay && s.rewarded;
            const std::string expect = replaced ? "101/1/0/--"
                                                : "101/3/" + std::to_string(s.curNum) + "/" +
                                                      (s.finished ? "f" : "-") + (s.rewarded ? "r" : "-");
            EXPECT_EQ(saved(1), expect);
            EXPECT_EQ(active(1).color, replaced ? 1 : 3);
            EXPECT_EQ(active(1).curNum, replaced ? 0 : s.curNum);
            // All nine types share the state under test, so finished but unclaimed quests give
            // nine awards.
            EXPECT_EQ(qm().awardCount, s.finished && !s.rewarded ? 9 : 0);
            // The stamp moves to the start of the current day only when a new day was found.
            EXPECT_EQ(stored(DataCenter::G_QUETIME, "time"),
                      static_cast<int>(w.newDay ? dayrule::dayStart(w.now) : w.stamp));
        }
    }
}

TEST_F(QuestTest, RestoreSkipsUnknownTypesAndIdsAndClampsColours) {
    replaceDoc(DataCenter::G_QUEST, R"({"questRecords":[
        {"type":12,"id":101,"color":2,"curNum":1,"isFinished":false,"haveGetReward":false},
        {"type":1,"id":777,"color":2,"curNum":1,"isFinished":false,"haveGetReward":false},
        {"type":2,"id":202,"color":9,"curNum":4,"isFinished":false,"haveGetReward":false},
        {"type":3,"id":301,"color":0,"curNum":1,"isFinished":false,"haveGetReward":false}],"endMark":0})");
    // Stamped with the current day so that the daily replacement cannot hide what the restore did.
    replaceDoc(DataCenter::G_QUETIME, "{\"time\":" + std::to_string(dayrule::dayStart(kRecordsNow)) + "}");
    qm().loadDataBaseInfo();
    EXPECT_EQ(active(1).id, 101) << "a quest the table lacks leaves the fresh one";
    EXPECT_EQ(saved(1), "101/1/0/--");
    EXPECT_EQ(active(2).id, 202);
    // Colours are clamped to 1 to 4: the saved 9 becomes 4 and the 0 becomes 1, while the rest of
    // the record is kept.
    EXPECT_EQ(active(2).color, 4);
    EXPECT_EQ(active(3).color, 1);
    // One error for each record: the unknown type, the unknown id and the two colours.
    EXPECT_EQ(errors.size(), 4u);
}

}  // namespace
}  // namespace zel::test
