#pragma once
// Records of the level content tables: levels and their scenes with spawn, portal and
// reactor lines, enemy kinds, cut-scene lines, basic-attack combos, level descriptions,
// loading tips and gifts, and the endless-mode waves. Members are named after their keys.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resource/CfgText.h"
#include "resource/ComboActionData.h"
#include "resource/TableRecords.h"

namespace zel {

// One enemy spawn: one line "mobId,spawnIndex,spawnMode,delayMs[,facing[,aiFireTime]]".
struct SpawnMob {
    int mobId = 0;
    int spawnIndex = 0;
    int spawnMode = 0;  // 1 to 3: spawn mode 1 after delayMs; else mode 0 after 0.2 s
    float delayMs = 0;
    int facing = 0;  // 0: facing -1
    int aiFireTime = 0;
};

// A portal of a scene and where it leads.
struct PortalData {
    std::string name;        // the portal's name in the map
    int targetScene = 0;     // scene number it leads to
    std::string targetPort;  // portal where the hero is placed in the target scene
};

// A reactor placed by a scene: one line "id,spawnIndex,name[,param]".
struct SpawnReactor {
    int id = 0;
    int spawnIndex = 0;
    std::string name;
    int param = 0;
};

using SpawnList = std::vector<std::unique_ptr<SpawnMob>>;

// The keyed fields of one scene row of level.json.
struct SceneFields {
    int32_t level = 0;
    int32_t scene = 0;
    int32_t final = 0;
    int32_t firstEnter = 0;
    CfgText map;
    CfgText sp;
    int32_t timeLimit = 0;
    int32_t gradeDieNum = 0;
    int32_t gradeSTime = 0;
    int32_t gradeATime = 0;
    int32_t gradeComboNum = 0;
    int32_t gradeHpPct = 0;
    int32_t condType = 0;
    int32_t arg1 = 0;
    int32_t arg2 = 0;
    int32_t lotto = 0;
    int32_t cutScene0 = 0;
    int32_t cutScene1 = 0;
    int32_t lottoId = 0;
    int32_t lottoChance = 0;
    int32_t cardLotto0 = 0;
    int32_t cardLotto1 = 0;
    int32_t gold = 0;
    int32_t exp = 0;
    int32_t itemId = 0;
    int32_t goldItemId = 0;
    int32_t diaItemId = 0;
    int32_t levelType = 0;
    int32_t levelArg1 = 0;
    int32_t levelArg2 = 0;
    int32_t chaseType = 0;
};

// One scene of a level: its keyed fields and the lists parsed from its text fields.
struct SceneData : SceneFields {
    std::vector<std::unique_ptr<PortalData>> portals;
    SpawnList mobs;                // every line of "mobs"
    std::vector<SpawnList> waves;  // wave 0 from "mobs" (separate records), then "mobs1".."mobs9"
    std::vector<std::unique_ptr<SpawnReactor>> reactors;
};

struct LevelData {
    int level = 0;
    std::map<int, std::unique_ptr<SceneData>> scenes;  // by scene number
};

// The keyed fields of one row of mob.json.
struct MobFields {
    CfgText name;
    int32_t id = 0;
    uint32_t flags = 0;
    int32_t templateID = 0;
    int32_t walkSpeed = 0;
    int32_t HP = 0;
    int32_t ATK = 0;
    int32_t DEF = 0;
    int32_t level = 0;
    CfgText voice;
    CfgText sound;
    CfgText avatar;
    int32_t canNotFall = 0;
    float scale = 0;
    float shadowScale = 0;
    int32_t skin = 0;
    CfgText weapon;
    CfgText walk;
    CfgText skillId;   // "basic,ids|further,ids"
    CfgText skillPer;  // weights of the further skills
    int32_t exp = 0;
    int32_t lottoId = 0;
    int32_t lottoId1 = 0;
    int32_t lottoProb1 = 0;
    int32_t lottoId2 = 0;
    int32_t lottoProb2 = 0;
    int32_t lottoId3 = 0;
    int32_t lottoProb3 = 0;
    int32_t beforeTime = 0;
    int32_t attackCd = 0;
    float paPercent = 0;
    int32_t attackMode = 0;
    int32_t sType = 0;  // 2: boss
    CfgText buffId;     // "id_level|id_level"
};
struct MobData : MobFields {};

// One dialogue line of cutScene.json.
struct CutSceneFields {
    int32_t sceneId = 0;
    int32_t linesId = 0;
    CfgText charName;
    int32_t position = 0;
    CfgText emotion;
    CfgText lines;
    CfgText bgm;
};
struct CutSceneData : CutSceneFields {};


struct LevelDescData {
    int id = 0;
    CfgText name;
    CfgText desc;
    int energy = 0;
    int levelType = 0;
    int levelArg1 = 0;
    int levelArg2 = 0;
    int levelArg3 = 0;
    int finishTime = 0;
    int remainBlood = 0;
    int levelPower = 0;
    std::vector<int> items;
    int weather = 0;
};

struct LoadingTipData {
    int id = 0;
    CfgText tips;
    int minLevel = 0;
    int maxLevel = 0;
};

struct LoadingGiftData {
    int id = 0;
    std::vector<int> items;
    int diamond = 0;
    int strengthLevel = 0;
    int refineLevel = 0;
};

// One endless-mode group: the entries of every row with this numMax.
struct InfinityData {
    struct MData {
        int mobId = 0;
        int score = 0;
        int reactor = 0;
    };
    std::vector<MData> mobs;
    std::vector<MData> bosses;  // mobId mod 100 == 31
    int numMax = 0;
};

// Line formats of the level table. Bad lines are skipped with an error line.
// A new spawn, or null for a line of fewer than four pieces.
std::unique_ptr<SpawnMob> parseMob(std::string_view line);
// Appends one portal; nothing when name or target is null or the target lacks a piece.
void parsePortals(const char* name, const char* target, std::vector<std::unique_ptr<PortalData>>& portals);
// Appends one reactor per line of three or more pieces.
void parseReactos(const char* text, std::vector<std::unique_ptr<SpawnReactor>>& reactors);
// Appends the spawn of every line of text; a null text adds nothing.
void fillMobs(const char* text, SpawnList& list);
void fillSceneMob(const char* text, SceneData& scene);
inline bool isFinalScene(const SceneData& scene) { return scene.final == 1; }

}  // namespace zel
