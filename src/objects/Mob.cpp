/*
 * Builds an enemy from its table row and runs it through its fight and death. init() fills in the
 * sprite, stats and skill lists and then makes the AI, which reads them. Each frame the physics
 * step comes first, then the AI's choice, the attack, the animation and the display. Health
 * changes pass through addHp(), which calls die() at zero for loot, experience and kill counts,
 * while setLiveState() picks how the body goes down.
 */
#include "objects/Mob.h"

#include <algorithm>
#include <cstdlib>

#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "battle/GameScene.h"
#include "engine/core/Log.h"
#include "objects/BattleRandom.h"
#include "objects/MobAI.h"
#include "objects/Player.h"
#include "objects/Skill.h"
#include "plot/PlotManager.h"
#include "progress/AchievementManager.h"
#include "progress/LottoManager.h"
#include "progress/QuestManager.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "sprites/KindSprites.h"

namespace zel {

namespace {

// On this level the tutorial boss's health starts plot chapters, and kills add nothing to quests
// or achievements.
constexpr int TUTORIAL_LEVEL = 90;
constexpr int ENDLESS_LEVEL_TYPE = 6;

// Empty parts are dropped, and text that is not a number becomes 0 through atoi.
std::vector<int> parseIds(const std::string& text) {
    std::vector<std::string> parts;
    strsplit(text, ',', parts);
    std::vector<int> ids;
    for (const std::string& p : parts)
        if (!p.empty()) ids.push_back(std::atoi(p.c_str()));
    return ids;
}

}  // namespace

Mob::Mob(unsigned id, unsigned serial) : Unit(TYPE_MOB, serial), mobId(id) {
    camp = CAMP_MOB;
    hp = baseMaxHp = 1000;
}

Mob::~Mob() = default;

bool Mob::init() {
    mobData = ResourceManager::instance().getMobData(static_cast<int>(mobId));
    if (!mobData) return false;
    const MobData& row = *mobData;
    // A scale of zero or less in the row falls back to 1. It has to be set before the sprite is
    // made, which takes it.
    scale = row.scale > 0.f ? row.scale : 1.f;
    shadowScale = row.shadowScale > 0.f ? row.shadowScale : 1.f;
    unitFlags = static_cast<int>(row.flags);
    rank = row.sType;

    // Without its skeleton an enemy has no body box: it could never be hit, so it is not made.
    if (!ResourceManager::instance().getSkeletonData(row.avatar.str(), row.skin)) {
        ENG_ERROR("mob.json: row %u: skeleton \"%s\" (skin %d) cannot be loaded; the enemy is not made", mobId,
                  row.avatar.str().c_str(), row.skin);
        return false;
    }
    MobSprite* s = MobSprite::createWithName(row.avatar.str(), row.skin, scale, this);
    if (!s) return false;
    if (mobId == SWORD_ONLY_MOB) s->setSlotVisible(106);
    if (row.avatar.view() == "main") s->swapWeaponById(std::atoi(row.weapon.str().c_str()));
    if (isBoss()) {
        GameContext::enableBossWarning();
        s->setBoss(true);
        s->initShadow(2);
    } else {
        s->initShadow(isElite() ? 3 : 0);
        s->initHpBar();
    }
    setSprite(s);

    hp = baseMaxHp = row.HP;
    baseAtk = row.ATK;
    baseDef = row.DEF;
    walkSpeed = row.walkSpeed;
    mobBuffId = mobBuffLevel = 0;
    if (!row.buffId.view().empty()) {
        std::vector<std::string> entries, parts;
        // buffId lists id_level pairs split by a bar, and one pair is drawn at random: from
        // 501_2|502_1 the first gives buff 501 at level 2. An entry without exactly two parts
        // leaves both fields 0.
        strsplit(row.buffId.str(), '|', entries);
        if (!entries.empty()) {
            strsplit(entries[static_cast<size_t>(battleRandom(static_cast<int>(entries.size())))], '_', parts);
            if (parts.size() == 2) {
                mobBuffId = std::atoi(parts[0].c_str());
                mobBuffLevel = std::atoi(parts[1].c_str());
            }
        }
    }
    refreshCombatPower();
    loadSkillIds(row);
    // Must follow loadSkillIds() and the mobData lookup, since the AI constructors read the row
    // and the normal skill list.
    ai.reset(MobAI::createAI(row.templateID, this));
    hitAnims = {BaseSprite::ANIM_NAME_HIT_0, BaseSprite::ANIM_NAME_HIT_1};
    if (unitFlags & 1) walkAnim = riseAnim = jumpUpAnim = landAnim = "idle";
    // A walk animation named in the row wins even over the idle that flag bit 0 has just set.
    if (!row.walk.view().empty()) walkAnim = row.walk.str();
    return true;
}

std::vector<std::string> Mob::playedAnimations(const MobData& row) {
    const bool rigid = (row.flags & 1) != 0;  // never walks, falls or rises
    std::vector<std::string> names = {BaseSprite::ANIM_NAME_IDLE, BaseSprite::ANIM_NAME_HIT_0, BaseSprite::ANIM_NAME_HIT_1,
                                      BaseSprite::ANIM_NAME_DIE};
    if (!row.walk.view().empty())
        names.push_back(row.walk.str());
    else if (!rigid)
        names.push_back(BaseSprite::ANIM_NAME_WALK);
    if (!rigid)
        for (const char* n : {BaseSprite::ANIM_NAME_FELL, BaseSprite::ANIM_NAME_LIE, BaseSprite::ANIM_NAME_RISE})
            names.push_back(n);
    std::string ids = row.skillId.str();
    // Normal and special skills are read as one list here, so the bar between them becomes a
    // comma.
    std::replace(ids.begin(), ids.end(), '|', ',');
    for (int id : parseIds(ids)) {
        if (const SkillData* skill = ResourceManager::instance().getSkillData(id)) skill->appendActs(names);
    }
    return names;
}

// The text holds normal ids, then optionally a bar and special ids: 101,102|201,202 with skillPer
// 30 gives normals 101 and 102, specials 201 and 202, and percents 30 and 1. A special without its
// own percent gets 1. With no bar, all ids are normal.
void Mob::loadSkillIds(const MobData& row) {
    const std::string text = row.skillId.str();
    if (text.empty()) return;
    const size_t bar = text.find('|');
    normalSkillIds = parseIds(text.substr(0, bar));
    if (bar == std::string::npos) return;
    specialSkillIds = parseIds(text.substr(bar + 1));
    std::vector<std::string> per;
    strsplit(row.skillPer.str(), ',', per);
    specialSkillPercents.clear();
    for (size_t i = 0; i < specialSkillIds.size(); ++i)
        specialSkillPercents.push_back(i < per.size() ? std::atoi(per[i].c_str()) : 1);
}

Skill* Mob::getSkill(int skillId) {
    if (Skill* s = Unit::getSkill(skillId)) return s;
    return addSkill(skillId);
}

void Mob::setAIFireTime(int ms) {
    if (ai) ai->setFireTime(ms);
}

// ---- Frame ----------------------------------------------------------------------------------

void Mob::update(float dt) {
    Unit::update(dt);
    physics->refresh(dt);
    // Paused physics or the global stop holds back the AI and the attack, while animation and
    // display go on.
    if (!physics->paused && !GameContext::isStopMobMove) {
        if (isAlive() && ai && scene && scene->mobsActive) ai->update(dt);
        updateAttack();
    }
    updateStateAnimation();
    refreshDisplay(dt);
}

void Mob::onEnterScene(const Vec3& position) {
    // Enemies are entered at map depth (the ground drawn at half height): they stand at twice it.
    const Vec3 at{position.x, position.y, 2.f * position.z};
    placeAt(at);
    if (scene) scene->enter(this);
}

void Mob::preExitScene() {
    if (scene) scene->exit(this);
}

Unit* Mob::findNearestEnemy() {
    // The hero is the one possible enemy; a dead hero gives null, which leaves the AI without a
    // target.
    Player* hero = scene ? scene->heroUnit() : nullptr;
    return hero && hero->isAlive() ? hero : nullptr;
}

void Mob::beAttacked(Object* attacker, int damage, float forceX, float forceY, int skillType, float offsetX, float offsetY,
                     int interrupt, bool sound) {
    Unit::beAttacked(attacker, damage, forceX, forceY, skillType, offsetX, offsetY, interrupt, sound, true);
}

// ---- Health and death -----------------------------------------------------------------------

void Mob::addHp(int delta) {
    const int before = hp;
    const int top = maxHp();
    hp = std::max(0, std::min(top, hp + delta));
    // die() runs before the bars are redrawn. It returns at once for a mob that is no longer
    // alive, so further hits on a corpse pay out nothing.
    if (hp < 1) die();
    // A row with HP 0 shows 0 %.
    auto percent = [top](int v) { return top > 0 ? v * 100 / top : 0; };
    const int p = percent(hp);
    if (!isBoss()) {
        if (MobSprite* ms = mobSprite()) ms->updateHpBar(static_cast<float>(p));
        return;
    }
    if (!scene) return;
    scene->updateBloodBar(type, percent(before), p);
    scene->updateBossBar(before, hp, top, mobData ? mobData->name.str() : std::string());
    if (mobId == TUTORIAL_BOSS && scene->levelId == TUTORIAL_LEVEL) {
        // p is a whole percent, cut off: 355 of 1000 gives 35 and so belongs to chapter 6, while
        // 360 gives 36 and chapter 5.
        if (p > 35 && p <= 65)
            PlotManager::instance().startChapter(5, false, 0.f, nullptr);
        else if (p <= 35)
            PlotManager::instance().startChapter(6, true, 0.f, nullptr);
    }
}

void Mob::dropLoot() {
    if (!mobData || !scene) return;
    const int ids[3] = {mobData->lottoId1, mobData->lottoId2, mobData->lottoId3};
    const int probs[3] = {mobData->lottoProb1, mobData->lottoProb2, mobData->lottoProb3};
    // Sideways offsets by slot, so that drops from several slots do not start in one place.
    const float dx[3] = {0.f, 40.f, -40.f};
    for (int i = 0; i < 3; ++i) {
        // An unused slot is skipped before the draw, so it uses up no random number.
        if (ids[i] == 0 || probs[i] == 0) continue;
        const int r = battleRandom(100) + 1;
        if (r >= probs[i]) continue;
        std::vector<Reward> rewards;
        LottoManager::lotto(ids[i], rewards, 5);
        scene->genPickupObjs(rewards, this, 100.f, dx[i]);
    }
}

void Mob::die() {
    if (!isAlive()) return;
    dropLoot();
    Unit::die();
    if (scene) {
        if (Player* hero = scene->heroUnit()) hero->addExp(mobData ? mobData->exp : 0);
        if (scene->levelId != TUTORIAL_LEVEL) {
            QuestManager::getInstance().update(2, 1, false);
            AchievementManager::instance().onMobKill(1);
        }
    }
}

void Mob::setLiveState(LiveState s) {
    if (s == LIVE_CORPSE && liveState == LIVE_ALIVE) {
        const int stance = curStance();
        // On the ground, or with flag bit 0 set, the mob plays its death at once and is pushed
        // back against its facing. In the air it gets the fall stance instead.
        if ((unitFlags & 1) || (stance != STANCE_JUMP && stance != STANCE_FALL)) {
            deathStance = STANCE_STAND;
            playStateAnimation("die", 1, true);
            physics->shift(-facingSign() * physics::combat::shiftDieVx);
        } else {
            deathStance = STANCE_FALL;
            specialState.clearState(1);
            specialState.clearState(4);
            std::string sound;
            // The die animation is not started in this branch, so its sound is asked of the sprite
            // and played directly.
            if (MobSprite* ms = mobSprite()) ms->getDieEvent(sound);
            if (!sound.empty()) Audio::playEffect(sound.c_str(), false, 1.f, 0.f, 1.f);
        }
    } else if (s == LIVE_DEAD && liveState == LIVE_CORPSE && isBoss() && isEndlessLevel()) {
        // scene cannot be null here, as isEndlessLevel() has checked it. A reactor id of 0 means
        // this boss leaves none.
        if (const int reactor = ResourceManager::instance().getInfinityReactor(static_cast<int>(mobId)))
            scene->addReactor(reactor, pos.x, pos.y, pos.z, true);
    }
    // Comes last, because the branches above compare s with the old liveState.
    Unit::setLiveState(s);
}

bool Mob::isEndlessLevel() const {
    if (!scene || !scene->levelData) return false;
    // One endless scene marks the whole level, whichever scene is running.
    for (const auto& [n, sceneRow] : scene->levelData->scenes)
        if (sceneRow && sceneRow->levelType == ENDLESS_LEVEL_TYPE) return true;
    return false;
}

MobSprite* Mob::mobSprite() const { return dynamic_cast<MobSprite*>(sprite.get()); }

bool Mob::canotFall() const { return mobData && mobData->canNotFall == 1; }

}  // namespace zel
