/*
 * Keeps the rules of a running level: which enemies count, when the battle is won and how it is
 * graded. LevelFactory picks the subclass from the description, and the level manager then drives
 * it through update, mobDie and updateFinishCondition. Most kinds leave the placing of enemies to
 * the manager's waves, but the survive and endless kinds spawn their own from update. Kills are
 * counted for the whole level and are not reset when the scene changes. The dungeon kinds instead
 * count down from the number of spawn lines, so a line that places nobody has to be reported
 * through spawnRefused.
 */
#include "battle/Level.h"

#include <algorithm>
#include <cstdlib>

#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "info/CharInfo.h"
#include "objects/Player.h"
#include "objects/Reactor.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"

namespace zel {

// Counts lines over all scenes, including those the hero has not entered yet. The dungeon kinds
// start their remaining count from this number.
int countSpawnLines(const LevelData& data) {
    int n = 0;
    for (const auto& [id, scene] : data.scenes)
        for (const SpawnList& wave : scene->waves) n += static_cast<int>(wave.size());
    return n;
}

namespace {

// A grade field of the final scene; 0 when the level has none.
int gradeOf(const SceneData* finalScene, int32_t SceneFields::*field) {
    return finalScene ? finalScene->*field : 0;
}

}  // namespace

// ---- Level -------------------------------------------------------------------------------

Level::Level(Type t, const LevelData& data, const LevelDescData& d, GameScene* s)
    : type(t), levelId(data.level), levelData(&data), desc(d), scene(s) {
    // The scenes are a map ordered by id, so play begins in the scene with the lowest one. With no
    // scenes, curScene stays null and the map name empty.
    if (!data.scenes.empty()) {
        curScene = data.scenes.begin()->second.get();
        curSceneId = curScene->scene;
        mapName = curScene->map.str();
    }
    levelName = desc.name.str();
}

Level::~Level() = default;

// A time exactly equal to finishTime costs nothing. With remainBlood 30 and a maximum of 1000 HP,
// the second point is added below 300 HP. Without a hero or a character record the HP part is
// skipped, so the result is then 0 or 1.
int Level::calcGrade(const BattleStatistics& stats) const {
    int grade = stats.elapsedTime > static_cast<float>(desc.finishTime) ? 1 : 0;
    const Player* hero = scene ? scene->heroUnit() : nullptr;
    const CharInfo* record = GameContext::charInfo;
    if (hero && record && hero->hp < record->maxHp() * desc.remainBlood / 100) ++grade;
    return grade;
}

// The total and the per-kind count must grow together: survive and hunt levels read the total,
// while normal and expedition levels read the count by kind.
void Level::countKill(int mobId) {
    ++killsByMob[static_cast<unsigned>(mobId)];
    ++kills;
}

void Level::mobDie(int, int mobId) { countKill(mobId); }

// Uses find instead of the index operator, so asking about a kind that was never killed adds no
// entry to the map.
unsigned Level::killsOf(unsigned mobId) const {
    auto it = killsByMob.find(mobId);
    return it == killsByMob.end() ? 0u : it->second;
}

// Null means there is no current scene, which differs from an empty list for a scene without
// portals.
const std::vector<std::unique_ptr<PortalData>>* Level::getCurrentScenePortals() const {
    return curScene ? &curScene->portals : nullptr;
}

const std::vector<std::unique_ptr<SpawnReactor>>* Level::getCurrentSceneReactors() const {
    return curScene ? &curScene->reactors : nullptr;
}

const SceneData* Level::findScene(int sceneId) const {
    auto it = levelData->scenes.find(sceneId);
    return it == levelData->scenes.end() ? nullptr : it->second.get();
}

const SceneData* Level::lastScene() const {
    return levelData->scenes.empty() ? nullptr : levelData->scenes.rbegin()->second.get();
}

// Takes the first scene in id order that passes isFinalScene. That need not be the one lastScene
// returns, which goes by the highest id alone.
const SceneData* Level::getFinalSceneData() const {
    for (const auto& [id, s] : levelData->scenes)
        if (isFinalScene(*s)) return s.get();
    return nullptr;
}

int Level::getGradeDieNum() const { return gradeOf(getFinalSceneData(), &SceneFields::gradeDieNum); }

int Level::getGradeSTime() const { return gradeOf(getFinalSceneData(), &SceneFields::gradeSTime); }

int Level::getGradeATime() const { return gradeOf(getFinalSceneData(), &SceneFields::gradeATime); }

int Level::getGradeComboNum() const { return gradeOf(getFinalSceneData(), &SceneFields::gradeComboNum); }

int Level::getGradeHpPct() const { return gradeOf(getFinalSceneData(), &SceneFields::gradeHpPct); }

// ---- Normal ------------------------------------------------------------------------------

NormalLevel::NormalLevel(const LevelData& data, const LevelDescData& d, GameScene* s) : Level(NORMAL, data, d, s) {
    // Adds to the limit the scene already has, whereas the endless level overwrites it.
    if (scene) scene->incTimeLimit(static_cast<float>(d.levelArg1));
}

// There are two ways to win. A scene with condType 1 is won once arg2 enemies of kind arg1 have
// died, even if others still stand; kills from earlier scenes of the level count too. Otherwise
// the final scene must have no enemies left and no wave to come.
bool NormalLevel::updateFinishCondition() {
    if (curScene && curScene->condType == 1 &&
        killsOf(static_cast<unsigned>(curScene->arg1)) >= static_cast<unsigned>(curScene->arg2))
        return true;
    return curScene && isFinalScene(*curScene) && LevelManager::instance().isAllMobDied();
}

// ---- Survive -----------------------------------------------------------------------------

SurviveDungeonLevel::SurviveDungeonLevel(const LevelData& data, const LevelDescData& d, GameScene* s)
    : Level(SURVIVE, data, d, s) {
    const SceneData* last = lastScene();
    const size_t held = last ? last->waves.size() : 0;
    // stageKills has MAX_STAGES slots, so any wave beyond that is dropped here and later loops can
    // index by stagesHeld.
    if (held > MAX_STAGES)
        ENG_ERROR("level.json: level %d holds %zu survive waves; only the first %d are played", levelId, held,
                  MAX_STAGES);
    stagesHeld = static_cast<int>(std::min<size_t>(held, MAX_STAGES));
    // Thresholds are running totals, because they are compared with the kills of the whole level.
    // Waves of 3, 4 and 5 lines give 3, 7 and 12.
    for (int i = 0; i < stagesHeld; ++i)
        stageKills[i] = static_cast<int>(last->waves[i].size()) + (i > 0 ? stageKills[i - 1] : 0);
    targetStage = d.levelArg1;
    // The stage never passes stagesHeld, so a higher target could not be reached. With no waves at
    // all a positive target becomes 0 and the level counts as won at once.
    if (targetStage > stagesHeld) {
        ENG_ERROR("levelDesc.json: level %d: survive target %d beyond its %d waves; the target is %d", levelId,
                  targetStage, stagesHeld, stagesHeld);
        targetStage = stagesHeld;
    }
}

// Spawns a whole wave in one frame, and only when asked by spawnPending. mobDie merely sets that
// flag, so a new wave appears in the next update and not in the middle of handling a death.
void SurviveDungeonLevel::update(float) {
    if (!spawnPending) return;
    spawnPending = false;
    if (stage >= stagesHeld) return;  // no such wave: nothing spawns
    // If the first wave brought 3 enemies and only 2 of the second wave's 4 lines place one, the
    // second threshold drops from 7 to 5. Left at 7, it would wait for deaths that never come.
    int spawned = 0;
    for (const auto& line : lastScene()->waves[stage])
        if (LevelManager::instance().spawnMob(*line)) ++spawned;
    // The threshold counts the enemies that came; a wave that brought none is over at once.
    stageKills[stage] = (stage > 0 ? stageKills[stage - 1] : 0) + spawned;
    if (spawned == 0) {
        ++stage;
        spawnPending = true;
    }
}

// The base call comes first because the threshold test reads the kill total it raises. A single
// death moves the stage on by one at most.
void SurviveDungeonLevel::mobDie(int instanceId, int mobId) {
    Level::mobDie(instanceId, mobId);
    if (stage < stagesHeld && kills >= static_cast<unsigned>(stageKills[stage])) {
        ++stage;
        spawnPending = true;
        if (scene) scene->updateLevelMSG(stage);
    }
}

bool SurviveDungeonLevel::updateFinishCondition() { return stage >= targetStage; }

// ---- Hunt, expedition --------------------------------------------------------------------

HuntDungeonLevel::HuntDungeonLevel(const LevelData& data, const LevelDescData& d, GameScene* s)
    : Level(HUNT, data, d, s), targetKills(d.levelArg1) {}

// The base counts the death first, so the number shown already includes it.
void HuntDungeonLevel::mobDie(int instanceId, int mobId) {
    Level::mobDie(instanceId, mobId);
    if (scene) scene->updateLevelMSG(static_cast<int>(kills));
}

bool HuntDungeonLevel::updateFinishCondition() { return kills >= static_cast<unsigned>(targetKills); }

ExpeditionDungeonLevel::ExpeditionDungeonLevel(const LevelData& data, const LevelDescData& d, GameScene* s)
    : Level(EXPEDITION, data, d, s), targetMobId(d.levelArg1), targetCount(d.levelArg2) {}

// Every death is counted, but the message shows only those of the target kind, the same number the
// finish condition reads.
void ExpeditionDungeonLevel::mobDie(int instanceId, int mobId) {
    Level::mobDie(instanceId, mobId);
    if (scene) scene->updateLevelMSG(static_cast<int>(killsOf(static_cast<unsigned>(targetMobId))));
}

bool ExpeditionDungeonLevel::updateFinishCondition() {
    return killsOf(static_cast<unsigned>(targetMobId)) >= static_cast<unsigned>(targetCount);
}

// ---- Endless -----------------------------------------------------------------------------

EndlessDungeonLevel::EndlessDungeonLevel(const LevelData& data, const LevelDescData& d, GameScene* s)
    : Level(ENDLESS, data, d, s), infinity(&ResourceManager::instance().getInfinityMap()) {
    if (scene) scene->timeLimit = TIME_LIMIT;
}

// Nothing moves while an enemy stands or the run is held by ended. Once the field is empty, the
// first frame announces the next wave and stops the clock, and the wave spawns when REST_TIME is
// reached. With frames of 0.5 s the announcement comes in the first empty frame and the spawn in
// the fourth.
void EndlessDungeonLevel::update(float dt) {
    if (ended || !LevelManager::instance().isNoMob()) return;
    restTimer += dt;
    if (!waveAnnounced) {
        ++waveNum;
        QuestManager::getInstance().update(6, 1, false);
        // waveNum has just been raised to the coming wave, so one less is reported: 0 before the
        // first wave, 4 when wave 5 is announced.
        AchievementManager::instance().onHeroTrial(waveNum - 1);
        if (scene) scene->updateTitleNum(waveNum);
        if (scene) {
            // Elapsed time starts from zero for each wave, and the clock stays stopped until the
            // rest is over.
            scene->battleStats.elapsedTime = 0.f;
            scene->stopTime(true);
        }
        waveAnnounced = true;
    }
    if (restTimer < REST_TIME) return;
    restTimer = 0.f;
    waveAnnounced = false;
    if (scene) scene->stopTime(false);
    spawnWave();
}

void EndlessDungeonLevel::spawnWave() {
    if (infinity->empty()) {
        ENG_ERROR("infinity.json: the endless table is empty; wave %d spawns nothing", waveNum);
        return;
    }
    const InfinityData* entry = nullptr;
    // The map is in ascending order, so the first key not below the wave number is the right
    // group. With keys 10 and 20, wave 7 uses 10 and wave 11 uses 20. waveKey is kept because
    // mobDie looks up the scores under it.
    for (const auto& [key, group] : *infinity)
        if (key >= waveNum && group) {
            entry = group.get();
            waveKey = key;
            break;
        }
    if (!entry) {  // past the table: its last entry, whose key finds the scores
        waveKey = infinity->rbegin()->first;
        entry = infinity->rbegin()->second.get();
    }
    // Waves 5, 10, 15 and so on bring one boss; the others bring ten enemies.
    const bool bossWave = waveNum % 5 == 0;
    const std::vector<InfinityData::MData>& rows = bossWave ? entry->bosses : entry->mobs;
    if (rows.empty()) {
        ENG_ERROR("infinity.json: numMax %d has no %s rows; wave %d spawns nothing", waveKey,
                  bossWave ? "boss" : "mob", waveNum);
        return;
    }
    const int count = bossWave ? 1 : 10;
    for (int i = 1; i <= count; ++i) {
        SpawnMob line;
        // Each enemy is drawn independently, so one kind can come several times in a wave. The
        // spawn index runs from 1, not 0.
        line.mobId = rows[static_cast<size_t>(eng::rand48().next() % static_cast<long>(rows.size()))].mobId;
        line.spawnIndex = i;
        LevelManager::instance().spawnMob(line);
    }
}

// Builds the reactor only to learn whether the factory can make it; the temporary pointer destroys
// it again at once. An id of 0 means the enemy has no reward reactor.
bool EndlessDungeonLevel::rewardReactorCanBeMade(int mobId) {
    const int reactorId = ResourceManager::instance().getInfinityReactor(mobId);
    if (reactorId == 0) return false;
    return std::unique_ptr<Reactor>(ReactorFactory::make(reactorId, 0.f, 0.f, 0.f, -1)) != nullptr;
}

// Does not call the base, so kills and killsByMob stay untouched here and the score is the only
// tally. A boss is recognised by an id ending in 31, such as 1031, and not by the wave it came in.
void EndlessDungeonLevel::mobDie(int, int mobId) {
    auto it = infinity->find(waveKey);
    const bool boss = mobId % 100 == 31;
    // Scores come from the group that spawned the current wave. An enemy without a row there adds
    // nothing.
    if (it != infinity->end() && it->second) {
        const auto& rows = boss ? it->second->bosses : it->second->mobs;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.mobId == mobId; });
        if (row != rows.end()) score += row->score;
    }
    if (!boss) return;
    // Holds update back, so no further wave is announced until missionStart clears it.
    ended = true;
    if (scene) {
        scene->stopTime(true);
        scene->battleStats.elapsedTime = 0.f;
    }
    // No reward reactor will resume the run: it goes on at once.
    if (!rewardReactorCanBeMade(mobId)) {
        ENG_ERROR("infinity.json: boss %d leaves no reward reactor; the run goes on", mobId);
        missionStart();
    }
}

void EndlessDungeonLevel::missionStart() {
    ended = false;
    if (scene) scene->stopTime(false);
}

// ---- Dungeons ----------------------------------------------------------------------------

MobDungeonLevel::MobDungeonLevel(const LevelData& data, const LevelDescData& d, GameScene* s, Type t)
    : Level(t, data, d, s), remaining(countSpawnLines(data)) {}

// The timer goes back to zero instead of keeping the surplus. With frames of 0.4 s and an interval
// of 1 s, doUpdate runs every 1.2 s.
void MobDungeonLevel::update(float dt) {
    tickTimer += dt;
    if (tickTimer >= tickInterval) {
        tickTimer = 0.f;
        doUpdate();
    }
}

void MobDungeonLevel::mobDie(int instanceId, int mobId) {
    Level::mobDie(instanceId, mobId);
    remaining = std::max(remaining - 1, 0);
}

// While target keeps its initial 0, the progress half is met from the start and the remaining
// enemies alone decide.
bool MobDungeonLevel::updateFinishCondition() { return remaining <= 0 && progress >= target; }

// The line will bring no death, so it is taken off here instead. Returning true makes the level
// manager ask the finish condition again.
bool MobDungeonLevel::spawnRefused() {
    remaining = std::max(remaining - 1, 0);
    return true;
}

BonusDungeonLevel::BonusDungeonLevel(const LevelData& data, const LevelDescData& d, GameScene* s)
    : MobDungeonLevel(data, d, s, MOB_DUNGEON) {}

// Replaces the base tick and does not call doUpdate. Each time ticking is switched on, it gives
// one step of progress after the interval and switches itself off; the time after that goes to
// idleTime.
void BonusDungeonLevel::update(float dt) {
    if (!ticking) {
        idleTime += dt;
        return;
    }
    tickTimer += dt;
    if (tickTimer >= tickInterval) {
        tickTimer = 0.f;
        ticking = false;
        progress = std::min(progress + 1, target);
    }
}

BossDungeonLevel::BossDungeonLevel(const LevelData& data, const LevelDescData& d, GameScene* s)
    : Level(BOSS_DUNGEON, data, d, s), remaining(countSpawnLines(data)) {}

// This count may fall below zero, unlike the mob dungeon's, which is why the finish test uses <=
// 0.
void BossDungeonLevel::mobDie(int instanceId, int mobId) {
    Level::mobDie(instanceId, mobId);
    --remaining;
}

bool BossDungeonLevel::updateFinishCondition() { return remaining <= 0; }

bool BossDungeonLevel::spawnRefused() {
    --remaining;
    return true;
}

PKDungeonLevel::PKDungeonLevel(const LevelData& data, const LevelDescData& d, GameScene* s)
    : Level(PK_DUNGEON, data, d, s) {}

// The first death of any enemy wins the bout. The base is not called, so the kill counts stay at
// 0.
void PKDungeonLevel::mobDie(int, int) {
    defeated = true;
    AchievementManager::instance().onJoinPK();
}

// ---- Factory -----------------------------------------------------------------------------

std::unique_ptr<Level> LevelFactory::make(const LevelData& data, GameScene* scene) {
    const LevelDescData* desc = ResourceManager::instance().getLevelDescData(data.level);
    if (!desc) {
        ENG_ERROR("levelDesc.json: no row for level %d", data.level);
        return nullptr;
    }
    // Checked before any constructor runs, so a level made here has a current scene from the
    // start.
    if (data.scenes.empty()) {
        ENG_ERROR("level.json: level %d has no scenes", data.level);
        return nullptr;
    }
    std::unique_ptr<Level> level;
    switch (desc->levelType) {
        case 2: level = std::make_unique<SurviveDungeonLevel>(data, *desc, scene); break;
        case 3: level = std::make_unique<HuntDungeonLevel>(data, *desc, scene); break;
        case 4: level = std::make_unique<ExpeditionDungeonLevel>(data, *desc, scene); break;
        case 6: level = std::make_unique<EndlessDungeonLevel>(data, *desc, scene); break;
        case 10: level = std::make_unique<MobDungeonLevel>(data, *desc, scene); break;
        case 11: level = std::make_unique<BossDungeonLevel>(data, *desc, scene); break;
        case 12: level = std::make_unique<PKDungeonLevel>(data, *desc, scene); break;
        case 13: level = std::make_unique<BonusDungeonLevel>(data, *desc, scene); break;
        default: level = std::make_unique<NormalLevel>(data, *desc, scene); break;
    }
    if (!level->init()) return nullptr;
    return level;
}

// Must be kept in step with the switch in make. Types 10 and 13 build different classes but store
// the same type, so code that reads type cannot tell them apart.
Level::Type LevelFactory::storedType(int levelType) {
    switch (levelType) {
        case 2: return Level::SURVIVE;
        case 3: return Level::HUNT;
        case 4: return Level::EXPEDITION;
        case 6: return Level::ENDLESS;
        case 10:
        case 13: return Level::MOB_DUNGEON;
        case 11: return Level::BOSS_DUNGEON;
        case 12: return Level::PK_DUNGEON;
        default: return Level::NORMAL;
    }
}

}  // namespace zel
