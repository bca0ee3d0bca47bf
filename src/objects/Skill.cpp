/*
 * Spreads one cast's damage over the hits its animations are expected to make and turns contacts
 * into strikes on a unit. setOwner or setROwner fixes hitDivisor first; startCast or rStartCast
 * then freezes the attack value, the share per hit and the first attack sequence number; attack or
 * rAttack reads them through calcDamage. A change of the owner's attack in mid-cast therefore does
 * not alter perHit, while the target's armour is read at the moment of the hit. finishCast takes
 * back the states and sprite effects that startCast gave a unit. Strikes by units can be blocked
 * or critical; strikes by reactors cannot.
 */
#include "objects/Skill.h"

#include <algorithm>
#include <limits>

#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "info/CharInfo.h"
#include "objects/BattleRandom.h"
#include "objects/BuffManager.h"
#include "objects/Hit.h"
#include "objects/Mob.h"
#include "objects/MobAI.h"
#include "objects/Reactor.h"
#include "objects/Unit.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "sprites/UnitSprite.h"
#include "resource/CodeAssets.h"
#include "app/SoundNames.h"

namespace zel {
namespace {

constexpr int BLOCK_BUFF_ID = 1012;
constexpr int PIC_TIP_BLOCK = 1;
constexpr int PIC_TIP_UNSTOPPABLE = 2;
constexpr int SHADER_IRON_BODY = 1;
constexpr int SHADER_DEFAULT = 10;


bool isEnemy(const Unit* u) { return u && u->type == Object::TYPE_MOB; }
bool isHero(const Object* o) { return o && o->type == Object::TYPE_PLAYER; }

}  // namespace

// The shortfall is divided as an integer, so the chance climbs in steps of 50 power: 100 short
// gives 2 + 2 = 4, 349 short gives 6 + 2 = 8, and from 350 on it stays at 8.
int blockChance(int heroPower, int levelPower) {
    if (heroPower >= levelPower) return 2;
    const int q = (levelPower - heroPower) / 50;
    return q < 7 ? q + 2 : 8;
}

std::unique_ptr<Skill> Skill::makeSkill(int id) { return makeSkill(ResourceManager::instance().getSkillData(id)); }

std::unique_ptr<Skill> Skill::makeSkill(const SkillData* d) { return d ? std::make_unique<Skill>(d) : nullptr; }

Skill::Skill(const SkillData* d) : id(d->id), flags(d->flags), data(d) {}

// Must run before startCast, which divides by hitDivisor. An action looped twice with three
// attack-begin events and one projectile event counts 8 hits, or 6 when the row's projectiles do
// no damage. A null unit, a unit without a sprite or a row without such events leaves the divisor
// at 1.
void Skill::setOwner(Unit* unit) {
    owner = unit;
    int hits = 0;
    const UnitSprite* sprite = unit ? unit->sprite.get() : nullptr;
    if (sprite) {
        for (int i = 0; i < data->actionCount; ++i) {
            const auto& action = data->actions[i];
            const std::string& anim = action.act.str();
            hits += action.loop * sprite->getEventNumber(anim, BaseSprite::EVENT_NAME_ATTACK_BEGIN);
            if (!hasFlag(FLAG_PROJECTILE_NO_DAMAGE)) {
                hits += action.loop * sprite->getEventNumber(anim, BaseSprite::EVENT_NAME_PROJECTILE);
            }
        }
    }
    hitDivisor = std::max(1, hits);
}

// A reactor's cast is not split: one attack sequence number carries the full value.
void Skill::setROwner(Reactor* reactor) {
    rOwner = reactor;
    hitDivisor = 1;
}

int Skill::cooldown() const { return static_cast<int>(data->cooldown * 1000); }
int Skill::type() const { return data->type; }
TargetType Skill::targetType() const { return static_cast<TargetType>(data->target); }
int Skill::effect() const { return data->effect; }
float Skill::range() const { return data->range; }
// A row value of zero or less falls back to the shared combat tolerance.
float Skill::zTolerance() const { return data->zTolerance > 0 ? data->zTolerance : physics::combat::zTolerance; }
bool Skill::usable() const { return owner && owner->liveState == LIVE_ALIVE; }

// attackPct is a fraction of the target's maximum HP here: attack 50 and attackPct 0.25 on 1000 HP
// heal 300.
int Skill::calcHeal(const Unit* target) const {
    return clampToInt(static_cast<int64_t>(data->attack + static_cast<double>(target->maxHp()) * data->attackPct));
}

void Skill::startCast() {
    count = 0;
    if (!owner) return;
    if (hasFlag(FLAG_IRON_BODY)) {
        // The tip and the shader are shown only when an enemy gains iron body now, not when a buff
        // already gives it.
        if (!owner->specialState.isIronBody() && isEnemy(owner)) {
            if (owner->sprite) {
                owner->sprite->playPicTips(PIC_TIP_UNSTOPPABLE);
                owner->sprite->setShadowGLProgram(SHADER_IRON_BODY);
            }
        }
        owner->specialState.setState(SpecialState::IRON_BODY);
    }
    if (hasFlag(FLAG_INVINCIBLE)) {
        owner->specialState.setState(SpecialState::INVINCIBLE);
        owner->removeAllBuff(true);
        owner->removeAllGroupBuff(true);
    }
    if (hasFlag(FLAG_AFTER_IMAGE) && owner->sprite) owner->sprite->enableAfterImage(true);
    // Sequence numbers from here up to firstSeqno + hitDivisor - 1 belong to this cast; calcDamage
    // checks against that span.
    firstSeqno = owner->attackSeqno + 1;
    attackValue = static_cast<int64_t>(static_cast<float>(owner->attack()) * data->attackPct + data->attack);
    healValue = static_cast<int64_t>(static_cast<float>(owner->maxHp()) * data->attackPct + data->attack);
    if (owner->petSpecial2) {
        attackValue = static_cast<int64_t>(attackValue + attackValue * static_cast<double>(option::incAttackRatio));
    }
    // Integer division drops the remainder: 100 over 3 hits gives 33 each.
    perHit = attackValue / hitDivisor;
}

void Skill::finishCast() {
    if (!owner) return;
    owner->specialState.clearState(SpecialState::IRON_BODY);
    // A buff may still hold iron body after the skill's own state is cleared; the shader then
    // stays.
    if (!owner->specialState.isIronBody() && isEnemy(owner) && owner->sprite) {
        owner->sprite->setShadowGLProgram(SHADER_DEFAULT);
    }
    if (hasFlag(FLAG_INVINCIBLE)) owner->specialState.clearState(SpecialState::INVINCIBLE);
    if (hasFlag(FLAG_AFTER_IMAGE) && owner->sprite) owner->sprite->enableAfterImage(false);
    if (id == SUMMON_SKILL_ID && isEnemy(owner) && owner->scene) {
        const int kind = static_cast<Mob*>(owner)->mobId % 100;
        const auto x = static_cast<float>(owner->getViewX());
        const auto y = static_cast<float>(owner->getViewY());
        owner->scene->genMob(11300 + kind, x, y + 100, 0, 0, 0);
        owner->scene->genMob(11400 + kind, x, y - 100, 0, 0, 0);
    }
    // A blocked strike does not raise count, so a cast whose strikes were all blocked refills no
    // SP.
    if (isHero(owner) && type() == 0 && count > 0) owner->addSp(option::spRefillPerAttack);
}

// A unit owner takes precedence over a reactor. With firstSeqno 11 and hitDivisor 3, the numbers
// 11 to 13 deal damage and 14 gives 0.
int Skill::calcDamage(const Unit* target) const {
    const Object* by = owner ? static_cast<const Object*>(owner) : static_cast<const Object*>(rOwner);
    if (!by) return 0;
    // Both sides are widened to signed 64 bits before subtracting; a number below firstSeqno would
    // otherwise wrap to a huge unsigned difference.
    if (static_cast<int64_t>(by->attackSeqno) - static_cast<int64_t>(firstSeqno) >= hitDivisor) return 0;
    int64_t base;
    if (hasFlag(FLAG_PERCENT_DAMAGE)) {
        // Here attackPct is in whole percent, unlike in startCast and calcHeal: 5 on 2000 HP gives
        // 100. Armour does not count, and the value is not divided among the hits.
        base = static_cast<int64_t>(data->attackPct * static_cast<double>(target->maxHp()) / 100);
    } else {
        // Armour is divided like the attack, so a cast of many hits does not pay it in full each
        // time. With perHit 100 and 2 hits, armour 60 leaves 70; armour 500 would leave -150 and
        // is raised to the floor of 10.
        base = perHit - target->armor() / hitDivisor;
        const auto floor = static_cast<int64_t>(static_cast<double>(perHit) * 0.1);
        if (base < floor) base = floor;
    }
    const int64_t damage = base * (90 + battleRandomRange(0, 20)) / 100;
    return clampToInt(std::max<int64_t>(1, damage));
}

// The block is settled before anything is counted: a blocked strike uses up no target slot, deals
// no damage and adds nothing to the combo.
void Skill::attack(Unit* target) {
    if (!owner || !target) return;
    // A negative targetNum means no limit; otherwise count stops the cast at that many unblocked
    // strikes.
    if (data->targetNum >= 0 && count >= data->targetNum) return;
    GameScene* scene = owner->scene;
    // Block: an enemy facing the hero turns the strike away.
    if (isEnemy(target)) {
        const CharInfo* hero = GameContext::charInfo;
        const LevelDescData* level = scene ? ResourceManager::instance().getLevelDescData(scene->levelId) : nullptr;
        const int c = blockChance(hero ? hero->power() : 0, level ? level->levelPower : 0);
        auto* mob = static_cast<Mob*>(target);
        if (mob->ai && mob->ai->isFaceToHero() && battleRandom(100) < c) {
            target->defend();
            Audio::playEffect(sound::DEFEND);
            if (target->sprite) target->sprite->playPicTips(PIC_TIP_BLOCK);
            BuffManager::addBattleBuff(BLOCK_BUFF_ID, 1, target, target);
            return;
        }
    }
    ++count;
    int damage = calcDamage(target);
    bool critical = false;
    // The owner's and the row's critical rates add up. The extra half is cut to a whole number, so
    // 7 becomes 10.
    if (battleRandom(100) < owner->crtRate() + data->crtRate) {
        damage = static_cast<int>(damage * 1.5);
        critical = true;
    }
    owner->doAttack(target, this);

    float forceX = 0, forceY = 0, offsetX = 0, offsetY = 0;
    // The force, offset and effects come from the action playing at the moment of contact; without
    // one they stay zero and the target still takes the damage.
    const auto* action = owner->sprite ? owner->sprite->getCurrentAction() : nullptr;
    if (action) {
        forceX = static_cast<float>(action->xforce);
        forceY = static_cast<float>(action->yforce);
        offsetX = static_cast<float>(action->xoffset);
        offsetY = static_cast<float>(action->yoffset);
        const float r = Hit::calcRotate(action->hitDir, owner->attackSeqno);
        if (target->sprite) {
            if (!action->hit.view().empty()) {
                target->sprite->playHit(action->hit.str(), type() == 0 || type() == 4 ? 0.8f : 1.0f, r);
            }
            const int first = Hit::bloodFirstIndex(action->blood);
            // A negative index means no blood effect. Otherwise one of six consecutive names is
            // drawn, so BLOOD_NAMES needs six entries from each first index on.
            if (first >= 0) {
                const int index = first + cosmeticRandom(6);
                target->sprite->playTrigEffect(asset::SKEL_BLOOD, Hit::BLOOD_NAMES[index], 1, r);
            }
        }
        if (action->camshake != -1 && scene && scene->camera) scene->camera->shake(action->camshake, 0.5f, 1);
    }
    if (scene) {
        if (isHero(owner)) scene->playCharming();
        scene->incComboNumber(owner->camp);
    }
    if (target->sprite) target->sprite->playDamageNumber(damage, critical);
    if (critical && scene && scene->camera) scene->camera->shake(3, 0.2f, 0);
    target->beAttacked(owner, damage, forceX, forceY, type(), offsetX, offsetY, data->isBreak, true,
                       !hasFlag(FLAG_NO_HIT_SOUND));
}

// Uses the row's flat attack alone; attackPct matters to a reactor only through the percent flag
// in calcDamage.
void Skill::rStartCast() {
    count = 0;
    if (!rOwner) return;
    firstSeqno = rOwner->attackSeqno + 1;
    attackValue = healValue = data->attack;
    perHit = data->attack / hitDivisor;
}

void Skill::rAttack(Unit* target) {
    if (!rOwner || !target) return;
    ++count;
    const int damage = calcDamage(target);
    // A reactor has no current action to ask, so the force and offset come from the first action
    // of the row, which must exist.
    const auto& a = data->actions[0];
    target->beAttacked(rOwner, damage, static_cast<float>(a.xforce), static_cast<float>(a.yforce), 0,
                       static_cast<float>(a.xoffset), static_cast<float>(a.yoffset), data->isBreak, false,
                       !hasFlag(FLAG_NO_HIT_SOUND));
}

}  // namespace zel
