// The level flow on the fixture levels and maps (tests/fixtures/battle): the finish condition
// and grade of every level kind, waves one after another under the scene lock, portals and the
// scene change behind the cover, and the data errors the flow survives.
#include "battle/BattleFixture.h"

#include "battle/Level.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "gui/ShadowLayer.h"
#include "info/CharInfo.h"
#include "plot/PlotTrigger.h"
#include "resource/LevelTables.h"
#include "resource/MapAssetCheck.h"

namespace zel::test {
namespace {

class LevelFlowTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ResourceManager& rm = ResourceManager::instance();
        rm.loadLevelData();
        rm.loadLevelDescData();
        rm.loadInfinityData();
        DataCenter::instance().reset();
        DataCenter::instance().initDB(":memory:");  // the scenes' first-visit records
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error) errors.push_back(line);
        });
        GameContext::battleScene = &battle_;
        record_.props->maxHp = 1000;
        GameContext::charInfo = &record_;
    }
    void TearDown() override {
        GameContext::charInfo = nullptr;
        GameContext::battleScene = nullptr;
        eng::setLogSink({});
        DataCenter::instance().reset();
        BattleFixture::TearDown();
    }
    LevelManager& levels() { return LevelManager::instance(); }
    // The model on the map of the level's first scene, the level started.
    void start(int levelId) {
        model().map = std::make_unique<Map>(
            ResourceManager::instance().getLevelData(levelId)->scenes.begin()->second->map.str());
        levels().setGameScene(&model());
        ASSERT_TRUE(levels().startLevel(levelId));
    }
    // Kills every live or pending enemy; returns how many.
    int killAll() {
        frames(20);  // pending spawns enter
        std::vector<Mob*> mobs;
        model().foreachMob([&](Mob* m) {
            if (m->isAlive()) mobs.push_back(m);
        });
        for (Mob* m : mobs) m->die();
        return static_cast<int>(mobs.size());
    }
    bool errorNames(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    CharInfo record_;
    std::vector<std::string> errors;
};

TEST_F(LevelFlowTest, EveryKindFinishesOnItsOwnConditionAndGrades) {
    struct Case {
        int level;
        Level::Type type;
        std::vector<int> kills;  // mob ids, in order
        bool finished;
        const char* what;
    } const cases[] = {
        {9, Level::NORMAL, {1101}, false, "condition scene: the wrong kind"},
        {9, Level::NORMAL, {1101, 1102}, true, "condition scene: arg2 kills of arg1"},
        {20, Level::SURVIVE, {1101, 1101}, false, "survive: one wave of two through"},
        {20, Level::SURVIVE, {1101, 1101, 1101}, true, "survive: the target clamps to the two waves held"},
        {30, Level::HUNT, {1101}, false, "hunt 2: one kill"},
        {30, Level::HUNT, {1101, 1104}, true, "hunt 2: two kills"},
        {40, Level::EXPEDITION, {1101, 1102, 1101}, false, "expedition 1102 x2: one"},
        {40, Level::EXPEDITION, {1102, 1101, 1102}, true, "expedition 1102 x2: two"},
        {60, Level::ENDLESS, {1101, 1131, 1102}, false, "endless: never"},
        {100, Level::MOB_DUNGEON, {1101}, false, "mob dungeon: one of two lines left"},
        {100, Level::MOB_DUNGEON, {1101, 1101}, true, "mob dungeon: every line"},
        {110, Level::BOSS_DUNGEON, {1101, 1102}, true, "boss dungeon: every line"},
        {120, Level::PK_DUNGEON, {1101}, true, "PK: the first kill"},
        {130, Level::MOB_DUNGEON, {1101}, true, "bonus: stored as a mob dungeon, every line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levels().reset();
        levels().setGameScene(&model());
        ASSERT_TRUE(levels().startLevel(c.level));
        ASSERT_EQ(levels().getLevel()->type, c.type);
        bool done = false;
        for (size_t i = 0; i < c.kills.size(); ++i) {
            EXPECT_FALSE(done) << "finished before kill " << i;
            levels().mobDie(100 + static_cast<int>(i), c.kills[i]);
            done = levels().updateFinishCondition(c.kills[i]);
        }
        EXPECT_EQ(done, c.finished);
    }
    // The grade: one for a time over "finishTime" (100), one for HP under "remainBlood" (50 %).
    Player* hero = spawnHero();
    struct Grade {
        float time;
        int hp;
        int grade;
    } const grades[] = {{100.f, 500, 0}, {100.1f, 500, 1}, {20.f, 499, 1}, {120.f, 10, 2}};
    for (const Grade& g : grades) {
        BattleStatistics stats;
        stats.elapsedTime = g.time;
        hero->hp = g.hp;
        EXPECT_EQ(levels().calcGrade(stats), g.grade) << g.time << " s, " << g.hp << " HP";
    }
}

TEST_F(LevelFlowTest, GradeFieldsAreTheFinalScenesAndALevelWithoutOneHasNone) {
    struct Case { int level; int die, sTime, aTime, combo, hpPct; } const cases[] = {
        {7, 1, 60, 90, 30, 50},  // scene 702 is final; 701 holds other values
        {8, 0, 0, 0, 0, 0},      // no final scene
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start(c.level);
        const Level* level = levels().getLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getGradeDieNum(), c.die);
        EXPECT_EQ(level->getGradeSTime(), c.sTime);
        EXPECT_EQ(level->getGradeATime(), c.aTime);
        EXPECT_EQ(level->getGradeComboNum(), c.combo);
        EXPECT_EQ(level->getGradeHpPct(), c.hpPct);
    }
}

TEST_F(LevelFlowTest, TheBossDialogueRunsItsCutSceneAndTheSpareStepsChangeNothing) {
    start(7);
    frames(2);
    const int scene = levels().sceneId, state = levels().sceneState;
    const size_t wave = levels().waveIndex;
    levels().startStep("boss");
    levels().skipCutScene();
    levels().startCurrentStep();
    levels().updateBoundary();
    EXPECT_EQ(levels().sceneId, scene);
    EXPECT_EQ(levels().sceneState, state);
    EXPECT_EQ(levels().waveIndex, wave);
    EXPECT_FALSE(levels().cutScene().playing);

    levels().showDia(0.f);
    EXPECT_EQ(levels().sceneState, Level::STEP_CUT_SCENE);
    EXPECT_EQ(levels().cutScene().cutSceneId, LevelManager::BOSS_CUT_SCENE_ID);
    EXPECT_TRUE(levels().cutScene().playing);
    // The fixture has no cut scene 101: it ends at once, with its error line, and the battle goes on.
    frames(2);
    EXPECT_EQ(levels().sceneState, Level::STEP_BATTLE);
    EXPECT_TRUE(errorNames("no cut scene 101"));
}

TEST_F(LevelFlowTest, WavesOneAfterAnotherUnderTheSceneLockThenThePortalChangesScene) {
    Player* hero = spawnHero(200.f, 120.f);
    start(7);
    frame();
    EXPECT_TRUE(levels().isScenelocked());
    EXPECT_EQ(levels().wavesStarted, 1u);
    EXPECT_EQ(model().getPortByName("east")->getActivate(), Portal::INACTIVE);
    EXPECT_EQ(killAll(), 2);
    EXPECT_EQ(levels().waveIndex, 1u);
    EXPECT_EQ(levels().wavesStarted, 1u);  // the next wave comes with the next frame, not at once
    frame();
    EXPECT_EQ(levels().wavesStarted, 2u);
    EXPECT_TRUE(levels().isScenelocked());
    EXPECT_EQ(killAll(), 1);
    frame();
    EXPECT_FALSE(levels().isScenelocked());
    EXPECT_EQ(model().getPortByName("east")->getActivate(), Portal::ACTIVE);
    EXPECT_EQ(model().battlePhase, 1);  // not the final scene

    // Into the east portal: the cover comes, the next scene is built behind it.
    hero->setPosTo(model().getPortPos("east"));
    frame();
    EXPECT_TRUE(model().changingMap);
    EXPECT_EQ(levels().sceneId, 702);
    EXPECT_EQ(PlotTrigger::lastKind, 2);  // the story's scene trigger
    EXPECT_EQ(PlotTrigger::lastId, 702);
    ASSERT_NE(model().changeLayer, nullptr);
    levels().performChangeScene();  // the cover is up
    EXPECT_FALSE(model().changingMap);
    EXPECT_EQ(model().map->name, "flow_b");
    const eng::Vec2 west = model().getPortPos("west");
    EXPECT_FLOAT_EQ(hero->pos.x, west.x);
    EXPECT_FLOAT_EQ(hero->pos.z, west.y * 2.f);
    frame();
    EXPECT_EQ(killAll(), 1);
    EXPECT_EQ(model().battlePhase, 2);  // the final scene cleared
    EXPECT_EQ(battle_.battleEnds, 1);
    EXPECT_FALSE(errorNames("level.json") || errorNames(".tmx") || errorNames("portal"));
}

TEST_F(LevelFlowTest, WavesThatBringNobodyPassAndAMissingPortalTargetIsSkipped) {
    Player* hero = spawnHero(200.f, 120.f);
    start(8);
    frames(3);  // wave 0 names no spawn point, wave 1 has no lines: both pass at once
    EXPECT_EQ(levels().wavesStarted, 3u);
    EXPECT_EQ(killAll(), 1);
    frame();
    EXPECT_FALSE(levels().isScenelocked());
    errors.clear();
    hero->setPosTo(model().getPortPos("east"));
    frame();
    EXPECT_TRUE(errorNames("no scene 899"));
    EXPECT_FALSE(model().changingMap);
    EXPECT_EQ(levels().sceneId, 801);
}

TEST_F(LevelFlowTest, AnEnemyWithoutItsSkeletonIsRefusedAndTheLevelStillEnds) {
    spawnHero(200.f, 120.f);
    start(10);
    frames(3);
    EXPECT_TRUE(errorNames("mob.json: row 1199: skeleton \"hollow\""));
    // The wave counts the one enemy made; the second wave brings nobody and passes.
    EXPECT_EQ(killAll(), 1);
    frames(3);
    EXPECT_EQ(levels().wavesStarted, 2u);
    EXPECT_TRUE(levels().isAllMobDied());
    EXPECT_TRUE(levels().updateFinishCondition(0));
}

// A dungeon line that places nothing (no spawn point, an enemy refused for its skeleton) is
// counted off: the dungeon is won by the kills of what came, or at once when the refused line
// is the last thing it waited for.
TEST_F(LevelFlowTest, ADungeonLineThatPlacesNothingStillLetsTheDungeonBeWon) {
    const struct {
        int level;
        int killsBeforeTheWin;
        const char* what;
    } cases[] = {
        {101, 1, "mob dungeon: a line without its spawn point"},
        {111, 1, "boss dungeon: an enemy without its skeleton"},
        {112, 1, "boss dungeon: the last wave only an enemy without its skeleton"},
    };
    spawnHero(200.f, 120.f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        levels().reset();
        model().battlePhase = 1;
        start(c.level);
        frames(3);
        EXPECT_EQ(model().battlePhase, 1);
        EXPECT_EQ(killAll(), c.killsBeforeTheWin);
        frames(5);
        EXPECT_EQ(model().battlePhase, 2) << "won";
    }
}

// The dungeon kinds' own per-frame rules run beside their waves: the bonus dungeon ticks once.
TEST_F(LevelFlowTest, TheDungeonKindsRunTheirOwnFrameRules) {
    spawnHero();
    start(130);
    auto* bonus = static_cast<BonusDungeonLevel*>(levels().getLevel());
    ASSERT_TRUE(bonus->ticking);
    frames(70);  // past the one-second tick
    EXPECT_FALSE(bonus->ticking);
    EXPECT_GT(bonus->idleTime, 0.f);
}

TEST_F(LevelFlowTest, ATargetPortMissingFromTheNewMapPutsTheHeroAtItsSpawnPoint) {
    Player* hero = spawnHero(200.f, 120.f);
    start(6);
    frames(2);
    EXPECT_FALSE(levels().isScenelocked());
    hero->setPosTo(model().getPortPos("east"));
    frame();
    levels().performChangeScene();
    EXPECT_TRUE(errorNames("nowhere"));
    const eng::Vec2 spawn = model().getHeroSpawnPoint();
    EXPECT_FLOAT_EQ(hero->pos.x, spawn.x);
    EXPECT_FLOAT_EQ(hero->pos.z, spawn.y * 2.f);
}

TEST_F(LevelFlowTest, EndlessWavesRestWithTheClockStoppedAndABossWithoutRewardGoesOn) {
    spawnHero();
    start(60);
    auto* endless = static_cast<EndlessDungeonLevel*>(levels().getLevel());
    EXPECT_FLOAT_EQ(model().timeLimit, 60.f);
    frame();
    EXPECT_EQ(endless->waveNum, 1);
    EXPECT_TRUE(model().clockStopped);
    EXPECT_EQ(hud().titleNum, 1);
    frames(125);  // 2 s of rest
    EXPECT_FALSE(model().clockStopped);
    EXPECT_EQ(killAll(), 10);
    EXPECT_EQ(endless->score, 100);
    EXPECT_EQ(endless->waveKey, 10);
    // Past the table's last numMax (20) the last entry is used and its key kept.
    endless->waveNum = 24;
    frames(130);
    EXPECT_EQ(endless->waveKey, 20);
    EXPECT_EQ(killAll(), 0);  // wave 25 wants a boss of an entry without bosses: it is skipped
    EXPECT_TRUE(errorNames("no boss rows"));
    // A boss whose row leaves no reward reactor does not stop the run for ever.
    endless->mobDie(1, 1131);
    EXPECT_FALSE(endless->ended);
    EXPECT_FALSE(model().clockStopped);
}

TEST_F(LevelFlowTest, TheDungeonKindsStartFromTheirSpawnLines) {
    spawnHero();
    for (int id : {100, 110, 130}) {
        levels().reset();
        start(id);
        Level* level = levels().getLevel();
        if (id == 110) {
            EXPECT_EQ(static_cast<BossDungeonLevel*>(level)->remaining, 2);
            continue;
        }
        auto* dungeon = static_cast<MobDungeonLevel*>(level);
        EXPECT_EQ(dungeon->remaining, id == 100 ? 2 : 1);
        EXPECT_EQ(dungeon->progress, 0);
        EXPECT_EQ(dungeon->target, 0);
        EXPECT_FLOAT_EQ(dungeon->tickTimer, 0.f);
        EXPECT_FLOAT_EQ(dungeon->tickInterval, 1.f);
        frames(5);
        EXPECT_GT(levels().wavesStarted, 0u);  // the battle flow runs for them
    }
}

TEST_F(LevelFlowTest, ACutSceneRunsToItsEndThroughABattleGuideStepShownMeanwhile) {
    auto& files = eng::FileUtils::instance();
    const std::string root = files.root();
    files.setRoot(std::string(ZEL_TEST_FIXTURES) + "/plot");
    ResourceManager::instance().loadCutSceneData();  // cut scene 11: entries 1, 2 and 5
    files.setRoot(root);
    start(7);
    frame();
    levels().cutScene().init(11, 0, "");
    LevelManager::changeSceneState(Level::STEP_CUT_SCENE);
    frames(10);
    ASSERT_TRUE(levels().cutScene().waiting);  // the first entry is up
    // A battle guide step asks for the battle state (the tutorial's opening chapter does so).
    LevelManager::changeSceneState(Level::STEP_BATTLE);
    EXPECT_EQ(levels().sceneState, Level::STEP_CUT_SCENE);
    int closed = 0;
    for (int i = 0; i < 200 && levels().cutScene().playing; ++i) {
        if (levels().cutScene().waiting) {
            levels().cutScene().dialogClosed();
            ++closed;
        }
        frame();
    }
    EXPECT_FALSE(levels().cutScene().playing);
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(levels().sceneState, Level::STEP_BATTLE);
    // Without a cut scene playing the state is set as asked.
    LevelManager::changeSceneState(Level::STEP_CUT_SCENE);
    LevelManager::changeSceneState(Level::STEP_BATTLE);
    EXPECT_EQ(levels().sceneState, Level::STEP_BATTLE);
}

TEST_F(LevelFlowTest, ALevelTheTablesCannotBuildIsRefused) {
    EXPECT_FALSE(BattleScene::canCreate(12345));
    EXPECT_TRUE(errorNames("no level 12345"));
    levels().setGameScene(&model());
    EXPECT_FALSE(levels().startLevel(12345));
    EXPECT_EQ(levels().getLevel(), nullptr);
    EXPECT_TRUE(BattleScene::canCreate(7));
}

TEST_F(LevelFlowTest, AFinishedLevelStaysForTheResultsUntilTheNextOneStarts) {
    start(7);
    const Level* first = levels().getLevel();
    levels().finishLevel();
    EXPECT_EQ(levels().getLevel(), first);
    EXPECT_EQ(first->state, Level::STATE_FINISHED);
    ASSERT_TRUE(levels().startLevel(9));
    EXPECT_NE(levels().getLevel(), nullptr);
    EXPECT_EQ(levels().getCurrentLevelID(), 9);
    levels().progress = 25;
    levels().forwardLevel();
    EXPECT_EQ(levels().progress, 1u);
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

TEST_F(LevelFlowTest, TheAssetCheckNamesWhatTheMapsLackForTheirLevels) {
    std::vector<AssetProblem> problems;
    checkLevelMaps(ResourceManager::instance(), problems);
    auto has = [&](const std::string& row, const std::string& what) {
        for (const auto& p : problems)
            if (p.row == row && p.what.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("level 8 scene 801", "target scene 899"));
    EXPECT_TRUE(has("level 8 scene 801", "spawn point 20"));
    EXPECT_TRUE(has("level 6 scene 601", "port \"nowhere\""));
    EXPECT_TRUE(has("level 101 scene 10101", "spawn point 20"));
    EXPECT_FALSE(has("level 7 scene 701", ""));
    EXPECT_EQ(problems.size(), 4u);
}

}  // namespace
}  // namespace zel::test
