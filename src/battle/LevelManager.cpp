/*
 * Runs the flow of the current level: it starts scenes, feeds their waves to the battle, locks and
 * opens the way on, and moves the hero between scenes. Each frame goes either to a cut scene or to
 * the battle, depending on sceneState. Deaths come in through mobDie, which advances the wave and
 * passes them to the Level. A scene change takes two steps: changeScene picks the target and
 * starts the effect, and performChangeScene later swaps the map. The battle scene has to be set
 * before startLevel, since the level receives the pointer when it is made.
 */
#include "battle/LevelManager.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "app/GameContext.h"
#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "plot/PlotManager.h"
#include "plot/PlotTrigger.h"
#include "progress/GuideManager.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"

namespace zel {

// Makes its own copy of each line, so later use does not depend on the list passed in.
void BattleManager::init(const SpawnList& list) {
    locked = true;
    lines.clear();
    for (const auto& l : list) lines.push_back(std::make_unique<SpawnMob>(*l));
}

namespace {

// The enemy AI's first attack delay, once the enemies' AI takes it.
template <class M>
void setAIFireTime(M* mob, int ms) {
    // For a type without this method the call is dropped at compile time. It has to sit in a
    // template, as the test depends on M.
    if constexpr (requires { mob->setAIFireTime(ms); }) mob->setAIFireTime(ms);
}

}  // namespace

LevelManager& LevelManager::instance() {
    static LevelManager manager;
    return manager;
}

// Also drops the battle scene, so it must be set again before the next level starts; without it
// spawnMob places nobody.
void LevelManager::reset() {
    updates = mobDeaths = changeScenes = 0;
    finished = false;
    guideLevel_ = false;
    pendingSpawns.clear();
    sceneReactors.clear();
    waves = nullptr;
    elapsed = 0.f;
    level.reset();
    targetPort.clear();
    battle = BattleManager();
    progress = 0;
    sceneId = 0;
    gameScene = nullptr;
    heroEnteredArea = false;
    waveKills = 0;
    waveIndex = wavesStarted = 0;
    waveSpawned = 0;
    refusalCounted = false;
    sceneLocked = false;
    lockShown = false;
    sceneState = Level::STEP_BATTLE;
    reactorsShown = false;
    guideSkillStarted = false;
    cutScene_ = CutSceneManager();
}

// progress takes the id even when the start fails. After a false return no level is held, and the
// previous one is gone.
bool LevelManager::startLevel(int levelId) {
    progress = static_cast<unsigned>(levelId);
    const LevelData* data = ResourceManager::instance().getLevelData(levelId);
    if (!data) {
        ENG_ERROR("level.json: no level %d to start", levelId);
        level.reset();
        return false;
    }
    level = LevelFactory::make(*data, gameScene);  // the previous level goes here
    if (!level) return false;
    startLevel();
    return true;
}

// Also restarts a level already held, from its current scene and not from its first.
void LevelManager::startLevel() {
    if (!level) return;
    level->state = Level::STATE_RUNNING;
    elapsed = 0.f;
    if (level->curScene) startScene(*level->curScene);
}

// update works only in STATE_RUNNING, so the waves and portals stop from here on.
void LevelManager::finishLevel() {
    if (level) level->state = Level::STATE_FINISHED;
    forwardLevel();
}

void LevelManager::pauseLevel() {
    if (level) level->state = Level::STATE_PAUSED;
}

// Wraps round: 24 goes to 25, and 25 or more goes to 1.
void LevelManager::forwardLevel() { progress = progress >= 25 ? 1 : progress + 1; }

// Without a level the worst grade is given.
int LevelManager::calcGrade(const BattleStatistics& stats) const { return level ? level->calcGrade(stats) : 2; }

bool LevelManager::isCurrentSceneFinal() const {
    const SceneData* s = getCurrentSceneData();
    return s && isFinalScene(*s);
}

bool LevelManager::isNoMob() const { return !gameScene || gameScene->isNoMob(); }

// An empty field is not enough: between two waves nobody stands either, so the wave index must
// also have passed the last one. A scene without waves counts as cleared as soon as its field is
// empty.
bool LevelManager::isAllMobDied() const {
    return isNoMob() && pendingSpawns.empty() && (!waves || waveIndex >= waves->size());
}

// ---- Scenes ------------------------------------------------------------------------------

bool LevelManager::sceneVisitedBefore(int id) const {
    // A record that is absent or has another shape reads as not visited, so the scene is treated
    // as new.
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_SCENEFIRSTENTER);
    if (!doc || !doc->IsObject()) return false;
    auto records = doc->FindMember("records");
    if (records == doc->MemberEnd() || !records->value.IsArray()) return false;
    for (const auto& r : records->value.GetArray())
        if (r.IsObject() && r.HasMember("sceneId") && r["sceneId"].IsInt() && r["sceneId"].GetInt() == id) return true;
    return false;
}

// Wave counters and queued spawns belong to one scene and must start from zero, or the new scene
// would skip waves. The waves are pointed to and not copied, so the scene data must outlive its
// use here.
void LevelManager::startScene(const SceneData& scene) {
    waveKills = 0;
    waveIndex = wavesStarted = 0;
    waveSpawned = 0;
    pendingSpawns.clear();
    waves = &scene.waves;
    lockShown = false;
    reactorsShown = false;
    sceneReactors.clear();
    for (const auto& r : scene.reactors) sceneReactors.push_back(*r);
    if (gameScene) {
        gameScene->clearDropoutObjs();
        std::vector<std::string> names;
        for (const auto& p : scene.portals) names.push_back(p->name);
        gameScene->showPortals(names);
    }
    const bool visited = sceneVisitedBefore(scene.scene);
    // Reactors are held back only when the scene has firstEnter 1 and was visited before. The
    // visit is recorded after the test, so the first entry still shows them.
    if (!(visited && scene.firstEnter == 1)) {
        reactorsShown = true;
        if (gameScene) gameScene->showReactors(scene.reactors);
        if (!visited) {
            DataCenter::instance().setGlobalSceneFirstEnter(scene.scene);
            DataCenter::instance().flush(false);
        }
    }
    sceneId = scene.scene;
    // While the cut scene runs, update does not reach the waves, so the first one spawns only
    // after it ends.
    if (scene.cutScene0 != 0) {
        sceneState = Level::STEP_CUT_SCENE;
        cutScene_.init(scene.cutScene0);
    } else {
        sceneState = Level::STEP_BATTLE;
    }
}

// Only chooses the target. Until performChangeScene runs, level->curScene is already the new scene
// while waves still belongs to the old one. An unknown id returns before anything is changed.
void LevelManager::changeScene(int id, const std::string& portName) {
    if (!level) return;
    const SceneData* next = level->findScene(id);
    if (!next) {
        ENG_ERROR("level.json: level %d has no scene %d for portal target \"%s\"; the battle goes on",
                  level->levelId, id, portName.c_str());
        return;
    }
    sceneId = id;
    level->curSceneId = id;
    level->curScene = next;
    level->mapName = next->map.str();
    targetPort = portName;
    if (gameScene) gameScene->enterChangeEffect();
    PlotTrigger::checkTrigger(TRIGGER_SCENE_CHANGED, id);
}

void LevelManager::performChangeScene() {
    ++changeScenes;
    if (!level || !level->curScene || !gameScene) return;
    // The order matters: the map comes first because portals, reactors and the hero's place are
    // set on it, and the camera moves last because it has to find the hero at the new spot.
    gameScene->changeMap(level->mapName);
    gameScene->cleanDebugBox();
    startScene(*level->curScene);
    if (Player* hero = gameScene->heroUnit()) {
        gameScene->showPortal(targetPort);
        eng::Vec2 at;
        if (gameScene->getPortByName(targetPort)) {
            at = gameScene->getPortPos(targetPort);
        } else {
            ENG_ERROR("map %s: no portal \"%s\"; the hero stands at the hero spawn point", level->mapName.c_str(),
                      targetPort.c_str());
            at = gameScene->getHeroSpawnPoint();
        }
        hero->setPosTo(at);
    }
    if (gameScene->camera) gameScene->camera->relocate();
    gameScene->exitChangeEffect();
}

void LevelManager::checkPortals(float x, float depth) {
    // While the map is changing the hero may still stand in the portal; without this test the
    // change would be started again.
    if (!level || !level->curScene || !gameScene || gameScene->changingMap) return;
    const PortalData* portal = gameScene->checkEnterPortal(level->curScene->portals, eng::Vec2(x, depth));
    if (!portal) return;
    if (!level->findScene(portal->targetScene)) {
        ENG_ERROR("level.json: level %d, scene %d: portal \"%s\" leads to no scene %d; skipped", level->levelId,
                  sceneId, portal->name.c_str(), portal->targetScene);
        return;
    }
    // The target travels with the cut scene, and cutSceneEnded makes the change once it is over.
    if (level->curScene->cutScene1 != 0) {
        sceneState = Level::STEP_CUT_SCENE;
        cutScene_.init(level->curScene->cutScene1, portal->targetScene, portal->targetPort);
    } else {
        changeScene(portal->targetScene, portal->targetPort);
    }
}

void LevelManager::showDia(float) {
    sceneState = Level::STEP_CUT_SCENE;
    cutScene_.init(BOSS_CUT_SCENE_ID);
}

void LevelManager::changeSceneState(int state) {
    LevelManager& flow = instance();
    // A request to go back to battle is ignored while a cut scene is still playing; other changes
    // are taken as they come.
    if (state == Level::STEP_BATTLE && flow.sceneState == Level::STEP_CUT_SCENE && flow.cutScene_.playing) return;
    flow.sceneState = state;
}

void LevelManager::cutSceneEnded() {
    sceneState = Level::STEP_BATTLE;
    // Target and port are copied out because cutScene_ is initialised again before changeScene
    // uses them.
    const int next = cutScene_.targetScene;
    const std::string port = cutScene_.targetPort;
    cutScene_.init(0);
    if (next != 0) changeScene(next, port);
}

// The first answer of a scene is always shown: a scene that starts cleared opens its portals.
void LevelManager::setSceneLock(bool lock) {
    // updateBattle calls this every frame, so enableGo is called only on a change or for the first
    // answer after startScene.
    if (lock != sceneLocked || !lockShown) GameContext::enableGo(!lock);
    sceneLocked = lock;
    lockShown = true;
}

// Once set, the flag stays set until reset. On a map from 0 to 1000 the hero must stand strictly
// between 80 and 920.
void LevelManager::checkIsHeroInCurrentArea() {
    if (heroEnteredArea || !gameScene) return;
    const Player* hero = gameScene->heroUnit();
    if (hero && hero->pos.x > gameScene->minX() + 80.f && hero->pos.x < gameScene->maxX() - 80.f)
        heroEnteredArea = true;
}

// ---- Frames and kills --------------------------------------------------------------------

void LevelManager::update(float dt) {
    ++updates;
    if (option::disableLevel || !level) return;
    if (level->state != Level::STATE_RUNNING) return;
    checkIsHeroInCurrentArea();
    if (sceneState != Level::STEP_BATTLE) {
        if (cutScene_.update(dt)) cutSceneEnded();
        return;
    }
    // Clearing bit 4 maps both SURVIVE (2) and ENDLESS (6) to 2, and no other type gives 2: HUNT
    // stays 3 and EXPEDITION becomes 0. These two kinds spawn their own enemies, so the scene's
    // waves, lock and portals are left out.
    if ((level->type & ~4) == Level::SURVIVE) {
        level->update(dt);
        return;
    }
    updateBattle(dt);
    // The kinds with rules of their own (the dungeon and bonus ticks) run them beside the waves.
    if (level && level->state == Level::STATE_RUNNING) level->update(dt);
}

Mob* LevelManager::spawnMob(const SpawnMob& line) {
    if (!gameScene) return nullptr;
    // Modes 1 to 3 use the line's own delay, given in milliseconds: 1500 becomes 1.5 s. Other
    // modes use the fixed smoke delay.
    const bool dropped = line.spawnMode >= 1 && line.spawnMode <= 3;
    Mob* mob = dropped ? gameScene->genMob(line.mobId, line.spawnIndex, true, line.delayMs / 1000.f, 0)
                       : gameScene->genMob(line.mobId, line.spawnIndex, false, GameScene::SPAWN_SMOKE_DELAY, 1);
    if (!mob) {
        // Only noted here, since a wave may still be in the middle of spawning; updateBattle asks
        // for the win after the whole wave is placed.
        if (level && level->spawnRefused()) refusalCounted = true;
        return nullptr;
    }
    // Negative faces left and positive right. With 0 the enemy faces left and the line's AI fire
    // time is not applied.
    if (line.facing != 0) {
        mob->setFacing(line.facing < 0 ? Object::FACING_LEFT : Object::FACING_RIGHT);
        setAIFireTime(mob, line.aiFireTime);
    } else {
        mob->setFacing(Object::FACING_LEFT);
    }
    return mob;
}

void LevelManager::waveFought() {
    ++waveIndex;
    waveKills = 0;
    waveSpawned = 0;
}

void LevelManager::updateBattle(float dt) {
    elapsed += dt;
    // Equal counters mean the current wave has not started. Both begin at 0; starting makes
    // wavesStarted 1, and when the wave is fought waveIndex becomes 1 too, which lets the next
    // wave start. One wave at most starts per frame.
    if (waves && waveIndex == wavesStarted && waveIndex < waves->size()) {
        for (const auto& line : (*waves)[waveIndex]) pendingSpawns.push_back(*line);
        ++wavesStarted;
        waveSpawned = 0;
        // Counts enemies actually placed, because mobDie compares deaths with this number. A wave
        // of 5 lines with 2 refused is over after 3 deaths.
        for (const SpawnMob& line : pendingSpawns)
            if (spawnMob(line)) ++waveSpawned;
        pendingSpawns.clear();
        if (waveSpawned == 0) waveFought();  // nothing came: the wave is over at once
    }
    if (refusalCounted) {
        // No death will come for the lines that placed nobody: the win may be met now.
        refusalCounted = false;
        if (gameScene && gameScene->battlePhase == 1 && level->updateFinishCondition()) {
            gameScene->battleEnd();
            // The battle has ended, so the lock and the portals are not touched in this frame.
            return;
        }
    }
    if (isAllMobDied()) {
        setSceneLock(false);
        GuideManager& guide = GuideManager::instance();
        // The flag makes the skill step start once, though the scene stays cleared for many
        // frames.
        if (guide.isInGuideLevel() && sceneId == GUIDE_SCENE_ID && guide.isSkillGuided() && !guideSkillStarted) {
            guideSkillStarted = true;
            guide.guideStart(GUIDE_SKILL_STEP);
        }
    } else {
        setSceneLock(true);
    }
    Player* hero = gameScene ? gameScene->heroUnit() : nullptr;
    if (hero && hero->canWalk()) checkPortals(hero->pos.x, hero->pos.z);
}

void LevelManager::mobDie(int instanceId, int mobId) {
    ++mobDeaths;
    if (!level) return;
    ++waveKills;
    // A wave can end only after it has started. Survive and endless levels do not run
    // updateBattle, so wavesStarted stays 0 for them and this never fires.
    if (waves && waveIndex < waves->size() && waveIndex < wavesStarted && waveKills >= waveSpawned) waveFought();
    level->mobDie(instanceId, mobId);
    // Tested after the wave may have moved on, so the death that finishes the first wave already
    // sees index 1.
    if (sceneId == GUIDE_FIRST_SCENE_ID && waveIndex == 1)
        PlotManager::instance().startChapter(GUIDE_WAVE_CHAPTER, false, 2.f, nullptr);
}

// The finished flag wins regardless of the level's own rule, and even without a level. The
// argument is not used.
bool LevelManager::updateFinishCondition(int) { return finished || (level && level->updateFinishCondition()); }

}  // namespace zel
