// Level tables: spawn, reactor and portal lines, waves, combos, descriptions, tips, gifts
// and the endless groups.
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "resource/LevelTables.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

TEST(SpawnLine, Cases) {
    struct Case {
        const char* line;
        bool ok;
        SpawnMob want;
    } cases[] = {
        {"1001,3,1,500", true, {1001, 3, 1, 500.0f, 0, 0}},
        {"1001,3,1,500,1,2000", true, {1001, 3, 1, 500.0f, 1, 2000}},
        {"1001,3,1,500,1", true, {1001, 3, 1, 500.0f, 1, 0}},
        {"1001,3,1,500,1,2000,9", true, {1001, 3, 1, 500.0f, 0, 0}},
        {"7,0,2,12.5", true, {7, 0, 2, 12.5f, 0, 0}},
        {"1001,3,1", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        auto m = parseMob(c.line);
        ASSERT_EQ(m != nullptr, c.ok) << c.line;
        if (!m) continue;
        EXPECT_EQ(m->mobId, c.want.mobId) << c.line;
        EXPECT_EQ(m->spawnIndex, c.want.spawnIndex) << c.line;
        EXPECT_EQ(m->spawnMode, c.want.spawnMode) << c.line;
        EXPECT_EQ(m->delayMs, c.want.delayMs) << c.line;
        EXPECT_EQ(m->facing, c.want.facing) << c.line;
        EXPECT_EQ(m->aiFireTime, c.want.aiFireTime) << c.line;
    }
}

using LevelTables = ResourceFixture;

TEST_F(LevelTables, ScenesWithWavesReactorsAndPortals) {
    auto& rm = use("levels");
    rm.loadLevelData();
    const LevelData* level = rm.getLevelData(7);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(rm.getLevelData(8), nullptr);
    ASSERT_EQ(level->scenes.size(), 2u);  // the array and text rows are skipped
    const SceneData& s1 = *level->scenes.at(1);
    EXPECT_STREQ(s1.map, "m7a");
    EXPECT_EQ(s1.sp.get(), nullptr);
    EXPECT_EQ(s1.cutScene0, 11);
    EXPECT_EQ(s1.chaseType, 2);
    // "mobs": three good lines (no "\r" left), the two-piece line skipped
    ASSERT_EQ(s1.mobs.size(), 3u);
    EXPECT_EQ(s1.mobs[1]->aiFireTime, 2000);
    EXPECT_EQ(s1.mobs[2]->delayMs, 250.5f);
    EXPECT_EQ(s1.mobs[2]->facing, 1);
    EXPECT_TRUE(loggedAbout("fewer than four"));
    // waves 0 and 1 only: "mobs2" is missing, so "mobs3" is not read
    ASSERT_EQ(s1.waves.size(), 2u);
    EXPECT_EQ(s1.waves[0].size(), 3u);
    EXPECT_NE(s1.waves[0][0].get(), s1.mobs[0].get());  // a separate set of records
    EXPECT_EQ(s1.waves[1][0]->mobId, 2001);
    // reactors: "3001,2" skipped; four pieces give a param; five pieces give none
    ASSERT_EQ(s1.reactors.size(), 3u);
    EXPECT_EQ(s1.reactors[0]->name, "box");
    EXPECT_EQ(s1.reactors[0]->param, 0);
    EXPECT_EQ(s1.reactors[1]->param, 7);
    EXPECT_EQ(s1.reactors[2]->param, 0);
    // portals: "gate" has a target of one piece, portal 2 has no name
    ASSERT_EQ(s1.portals.size(), 1u);
    EXPECT_EQ(s1.portals[0]->name, "door");
    EXPECT_EQ(s1.portals[0]->targetScene, 2);
    EXPECT_EQ(s1.portals[0]->targetPort, "entry");
    EXPECT_TRUE(loggedAbout("gate"));

    const SceneData& s2 = *level->scenes.at(2);
    EXPECT_TRUE(isFinalScene(s2));
    EXPECT_EQ(s2.gold, 0);  // a text in an int field counts as absent
    EXPECT_TRUE(s2.waves.empty());  // no "mobs": no waves even with "mobs1"
    EXPECT_TRUE(s2.mobs.empty());
    EXPECT_EQ(s2.arg1, 1001);
}

TEST_F(LevelTables, MobsAndCutScenes) {
    auto& rm = use("levels");
    rm.loadMobData();
    rm.loadCutSceneData();
    const MobData* mob = rm.getMobData(1001);
    ASSERT_NE(mob, nullptr);
    EXPECT_STREQ(mob->name, "Dustcrawler");
    EXPECT_EQ(mob->flags, 0x80000001u);
    EXPECT_EQ(mob->HP, 120);
    EXPECT_EQ(mob->ATK, 0);        // 12.5 is no integer
    EXPECT_EQ(mob->walkSpeed, 0);  // text in an int field
    EXPECT_EQ(mob->shadowScale, 0.8f);
    EXPECT_STREQ(mob->skillId, "1001,1002|1005");
    const MobData* other = rm.getMobData(1002);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->name.get(), nullptr);  // number in a text field
    EXPECT_EQ(other->flags, 0u);            // number in a bit-set field
    const CutSceneLines* cut = rm.getCutSceneData(11);
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->size(), 2u);
    EXPECT_STREQ(cut->begin()->second->lines, "first");
    EXPECT_EQ(rm.getCutSceneData(13), nullptr);
}

TEST_F(LevelTables, CombosDescriptionsGiftsAndEndless) {
    auto& rm = use("levels");
    rm.loadComboData();
    rm.loadLevelDescData();
    rm.loadGiftData();
    rm.loadInfinityData();

    const ComboActionData* c0 = rm.getComboActionData(0);
    ASSERT_NE(c0, nullptr);
    EXPECT_EQ(c0->count, 2);  // skill3 missing: skill4 not read
    EXPECT_EQ(c0->skill[1], 10002);
    EXPECT_EQ(c0->skill[3], 0);
    EXPECT_EQ(rm.getComboActionData(2), nullptr);  // no skill1
    EXPECT_EQ(rm.getComboActionData(3), nullptr);  // skill1 1.0 is no integer
    ASSERT_NE(rm.getComboActionData(-1), nullptr);
    EXPECT_EQ(rm.getComboActionData(-1)->count, 5);
    EXPECT_EQ(rm.comboTable().rbegin()->first, 0xFFFFFFFFu);  // ordered as unsigned

    ASSERT_NE(rm.getLevelDescData(1), nullptr);
    EXPECT_EQ(rm.getLevelDescData(1)->items, (std::vector<int>{1001, 1002}));
    EXPECT_EQ(rm.getLevelDescData(2)->items, (std::vector<int>{0}));
    EXPECT_EQ(rm.getLevelDescData(3), nullptr);  // no "items": skipped
    EXPECT_EQ(rm.getLevelDescData(4), nullptr);  // "items" no text
    EXPECT_TRUE(loggedAbout("levelDesc.json"));

    EXPECT_EQ(rm.getLoadingGiftData(1)->items, (std::vector<int>{10112, 21002}));
    EXPECT_TRUE(rm.getLoadingGiftData(2)->items.empty());
    EXPECT_EQ(rm.getLoadingGiftData(3), nullptr);

    const auto& inf = rm.getInfinityMap();
    ASSERT_EQ(inf.size(), 2u);
    EXPECT_EQ(inf.at(10)->bosses.size(), 1u);  // 1231 is a boss, 1230 is not
    EXPECT_EQ(inf.at(10)->mobs.size(), 1u);
    EXPECT_EQ(rm.getInfinityReactor(1231), 3004);  // the group of numMax 5 comes first
    EXPECT_EQ(rm.getInfinityReactor(1230), 0);
}

TEST_F(LevelTables, LoadingTipsPickAmongThoseCoveringTheLevel) {
    auto& rm = use("levels");
    rm.loadLoadingTip();
    EXPECT_EQ(rm.getLoadingTip(40), nullptr);
    EXPECT_EQ(rm.getLoadingTip(2)->id, 1);
    eng::rand48().seed48(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[rm.getLoadingTip(6)->id];  // tips 1, 2, 3 cover 6
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [id, n] : seen) EXPECT_GT(n, 800) << "tip " << id;
}

}  // namespace
}  // namespace zel::test
