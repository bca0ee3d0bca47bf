// The combat of a unit: its skills, attack windows, hit detection, hit reactions, stuns,
// pulls, projectiles, targeting and the handlers of its sprite's events.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/ActCustom.h"
#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "battle/BattleSounds.h"
#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "info/CharInfo.h"
#include "objects/BattleRandom.h"
#include "objects/BuffManager.h"
#include "objects/Mob.h"
#include "objects/Pet.h"
#include "objects/Player.h"
#include "objects/Projectile.h"
#include "objects/Reactor.h"
#include "objects/Skill.h"
#include "objects/Unit.h"
#include "progress/AchievementManager.h"
#include "resource/CombatTables.h"
#include "resource/TuningGlobals.h"
#include "sprites/SpriteEventTypes.h"
#include "sprites/UnitSprite.h"
#include "app/SoundNames.h"

namespace zel {
namespace {

// Tag that marks a running pull on the sprite, so beGather can find it, keep it or stop it before
// it starts another.
constexpr int GATHER_ACTION_TAG = 1001;
// Radius around the pull point within which a unit counts as already there and is not pulled.
constexpr float GATHER_NEAR = 50.f;
constexpr int SHADER_DEFAULT = 10;

// Guards the cast to Unit in beAttacked. Pets and reactors fail it, so a hit from either gets no
// reflected damage and brings no on-hit buff.
bool isUnitKind(const Object* o) { return o && (o->type == Object::TYPE_PLAYER || o->type == Object::TYPE_MOB); }

// Touching edges do not count.
bool overlaps(const Rect2D& a, const Rect2D& b) {
    // Strict comparisons: spans 0 to 10 and 10 to 20 do not overlap. Both boxes must have min no
    // greater than max, which getAttackBox keeps when it mirrors. A box of zero size still
    // overlaps one that strictly contains it, so it is the window state, not an emptied box, that
    // stops strikes.
    return a.minX < b.maxX && a.minY < b.maxY && a.maxX > b.minX && a.maxY > b.minY;
}


void post(Unit& unit, int code) {
    Event e;
    e.type = code;
    unit.dispatchEvent(e);
}

}  // namespace

// ---- skills -----------------------------------------------------------------------------

Skill* Unit::addSkill(int id) {
    // The owner is set before the skill is stored, because the overload that stores it leaves the
    // owner alone.
    std::unique_ptr<Skill> made = Skill::makeSkill(id);
    if (!made) return nullptr;
    made->setOwner(this);
    addSkill(std::move(made));
    // Looked up again because made has been moved from, and because the stored skill may be the
    // older one when that one is being cast.
    return getSkill(id);
}

// Takes ownership in every case: a skill that is not stored is deleted when this returns.
void Unit::addSkill(std::unique_ptr<Skill> skill) {
    if (!skill) return;
    auto it = skills.find(skill->id);
    if (it == skills.end()) {
        // Reading skill->id beside std::move is fine: the move only casts, and the object itself
        // stays where it is while the map takes the pointer.
        skills.emplace(skill->id, std::move(skill));
        return;
    }
    // The skill being cast stays; the new one of the same row is not needed.
    if (it->second.get() == curSkill) return;
    // Deletes the replaced skill at once, so a pointer to it taken earlier from getSkill must not
    // be used after this.
    it->second = std::move(skill);
}

// curSkill points into the map, so it is cleared before the skills go. The cast is dropped without
// finishCast, unlike in finishAttack.
void Unit::clearSkills() {
    curSkill = nullptr;
    skills.clear();
}

Skill* Unit::getSkill(int id) {
    auto it = skills.find(id);
    return it == skills.end() ? nullptr : it->second.get();
}

// A skill with no cooldown entry, such as one not cast yet, counts as ready.
bool Unit::isSkillCooling(int id) const {
    const Cooldown* c = cooldowns.getCooldown(id);
    return c && !c->isReady();
}

// Walks the map in id order, so the lowest id that is not cooling wins. Only the cooldown is
// tested; stance and busy state are left to canAttack. Null when there are no skills or all are
// cooling.
Skill* Unit::getCastableSkill() {
    for (auto& [id, skill] : skills) {
        if (!isSkillCooling(id)) return skill.get();
    }
    return nullptr;
}

// A busy unit may still start a skill that has the iron body flag and lacks the no-busy flag, but
// the stance rule below holds for that skill too. Cooldowns are not looked at here.
bool Unit::canAttack(int skillId) {
    if (specialState.hasState(SpecialState::BUSY)) {
        const Skill* s = getSkill(skillId);
        if (!s || !s->hasFlag(Skill::FLAG_IRON_BODY) || s->hasFlag(Skill::FLAG_IRON_NO_BUSY)) return false;
    }
    const int stance = curStance();
    return stance == STANCE_STAND || stance == STANCE_WALK;
}

// A living mob that is not invincible can be hit in every stance, even lying down. The other kinds
// are spared while they lie or rise, and in the last part of a fall.
bool Unit::canBeAttacked() {
    if (!isAlive() || specialState.isInvincible()) return false;
    if (type == TYPE_MOB) return true;
    const int stance = curStance();
    if (stance == STANCE_LIE || stance == STANCE_RISE) return false;
    // Moving down and under 30 above the ground: at height 29 with a negative vy the unit is
    // spared, at height 30 it can still be hit.
    if (stance == STANCE_FALL && physics->vy < 0 && physics->height < 30) return false;
    return true;
}

// Needs the cast as well as the window, because updateAttack uses curSkill without testing it
// again.
bool Unit::isAttacking() const { return curSkill && specialState.hasState(SpecialState::ATTACK_WINDOW); }

Rect2D Unit::getAttackBox() const {
    Rect2D b = attackBox;
    // The box is stored for a unit facing right. Mirroring swaps the two x edges as well as their
    // signs, so 10 to 40 becomes -40 to -10 and min stays below max.
    if (facing == FACING_LEFT) b = {-attackBox.maxX, b.minY, -attackBox.minX, b.maxY};
    // Only the box is scaled, not the position: with scale 2 and pos.x 100, -40 to -10 becomes 20
    // to 80.
    return {b.minX * scale + pos.x, b.minY * scale + pos.y, b.maxX * scale + pos.x, b.maxY * scale + pos.y};
}

void Unit::startAttack(Skill* skill) {
    if (!skill) return;
    // A cut larger than the cooldown gives 0, not a negative time: 3000 less 500 is 2500, 300 less
    // 500 is 0.
    const int d = std::max(0, skill->cooldown() - cooldownCut);
    cooldowns.start(skill->id, d, scene ? scene->battleTimeMs() : 0);
    setBattleState(BATTLE_ATTACK);
    // Turns only when exactly one of the two keys is held; with both or neither the unit keeps its
    // facing. The turn comes before the cast, as the attack box and the action moves follow the
    // facing.
    if (physics->keyLeft != physics->keyRight) setFacing(physics->keyLeft ? FACING_LEFT : FACING_RIGHT);
    skill->startCast();
    curSkill = skill;
    changeState(BaseSprite::ANIM_NAME_ATTACK);
    // Drops a permission to move left by an earlier cast; handleAttackMove grants it again during
    // this one.
    moveInAttack = false;
    if (sprite) sprite->playSkillAnimation(skill->data);
}

// Without a cast this does nothing, so a second call cannot finish the same skill twice.
void Unit::finishAttack() {
    Skill* s = curSkill;
    if (!s) return;
    curSkill = nullptr;  // cleared first: what the end of the cast starts sees no cast
    s->finishCast();
}

void Unit::doAttack(Unit* /*target*/, Skill* /*skill*/) {}

// ---- hit detection ----------------------------------------------------------------------

void Unit::updateAttack() {
    // Runs each frame of an open window, so the hit records below are what limits a window to one
    // strike per target.
    if (!isAttacking() || !scene || !isAlive()) return;
    const unsigned n = attackSeqno;
    const Rect2D a = getAttackBox();
    const uint64_t key = guid.key();
    const float zTol = curSkill->zTolerance();
    // The cheapest tests first: depth, then side; the body box is built last.
    bool striking = true;
    // The callback returns true to go on to the next unit and false to end the walk.
    scene->forEachLiveUnit([&](Unit* target) {
        if (std::fabs(target->pos.z - pos.z) > zTol || target->type == TYPE_PET || !isHostile(target)) return true;
        // The target remembers the last window of this attacker that hit it. A strike in window 7
        // stores 7, so later frames of window 7 skip the target, while window 8 may hit it again.
        auto rec = target->hitRecords.find(key);
        if (rec != target->hitRecords.end() && rec->second >= n) return true;
        if (!target->canBeAttacked() || !overlaps(a, target->getBodyBox())) return true;
        // Recorded before the strike, so whatever the strike sets off already finds this window
        // used up for the target.
        target->hitRecords[key] = n;
        curSkill->attack(target);
        // Counter-damage may have killed this unit or ended its window: it strikes no more.
        striking = isAttacking() && isAlive();
        return striking;
    });
    // Only the hero strikes reactors, and only if its window outlasted the strikes on units.
    if (!striking || type != TYPE_PLAYER) return;
    std::vector<Reactor*> objects;
    scene->getAttackableObject(this, objects);
    for (Reactor* r : objects) {
        auto rec = r->hitRecords.find(key);
        if (rec != r->hitRecords.end() && rec->second >= n) continue;
        if (std::fabs(r->pos.z - pos.z) > zTol) continue;
        if (!overlaps(a, r->getBodyBox())) continue;
        r->hitRecords[key] = n;
        r->beAttacked(this);
        // Striking an object can also end the window or kill this unit, so both are tested again
        // before the next one.
        if (!isAttacking() || !isAlive()) return;
    }
}

// ---- reactions --------------------------------------------------------------------------

void Unit::beAttacked(Object* attacker, int damage, float forceX, float forceY, int skillType, float offsetX,
                      float offsetY, int interrupt, bool counter, bool sound) {
    if (!attacker) return;
    if (petSpecial1) {
        // With a ratio of 0.2, 100 damage becomes 80. The result is cut to a whole number and
        // raised to at least 1.
        damage = std::max(1, static_cast<int>(damage - damage * static_cast<double>(option::decDamageRatio)));
    }
    if (specialState.hasState(SpecialState::PROVOKING) && type == TYPE_MOB) AchievementManager::instance().onMobHurt();
    // The push follows the way the attacker faces, not where it stands relative to this unit.
    const float by = attacker->facing == FACING_LEFT ? -1.f : 1.f;

    // Iron body skips the turn, the push and the hit animation; damage, sound and counter below
    // still apply.
    if (specialState.isIronBody()) {
        if (scene) scene->startSlowMotion(0, 0.1f);
    } else {
        if (sprite) sprite->clearEffect(true);
        if (type == TYPE_PLAYER || type == TYPE_MOB) setFacing(by > 0 ? FACING_LEFT : FACING_RIGHT);
        // Comes before the stance is read below, so the reaction is chosen from the stance that
        // remains after the interruption.
        physics->stopInterruptableStance();
        // The attacker's window number picks the animation, so successive windows rotate through
        // the list: with 3 animations, window 7 plays index 1 and window 8 index 2.
        std::string anim = hitAnims.empty() ? BaseSprite::ANIM_NAME_HIT : hitAnims[attacker->attackSeqno % hitAnims.size()];
        // A unit with bit 0 set is neither pushed, shaken nor launched; it only plays the hit
        // animation.
        if (!(unitFlags & 1)) {
            const int stance = curStance();
            if (stance == STANCE_JUMP || stance == STANCE_FALL) {
                anim = BaseSprite::ANIM_NAME_FELL;
                // In the air only skill types 1 and 4 launch the unit anew, with floatHitVy when
                // the hit has no vertical force of its own. Every air hit is counted, whatever its
                // type.
                if (skillType == 1 || skillType == 4) {
                    physics->fall(forceX * by, forceY == 0 ? physics::combat::floatHitVy : forceY);
                }
                ++airHitCount;
            } else if (forceY == 0) {
                if (forceX != 0) physics->shift(forceX * by);
                shake(0, 5, 0.3f);
            } else if ((type == TYPE_MOB && !static_cast<Mob*>(this)->canotFall()) || type == TYPE_PLAYER) {
                anim = BaseSprite::ANIM_NAME_FELL;
                // The offset moves the body before the fall starts, so the fall begins from the
                // shifted point. A mob that cannot fall skips this whole branch and is not pushed.
                physics->x += offsetX * by;
                physics->height += offsetY;
                physics->fall(forceX * by, forceY);
                // The hero shows the fall even when interrupt is 0, in which case the block below
                // plays nothing.
                if (type == TYPE_PLAYER) playStateAnimation(BaseSprite::ANIM_NAME_FELL, 1, true);
            }
        }
        // Without interrupt the unit keeps its battle state, though the push above and the damage
        // below still take effect.
        if (interrupt) {
            playStateAnimation(anim, 1, true);
            setBattleState(BATTLE_HURT);
        }
    }

    // Damage follows the reaction, so a death caused by this hit finds the unit in the stance the
    // hit gave it.
    takeDamage(attacker, damage);

    const bool byReactor = attacker->type == TYPE_REACTOR;
    if (sound) {
        if (type == TYPE_MOB) {
            // The sound depends on the hero's jobId, whoever struck the mob.
            const Player* hero = scene ? scene->heroUnit() : nullptr;
            Audio::playEffect(hero && hero->jobId != 0 ? getArrowHitSound() : getHitSound());
        } else if (type == TYPE_PLAYER && byReactor) {
            Audio::playEffect(sound::HERO_HIT_BY_TRAP);
        } else {
            Audio::playEffect(getHitSound());
        }
    }
    // Counted before the life test below, so a trap hit that kills the hero counts too.
    if (type == TYPE_PLAYER && byReactor) {
        const std::string skeleton = static_cast<Reactor*>(attacker)->skeletonName();
        if (skeleton == "dici") AchievementManager::instance().onInTrap(1);
        if (skeleton == "fire") AchievementManager::instance().onFired(1);
    }

    if (!isAlive() || !counter) return;
    auto* striker = isUnitKind(attacker) ? static_cast<Unit*>(attacker) : nullptr;
    // The roll is drawn before striker is tested, so a hit from a pet or reactor uses up a random
    // number as well. Reordering the tests would shift the later rolls of a seeded run.
    if (!specialState.isInvincible() && battleRandom(100) < antiPer() && striker) {
        // Computed in 64 bits, since damage times the factor can exceed an int: 100000 times 30000
        // is 3000000000. It is clamped on the next line.
        const int64_t r = antiDamage() + static_cast<int64_t>(damage) * antiDamagePer();
        // Counter is false here, so reflected damage is not reflected back and two such units
        // cannot strike each other without end. It carries no force and does not interrupt.
        if (r > 0) striker->beAttacked(this, clampToInt(r), 0, 0, 3, 0, 0, false, false, true);
    }
    // The attacker's on-hit buff lands on this unit, with the attacker as its source.
    if (striker && striker->onHitBuffId > 0 && battleRandom(100) < striker->onHitBuffRate) {
        BuffManager::addBattleBuff(striker->onHitBuffId, striker->onHitBuffLevel, this, striker);
    }
}

// Damage goes through the virtual addHp as a negative change, so a kind that overrides addHp
// handles it there.
void Unit::takeDamage(Object* /*attacker*/, int damage) { addHp(-damage); }

// A hit reaction alone: no damage, no push and no turn. Iron body ignores it.
void Unit::bePalsy() {
    if (specialState.isIronBody()) return;
    if (sprite) sprite->clearEffect(true);
    playStateAnimation(hitAnims.empty() ? BaseSprite::ANIM_NAME_HIT : hitAnims.front(), 1, true);
    setBattleState(BATTLE_HURT);
}

void Unit::beGather(float x, float depth, int ms) {
    if (specialState.isIronBody() || specialState.isInvincible()) return;
    if (checkNearest(x, 0, depth, GATHER_NEAR)) return;
    if (sprite && sprite->getActionByTag(GATHER_ACTION_TAG)) {
        // A pull to the same point is left running, so repeated calls do not restart it. The y of
        // gatherPoint holds the depth.
        if (gatherPoint.x == x && gatherPoint.y == depth) return;
        sprite->stopActionByTag(GATHER_ACTION_TAG);
    }
    if (sprite) sprite->clearEffect(true);
    playStateAnimation(hitAnims.empty() ? BaseSprite::ANIM_NAME_HIT : hitAnims.front(), 1, true);
    setBattleState(BATTLE_HURT);
    // The pull writes the position itself, so physics stays paused until the end callback resumes
    // it.
    physics->setPause(true);
    gatherPoint = {x, depth};
    // At least one frame: a pull of under 50 ms would otherwise last no time or less.
    const float seconds = std::max(1.f / 60.f, (ms + battleRandom(100) - 50) / 1000.f);
    if (!sprite) return;
    const Vec3 from{physics->x, physics->height, physics->depth};
    UnitSprite* s = sprite.get();  // the action lives on the sprite; the unit may go first
    auto* pull = ActCustom::create(
        seconds,
        [s, from, x, depth](float t) {
            Unit* u = s->getUnit();
            if (!u) return;
            // A straight line from the point where the pull began: from x 100 to 300, a quarter of
            // the way gives 150. Height shrinks to the ground over the same time, so 80 is 60 at
            // that moment.
            u->physics->x = from.x + t * (x - from.x);
            u->physics->depth = from.z + t * (depth - from.z);
            u->physics->height = from.y * (1 - t);
            // pos is written along with the physics so that the two agree while physics is paused.
            u->pos = {u->physics->x, u->physics->height, u->physics->depth};
        },
        [s, x, depth]() {
            Unit* u = s->getUnit();
            if (!u) return;
            // The end sets the exact target, forgets the pull point and lets physics run again.
            u->gatherPoint = {0, 0};
            u->physics->x = x;
            u->physics->height = 0;
            u->physics->depth = depth;
            u->pos = {x, 0, depth};
            u->physics->setPause(false);
        });
    pull->setTag(GATHER_ACTION_TAG);
    sprite->runAction(pull);
}

// ---- projectiles and targets ------------------------------------------------------------

void Unit::castProjectile(int projectileId, int x, int y, int z) {
    if (!curSkill || !scene) return;
    Projectile* p = ProjectileFactory::make(projectileId, this, static_cast<float>(x), static_cast<float>(y),
                                            static_cast<float>(z));
    if (!p) return;
    // The damage is fixed at launch, as the cast that supplies it may be over when the projectile
    // lands.
    p->setDamage(curSkill->hasFlag(Skill::FLAG_PROJECTILE_NO_DAMAGE) ? 0 : clampToInt(curSkill->perHit));
    p->enterScene(scene, p->pos);
}

// Appends to out without clearing it. The ranges apply to hostile targets only; self and owner are
// added at any distance.
void Unit::getTargets(TargetType kind, std::vector<Unit*>& out, unsigned rangeX, unsigned rangeZ) {
    switch (kind) {
        case TARGET_HOSTILE: {
            if (!scene) return;
            std::vector<Unit*> opposite;
            scene->getOppositeUnits(this, opposite);
            for (Unit* u : opposite) {
                // The limits are exclusive and height is ignored: with rangeX 200 a unit 199 away
                // counts and one exactly 200 away does not.
                if (std::fabs(u->pos.x - pos.x) < rangeX && std::fabs(u->pos.z - pos.z) < rangeZ) out.push_back(u);
            }
            return;
        }
        case TARGET_SELF:
        case TARGET_SELF_TOO: out.push_back(this); return;
        case TARGET_OWNER:
            if (type == TYPE_PET) {
                if (Unit* owner = static_cast<Pet*>(this)->owner) out.push_back(owner);
            }
            return;
        default: return;
    }
}

Unit* Unit::getNearestTarget(TargetType kind, unsigned rangeX, unsigned rangeZ) {
    std::vector<Unit*> targets;
    getTargets(kind, targets, rangeX, rangeZ);
    Unit* best = nullptr;
    float bestDx = 0;
    for (Unit* u : targets) {
        const float dx = std::fabs(u->pos.x - pos.x);
        // Nearness is measured along x alone, and of two units equally far the first in the list
        // wins.
        if (!best || dx < bestDx) {
            best = u;
            bestDx = dx;
        }
    }
    // Hostile targets have passed the range test already. This one matters for an owner, which
    // getTargets returns at any distance: beyond rangeX the result is null.
    return best && bestDx < rangeX + 0.1f ? best : nullptr;
}

// The base picks no enemy; a kind that seeks one overrides this.
Unit* Unit::findNearestEnemy() { return nullptr; }

// ---- sprite events ----------------------------------------------------------------------

void Unit::handleAnimationEvent(const SpriteEvent& e) {
    namespace T = SpriteEventType;
    // The handlers are virtual, so a kind can change one reaction and keep the rest of this
    // dispatch.
    switch (e.type) {
        case T::COMPLETE: handleAnimationComplete(e); break;
        case T::ATTACK_BEGIN: handleAnimationAttackBegin(e); break;
        case T::ATTACK_END: handleAnimationAttackEnd(e); break;
        case T::STUN_END: handleAnimationStunEnd(e); break;
        case T::SOUND: handleSound(e); break;
        case T::NEXT_ACTION: handleNextAttackAction(e); break;
        case T::PROJECTILE: handleProjectile(e); break;
        case T::RELOCATE: handleRelocate(e); break;
        case T::ADD_BUFF: handleBuffEvent(e); break;
        case T::ADD_HP: handleAddHpEvent(e); break;
        case T::COOLDOWN_CD: handleCooldownCdEvent(e); break;
        case T::GATHER_MOB_START: handleGatherMobStart(e); break;
        case T::SKILL_PAUSE: handleSkillPause(e); break;
        case T::MAP_DARK_START:
            if (scene) scene->darkMap(true);
            break;
        case T::MAP_DARK_END:
            if (scene) scene->darkMap(false);
            break;
        case T::ATTACK_MOVE: handleAttackMove(e); break;
        case T::BLINK_CENTER: handleBlinkCenter(e); break;
        default:
            if (e.type >= T::CAMERA_SHAKE_FIRST && e.type <= T::CAMERA_SHAKE_LAST) handleCameraShake(e);
            break;  // 0 (start) and 19 (remove_buff): nothing
    }
}

void Unit::handleAnimationComplete(const SpriteEvent& /*e*/) {
    if (liveState == LIVE_CORPSE) {
        // A unit that died on the ground is dead when its current animation ends. One that died in
        // the air waits until the lying animation has finished.
        if (deathStance != STANCE_FALL || stateAnim == BaseSprite::ANIM_NAME_LIE) setLiveState(LIVE_DEAD);
        return;
    }
    if (liveState != LIVE_ALIVE) return;  // a fading body ignores completions
    if (specialState.hasState(SpecialState::PROVOKING)) {
        post(*this, 103);
        specialState.clearState(SpecialState::PROVOKING);
        stateAnim = BaseSprite::ANIM_NAME_IDLE;
        replayState = true;
    }
    if (specialState.hasState(SpecialState::DEFENDING)) {
        post(*this, 104);
        specialState.clearState(SpecialState::DEFENDING);
        stateAnim = BaseSprite::ANIM_NAME_IDLE;
        replayState = true;
    }
    if (battleState == BATTLE_ATTACK) {
        // The window is closed here as well, so an attack animation without an attack-end event
        // leaves none open.
        specialState.clearState(SpecialState::ATTACK_WINDOW);
        specialState.clearState(SpecialState::ROOT_MOTION);
        attackBox = {};
        setBattleState(BATTLE_NONE);
    } else if (battleState == BATTLE_HURT) {
        setBattleState(BATTLE_NONE);
    }
    // These stances last as long as their animation, and its end moves the unit on: the pre-jump
    // stance takes off, lying leads to rising and rising to standing. A fall is only reported; its
    // stance is left alone.
    switch (curStance()) {
        case STANCE_JUMP_PRE:
            playStateAnimation(BaseSprite::ANIM_NAME_JUMP_UP, 1, true);
            physics->doJump();
            break;
        case STANCE_LAND:
            physics->stopForcedStance();
            post(*this, 106);
            break;
        case STANCE_FALL: post(*this, 108); break;
        case STANCE_LIE: rise(); break;
        case STANCE_RISE:
            if (type == TYPE_PLAYER) BuffManager::addBattleBuff(PA_BUFF_ID, 1, this, this);
            stand();
            post(*this, 107);
            break;
        case STANCE_BLINK:
            physics->stopForcedStance();
            post(*this, 105);
            break;
        default: break;
    }
}

void Unit::handleAnimationAttackBegin(const SpriteEvent& e) {
    // A new number makes the hit records of earlier windows older than this one, so a skill with
    // several windows can strike the same target once in each. The box comes unscaled and facing
    // right; getAttackBox converts it.
    specialState.setState(SpecialState::ATTACK_WINDOW);
    nextAttackSeqno();
    attackBox = e.box;
    if (curSkill) curSkill->count = 0;
}

void Unit::handleAnimationAttackEnd(const SpriteEvent& /*e*/) {
    // Closes only the window. curSkill stays, so the same cast can open another.
    specialState.clearState(SpecialState::ATTACK_WINDOW);
    attackBox = {};
}

void Unit::handleAnimationStunEnd(const SpriteEvent& /*e*/) {
    specialState.clearState(SpecialState::IRON_BODY);
    // Tested after the flag above is cleared: a mob whose iron body has another source keeps its
    // present shader.
    if (type == TYPE_MOB && !specialState.isIronBody() && sprite) sprite->setShadowGLProgram(SHADER_DEFAULT);
    // In an attack or hurt state the unit stops being busy here, so canAttack may accept a new
    // skill before the animation completes.
    if (battleState == BATTLE_ATTACK || battleState == BATTLE_HURT) specialState.clearState(SpecialState::BUSY);
}

void Unit::handleNextAttackAction(const SpriteEvent& /*e*/) {
    // The previous action's window, root motion and blink end before the new action's movement is
    // set up, so nothing carries over between actions.
    specialState.clearState(SpecialState::ATTACK_WINDOW);
    specialState.clearState(SpecialState::ROOT_MOTION);
    if (sprite) sprite->freeRootBone();
    if (curStance() == STANCE_BLINK) physics->stopForcedStance();
    const auto* action = sprite ? sprite->getCurrentAction() : nullptr;
    if (!action) return;
    if (action->moveType == 1) {
        specialState.setState(SpecialState::ROOT_MOTION);
        sprite->lockRootBone();
    } else if (action->moveType == 2 && action->xmove != 0) {
        // xmove is stored for facing right: 30 becomes -30 when the unit faces left.
        physics->shift(static_cast<float>(action->xmove * facingSign()));
    }
}

void Unit::handleProjectile(const SpriteEvent& e) {
    const auto* action = curSkill && sprite ? sprite->getCurrentAction() : nullptr;
    if (!action) return;
    if (curSkill->hasFlag(Skill::FLAG_PROJECTILE_BY_EVENT)) {
        // The event picks among consecutive projectile ids: base 200 with event value 3 casts 203.
        castProjectile(action->projectile + e.intValue, 0, 0, 0);
    } else if (action->projectile != 0) {
        // Starts at the unit's position plus the action's offset, mirrored by facing: pos.x 100
        // with offset 40 gives 60 when facing left. Fractions are dropped.
        castProjectile(action->projectile, static_cast<int>(pos.x + action->projectilex * facingSign()),
                       static_cast<int>(pos.y + action->projectiley), static_cast<int>(pos.z));
    }
}

void Unit::handleRelocate(const SpriteEvent& /*e*/) {
    // An event that arrives after the blink stance has ended moves nothing.
    if (curStance() == STANCE_BLINK) physics->relocate();
}

void Unit::handleCameraShake(const SpriteEvent& e) {
    // The first argument is derived from the event type, so the type numbers and what the camera
    // expects must change together. Values below 0.2 are raised to 0.2.
    if (scene && scene->camera) scene->camera->shake(e.type - 9, std::max(e.floatValue, 0.2f), 0);
}

void Unit::handleBuffEvent(const SpriteEvent& e) {
    // Expects exactly one underscore, as in "1203_2": buff 1203 for target choice 2. Other shapes
    // are ignored.
    const auto cut = e.strValue.find('_');
    if (cut == std::string::npos || e.strValue.find('_', cut + 1) != std::string::npos) return;
    const int id = std::atoi(e.strValue.substr(0, cut).c_str());
    const int target = std::atoi(e.strValue.substr(cut + 1).c_str());
    if (id >= 5000) return;
    // The buff level is the last two digits of the skill id: skill 10203 gives level 3. Without a
    // cast it is 0.
    const int level = curSkill ? curSkill->id % 100 : 0;
    std::vector<Unit*> targets;
    // Choice 1 is the unit itself. For a mob, 2 and 3 both mean the hero; for other kinds 2 is one
    // random living enemy and 3 is all of them.
    if (target == 1) {
        targets.push_back(this);
    } else if ((target == 2 || target == 3) && type == TYPE_MOB) {
        if (scene && scene->heroUnit()) targets.push_back(static_cast<Unit*>(scene->heroUnit()));
    } else if ((target == 2 || target == 3) && scene) {
        std::vector<Unit*> living;
        // The enemy table in instance-id order, so a seed picks the same enemy every run.
        std::vector<std::pair<int, Mob*>> mobs(scene->mobTable.begin(), scene->mobTable.end());
        std::sort(mobs.begin(), mobs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [mobId, mob] : mobs) {
            if (mob->isAlive()) living.push_back(mob);
        }
        if (target == 3) targets = living;
        else if (!living.empty()) targets.push_back(living[battleRandom(static_cast<int>(living.size()))]);
    }
    for (Unit* u : targets) BuffManager::addBattleBuff(id, level, u, this);
}

void Unit::handleAddHpEvent(const SpriteEvent& /*e*/) {
    // The amount belongs to the skill being cast, so an event after the cast heals nothing.
    if (curSkill) addHp(clampToInt(curSkill->healValue));
}

// These three events do nothing in the base and are there for kinds to override.
void Unit::handleCooldownCdEvent(const SpriteEvent& /*e*/) {}
void Unit::handleGatherMobStart(const SpriteEvent& /*e*/) {}
void Unit::handleSkillPause(const SpriteEvent& /*e*/) {}

void Unit::handleAttackMove(const SpriteEvent& e) {
    // A number above 0 allows movement during the attack; 0 or text that is not a number forbids
    // it. speedRatio is set either way.
    moveInAttack = std::atoi(e.strValue.c_str()) > 0;
    speedRatio = e.floatValue;
}

void Unit::handleBlinkCenter(const SpriteEvent& /*e*/) {
    setFacing(FACING_RIGHT);
    // The old stance must end before the blink starts: called afterwards, this would end the new
    // blink stance instead. Without a camera the unit only turns and leaves its stance.
    physics->stopForcedStance();
    if (!scene || !scene->camera) return;
    float x = 0, depth = 0;
    scene->camera->getViewportGroundCenter(x, depth);
    physics->blink(x, 0, depth + 100);
}

}  // namespace zel
