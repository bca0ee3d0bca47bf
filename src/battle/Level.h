#pragma once
// One level of the level table while it is played: its scenes, the kills it counts, its finish
// condition and its grade. Each level kind is a subclass chosen by the level description's
// "levelType" (LevelFactory); the level manager owns the running one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resource/LevelTables.h"

namespace zel {

class GameScene;
struct BattleStatistics;

class Level {
public:
    enum Type : int {
        NORMAL = 0,
        SURVIVE = 2,
        HUNT = 3,
        EXPEDITION = 4,
        ENDLESS = 6,
        MOB_DUNGEON = 10,
        BOSS_DUNGEON = 11,
        PK_DUNGEON = 12,
    };
    enum LevelState : int { STATE_NEW = 0, STATE_RUNNING = 1, STATE_PAUSED = 2, STATE_FINISHED = 3 };
    enum StepType : int { STEP_BATTLE = 0, STEP_CUT_SCENE = 1 };

    Level(Type type, const LevelData& data, const LevelDescData& desc, GameScene* scene);
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    virtual bool init() { return true; }
    // 0 best to 2: one for a time over "finishTime", one for HP under "remainBlood" percent.
    virtual int calcGrade(const BattleStatistics& stats) const;
    virtual void start() {}
    virtual void update(float dt) { (void)dt; }
    // An enemy death the battle counts: by default per kind and in all.
    virtual void mobDie(int instanceId, int mobId);
    // True: the battle is won.
    virtual bool updateFinishCondition() = 0;
    virtual int getWaveNum() const { return 0; }
    virtual int getScore() const { return 0; }
    virtual void missionStart() {}
    // A spawn line that placed nothing (no spawn point, or an enemy refused); true when the
    // kind counts its lines and its finish condition is to be asked again.
    virtual bool spawnRefused() { return false; }

    int getLevelId() const { return levelId; }
    const LevelDescData& getDesc() const { return desc; }
    const std::vector<std::unique_ptr<PortalData>>* getCurrentScenePortals() const;
    const std::vector<std::unique_ptr<SpawnReactor>>* getCurrentSceneReactors() const;
    // The scene of that id, or null.
    const SceneData* findScene(int sceneId) const;
    // The scene with the highest scene number.
    const SceneData* lastScene() const;
    const SceneData* getFinalSceneData() const;
    // The grade fields of the final scene; 0 when the level has none.
    int getGradeDieNum() const;
    int getGradeSTime() const;
    int getGradeATime() const;
    int getGradeComboNum() const;
    int getGradeHpPct() const;
    unsigned killsOf(unsigned mobId) const;

    int curSceneId = 0;
    std::string mapName;
    const SceneData* curScene = nullptr;  // not owned
    Type type = NORMAL;
    LevelState state = STATE_NEW;
    std::string levelName;
    int levelId = 0;
    const LevelData* levelData = nullptr;  // not owned
    std::map<unsigned, unsigned> killsByMob;
    unsigned kills = 0;
    bool propsUsed[4] = {false, false, false, false};

protected:
    void countKill(int mobId);

    const LevelDescData& desc;
    GameScene* scene;  // not owned; may be null in tests of the rules alone
};

class NormalLevel : public Level {
public:
    NormalLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene);
    bool updateFinishCondition() override;
};

// Waves of the last scene one after another; won after targetStage waves.
class SurviveDungeonLevel : public Level {
public:
    static constexpr int MAX_STAGES = 10;
    SurviveDungeonLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene);
    void update(float dt) override;
    void mobDie(int instanceId, int mobId) override;
    bool updateFinishCondition() override;

    int targetStage = 0;  // at most the waves held
    int stage = 0;
    int stageKills[MAX_STAGES] = {};
    int stagesHeld = 0;
    bool spawnPending = true;
};

class HuntDungeonLevel : public Level {
public:
    HuntDungeonLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene);
    void mobDie(int instanceId, int mobId) override;
    bool updateFinishCondition() override;
    int targetKills = 0;
};

class ExpeditionDungeonLevel : public Level {
public:
    ExpeditionDungeonLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene);
    void mobDie(int instanceId, int mobId) override;
    bool updateFinishCondition() override;
    int targetMobId = 0;
    int targetCount = 0;
};

// Wave after wave from the endless table with a rest of 2 s between; never won.
class EndlessDungeonLevel : public Level {
public:
    static constexpr float REST_TIME = 2.f;
    static constexpr float TIME_LIMIT = 60.f;
    EndlessDungeonLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene);
    void update(float dt) override;
    void mobDie(int instanceId, int mobId) override;
    bool updateFinishCondition() override { return false; }
    int getWaveNum() const override { return waveNum; }
    int getScore() const override { return score; }
    void missionStart() override;

    bool ended = false;
    int waveNum = 0;
    int score = 0;
    int waveKey = 0;
    const std::map<int, std::unique_ptr<InfinityData>>* infinity = nullptr;
    float restTimer = 0.f;
    bool waveAnnounced = false;

private:
    void spawnWave();
    static bool rewardReactorCanBeMade(int mobId);
};

class MobDungeonLevel : public Level {
public:
    MobDungeonLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene, Type type = MOB_DUNGEON);
    void update(float dt) override;
    void mobDie(int instanceId, int mobId) override;
    bool updateFinishCondition() override;
    bool spawnRefused() override;
    virtual void doUpdate() {}

    int remaining = 0;  // the spawn lines of the level's waves not yet placed, and the enemies alive
    int progress = 0;
    int target = 0;
    float tickTimer = 0.f;
    float tickInterval = 1.f;
};

class BossDungeonLevel : public Level {
public:
    BossDungeonLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene);
    void mobDie(int instanceId, int mobId) override;
    bool updateFinishCondition() override;
    bool spawnRefused() override;
    int remaining = 0;  // the spawn lines of the level's waves not yet placed, and the enemies alive
};

class PKDungeonLevel : public Level {
public:
    PKDungeonLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene);
    void mobDie(int instanceId, int mobId) override;
    bool updateFinishCondition() override { return defeated; }
    bool defeated = false;
};

class BonusDungeonLevel : public MobDungeonLevel {
public:
    BonusDungeonLevel(const LevelData& data, const LevelDescData& desc, GameScene* scene);
    void update(float dt) override;
    bool ticking = true;
    float idleTime = 0.f;
};

// The spawn lines of every wave of every scene of a level.
int countSpawnLines(const LevelData& data);

class LevelFactory {
public:
    // The class of the description's "levelType", or null (with an error line) for a level
    // without a description or without scenes.
    static std::unique_ptr<Level> make(const LevelData& data, GameScene* scene);
    // The type a level of this "levelType" stores: its own kind, 10 for the bonus dungeon, 0 for
    // the normal level's (0, 1, 5, 7 to 9, above 13).
    static Level::Type storedType(int levelType);
};

}  // namespace zel
