#pragma once
// Records of the combat content tables: skills with their actions and effects, projectiles,
// buffs, reactors, aids, story steps and triggers, weapons and fashions. Members are named
// after their keys.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "resource/CfgText.h"

namespace zel {

// One visual effect of a skill action: "act%deff%d", "act%dani%d", "act%dtype%d".
struct SkillEffectData {
    CfgText eff;  // effect skeleton name
    CfgText ani;  // animation of the effect
    int32_t type = 0;
};

struct SkillAnimationData {
    // One action step: keys "act%d", "loop%d", ... "camshake%d".
    struct AnimationData {
        CfgText act;  // animation name; present actions count in actionCount
        int32_t loop = 0;
        int32_t xforce = 0;
        int32_t yforce = 0;
        int32_t moveType = 0;
        int32_t xmove = 0;
        int32_t ymove = 0;
        int32_t xoffset = 0;
        int32_t yoffset = 0;
        int32_t projectile = 0;  // projectile id fired; 0 or below: none
        int32_t projectilex = 0;
        int32_t projectiley = 0;
        CfgText hit;
        int32_t hitDir = 0;  // "hit%ddir"
        int32_t blood = 0;
        int32_t camshake = -1;  // -1 when absent
        SkillEffectData effects[4];
        int32_t effectCount = 0;  // effects whose name is present
    };
    int actionCount = 0;
    AnimationData actions[4];

    // Appends the animation names of the actions that names lacks.
    void appendActs(std::vector<std::string>& names) const;
};

struct SkillFields {
    int32_t id = 0;
    int32_t type = 0;  // 0: basic attack
    uint32_t flags = 0;
    int32_t target = 0;
    int32_t targetNum = 0;
    int32_t effect = 0;
    float range = 0;
    float zTolerance = 0;  // 0: the global zTolerance
    int32_t attack = 0;
    float attackPct = 0;   // 0 or absent: 1.0
    int32_t armor = 0;
    int32_t maxHp = 0;
    int32_t maxSp = 0;
    int32_t crtRate = 0;
    int32_t conSp = 0;
    float cooldown = 0;
    int32_t reqLevel = 0;
    int32_t reqGold = 0;
    int32_t reqDiamon = 0;
    int32_t reqDiamonCom = 0;
    int32_t unlockReqLevel = 0;
    int32_t unlockReqDia = 0;
    int32_t unlockReqDia1 = 0;
    int32_t isBreak = 0;
};

struct SkillData : SkillFields, SkillAnimationData {
    std::string name;
    std::string desc;
    std::set<std::string> resNames;  // skeletons and effects that casting the skill needs
};

struct ProjectileFields {
    int32_t id = 0;
    CfgText sprite;
    uint32_t flags = 0;
    int32_t type = 0;  // 0: no skeleton of its own
    int32_t xoff = 0;
    int32_t yoff = 0;
    int32_t zoff = 0;
    int32_t speed = 0;
    int32_t yspeed = 0;
    int32_t range = 0;
    float zTolerance = 0;
    int32_t xforce = 0;
    int32_t yforce = 0;
    CfgText hit;
    int32_t hitTimes = 0;
    float interval = 0;
    float traceDur = 0;
    float fireDelay = 0;
    CfgText state0;  // "skeleton/animation"
    float state0Scale = 1;
    int32_t state0Flip = 0;
    CfgText state1;
    float state1Scale = 1;
    int32_t state1Flip = 0;
    int32_t isBreak = 0;
    int32_t ylimit = 0;
};
struct ProjectileData : ProjectileFields {};

struct BuffFields {
    int32_t id = 0;
    CfgText name;
    int32_t sType = 0;
    int32_t type = 0;
    float lastTime = 0;
    float duration = 0;
    int32_t maxCount = 0;
    int32_t attackTrigger = 0;
    int32_t rate = 0;
    int32_t prop[3] = {0, 0, 0};        // "prop1".."prop3"
    float value[3] = {0, 0, 0};         // "value1".."value3"
    float delta[3] = {0, 0, 0};         // "delta1".."delta3"
    int32_t state = 0;
};
struct BuffData : BuffFields {};

struct ReactorFields {
    int32_t id = 0;
    int32_t type = 0;
    uint32_t flags = 0;
    int32_t toughness = 0;
    CfgText sprite;
    CfgText lottoId;   // '|' list of lotto ids; "-1": none
    CfgText lottoPer;  // '|' list of percents by position
    int32_t stateNum = 0;
    int32_t initState = 0;
    int32_t skillId = 0;
    CfgText portalName;
};
struct ReactorData : ReactorFields {};

struct AidFields {
    int32_t id = 0;
    CfgText avatar;
    int32_t skinId = 0;
    int32_t skillId = 0;
    float cooldown = 0;
};
struct AidData : AidFields {};

struct PlotFields {
    int32_t id = 0;
    int32_t chapterId = 0;
    int32_t sectionId = 0;
    int32_t stepId = 0;
    CfgText target;
    int32_t action = 0;
    CfgText var1;
    float delay = 0;
};
struct PlotData : PlotFields {};

struct PlotTriggerFields {
    int32_t id = 0;
    int32_t conditionPid = 0;
    int32_t conditionVar = 0;
    int32_t chapterId = 0;
    int32_t isloop = 0;
};
struct PlotTriggerData : PlotTriggerFields {};

struct WeaponFields {
    int32_t id = 0;
    CfgText name;
    int32_t combo = 0;
    int32_t attack = 0;
    int32_t armor = 0;
    int32_t crtRate = 0;
    int32_t reqMoney = 0;
    int32_t reqIron1 = 0;
    int32_t reqIron2 = 0;
};
struct WeaponData : WeaponFields {};

struct FashionFields {
    int32_t id = 0;
    CfgText name;
    int32_t maxHp = 0;
    int32_t maxSp = 0;
    int32_t attack = 0;
    int32_t armor = 0;
    int32_t crtRate = 0;
    CfgText skin;
    int32_t reqMoney = 0;
    int32_t reqIron2 = 0;
    int32_t reqSoul2 = 0;
};
struct FashionData : FashionFields {};

}  // namespace zel
