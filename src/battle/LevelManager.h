#pragma once
// The level flow of the running battle, one for the whole run: it starts the level's scenes,
// queues each scene's waves one after another, locks the way on while enemies remain, enters
// portals and changes scenes behind the cover, runs the cut scenes bound to a scene or a
// portal, and answers after every counted kill whether the level is won.
#include <memory>
#include <string>
#include <vector>

#include "battle/Level.h"
#include "plot/CutSceneManager.h"
#include "resource/LevelTables.h"

namespace zel {

class GameScene;
class Mob;

// One spawn-line list with the scene lock; kept for the level flow, which never starts it.
class BattleManager {
public:
    void init(const SpawnList& list);
    void update() {}
    SpawnList lines;
    bool locked = false;
};

class LevelManager {
public:
    static constexpr int GUIDE_LEVEL_ID = 90;
    static constexpr int GUIDE_SCENE_ID = 100001;
    static constexpr int GUIDE_SKILL_STEP = 43;
    // The tutorial's story chapter once the first wave of its first scene is cleared.
    static constexpr int GUIDE_FIRST_SCENE_ID = 90001;
    static constexpr int GUIDE_WAVE_CHAPTER = 3;

    static LevelManager& instance();
    // Back to the state of a new process (tests, a new battle).
    void reset();

    void setGameScene(GameScene* scene) { gameScene = scene; }
    GameScene* getGameScene() const { return gameScene; }
    // Makes the level of levelId and starts its first scene; false (error line) without one.
    bool startLevel(int levelId);
    void startLevel();
    void update(float dt);
    void mobDie(int instanceId, int mobId);
    // The level's answer after a counted death: true means the battle is won.
    bool updateFinishCondition(int mobId);
    int calcGrade(const BattleStatistics& stats) const;
    void finishLevel();
    void pauseLevel();
    // The level is no longer read (after the result screens).
    void deleteLevel() { level.reset(); }

    // Spawns one line at its spawn point; null when the point does not exist.
    Mob* spawnMob(const SpawnMob& line);
    void changeScene(int sceneId, const std::string& portName);
    // The map-change cover is up: the next scene is built behind it.
    void performChangeScene();
    void checkPortals(float x, float depth);
    void startScene(const SceneData& scene);
    void setSceneLock(bool lock);
    bool isScenelocked() const { return sceneLocked; }
    bool isAllMobDied() const;
    bool isAllMobSpawn() const { return pendingSpawns.empty(); }
    bool isNoMob() const;
    void forwardLevel();
    // Story steps of the level flow that the battle no longer takes: they do nothing.
    void startStep(const std::string& step) { (void)step; }
    void skipCutScene() {}
    void startCurrentStep() {}
    void updateBoundary() {}
    // The boss's dialogue: cut scene 101 starts and the flow waits for it.
    static constexpr int BOSS_CUT_SCENE_ID = 101;
    void showDia(float dt);

    int getCurrentLevelID() const { return level ? level->levelId : 0; }
    const LevelData* getCurrentLevelData() const { return level ? level->levelData : nullptr; }
    const SceneData* getCurrentSceneData() const { return level ? level->findScene(sceneId) : nullptr; }
    int getCurrentCutSceneID() const { return sceneId; }
    int getCurrentChapterID() const { return std::min(getCurrentLevelID() / 5 + 1, 5); }
    int getCurrentLevelNumber() const { return getCurrentLevelID() % 5; }
    std::string getCurrentLevelName() const { return level ? level->levelName : std::string(); }
    bool isCurrentSceneFinal() const;
    bool isCutsceneNow() const { return false; }
    bool isDungeon() const { return level && level->type != Level::NORMAL; }
    Level* getLevel() const { return level.get(); }
    bool getHeroEnteredArea() const { return heroEnteredArea; }
    void setHeroEnteredArea(bool on) { heroEnteredArea = on; }
    void checkIsHeroInCurrentArea();
    CutSceneManager& cutScene() { return cutScene_; }

    // The running level is the tutorial level.
    static bool isGuideLevel() { return guideLevel_ || instance().getCurrentLevelID() == GUIDE_LEVEL_ID; }
    // A cut scene that still plays keeps its state when the battle state is asked for (a guide
    // step shown meanwhile): it returns to battle itself when it ends, and left behind, its
    // dialogue would stay up with no stepper to close it.
    static void changeSceneState(int state);
    // Tests: the running level counts as the tutorial without one.
    static void setGuideLevel(bool on) { guideLevel_ = on; }

    std::vector<SpawnMob> pendingSpawns;
    std::vector<SpawnReactor> sceneReactors;
    const std::vector<SpawnList>* waves = nullptr;
    float elapsed = 0.f;
    // Owned; the level of a finished battle stays until the next one is made (the result
    // screens read it), then it is deleted.
    std::unique_ptr<Level> level;
    std::string targetPort;
    BattleManager battle;
    unsigned progress = 0;
    int sceneId = 0;
    GameScene* gameScene = nullptr;
    bool heroEnteredArea = false;
    unsigned waveKills = 0;
    size_t waveIndex = 0, wavesStarted = 0;
    // Enemies the wave being fought actually brought: it is over once they are dead.
    unsigned waveSpawned = 0;
    bool refusalCounted = false;  // a refused spawn line changed the level's count: ask its finish
    bool sceneLocked = false;
    bool lockShown = false;  // the lock of this scene was handed to the HUD and portals
    int sceneState = Level::STEP_BATTLE;
    bool reactorsShown = false;
    bool guideSkillStarted = false;
    // What the flow did, for tests: frames, counted deaths, scene changes performed; finished
    // forces the finish condition.
    int updates = 0, mobDeaths = 0, changeScenes = 0;
    bool finished = false;

private:
    void updateBattle(float dt);
    void cutSceneEnded();
    bool sceneVisitedBefore(int sceneId) const;
    void waveFought();

    CutSceneManager cutScene_;
    static inline bool guideLevel_ = false;
};

}  // namespace zel
