/*
 * Decides each frame what an enemy does and expresses it as movement keys on its physics or as a
 * started attack. The plain cycle runs idle, wander, chase, attack and back to idle: wandering
 * lasts until the timers run out, the chase picks a skill whose range says where to stop, and the
 * strike resets the cooldown. canAct() gates the frame and refreshes the target. chasePoint is the
 * shared spot that movement and range checks measure to, so it must be set before them. The
 * subclasses replace single steps of this cycle.
 */
#include "objects/MobAI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "battle/Map.h"
#include "objects/BattleRandom.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "objects/Skill.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "sprites/UnitSprite.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

constexpr float WANDER_MARGIN_X = 85.f;
constexpr float WANDER_MARGIN_Z = 20.f;

// Clamps v to [lo, hi]; a range that inverts (a map too small) gives its middle.
float clampOrMiddle(float v, float lo, float hi) {
    // On a map 100 wide the wander range in x runs from 85 to 15, and the result is 50.
    if (lo > hi) return (lo + hi) * 0.5f;
    return v < lo ? lo : v > hi ? hi : v;
}

// Whether an attack may still go at the target: there, alive and open to attack.
bool strikable(Unit* t) { return t && t->isAlive() && t->canBeAttacked(); }

// The current scene's pursuit; without a running level, the first scene's.
int sceneChaseType(const Mob* mob) {
    if (const Level* level = LevelManager::instance().getLevel(); level && level->curScene)
        return level->curScene->chaseType;
    if (!mob->scene || !mob->scene->levelData) return 0;
    const auto& scenes = mob->scene->levelData->scenes;
    return scenes.empty() || !scenes.begin()->second ? 0 : scenes.begin()->second->chaseType;
}

}  // namespace

MobAI::MobAI(Mob* m) : mob(m) {
    patrolTarget = &patrolA;
    if (const MobData* row = mob ? mob->mobData : nullptr) {
        // The table holds milliseconds and the timers run in seconds, so 1500 becomes 1.5.
        attackCooldown = static_cast<float>(row->attackCd) / 1000.f;
        beforeTimer = static_cast<float>(row->beforeTime) / 1000.f;
        attackMode = row->attackMode;
        superArmorPercent = row->paPercent;
    }
    if (!mob) return;
    // Read once here; a later change of scene does not alter this mob's pursuit.
    chaseType = sceneChaseType(mob);
    // The listeners capture this, so the destructor has to take them off again. It still can: the
    // AI is a member of Mob and is destroyed before the base that holds the listener lists.
    listeners_[0] = mob->addEventListener(UNIT_EVENT_PROVOKE_END, [this](Event&) { provoking = false; });
    listeners_[1] = mob->addEventListener(UNIT_EVENT_DEFEND_END, [this](Event&) { defending = false; });
    listeners_[2] = mob->addEventListener(UNIT_EVENT_FALL_END, [this](Event&) { onFall(); });
}

MobAI::~MobAI() {
    if (!mob) return;
    for (auto id : listeners_)
        if (id) mob->removeEventListener(id);
}

// The caller owns the result; Mob::init() puts it into its unique_ptr. Template ids not listed get
// the plain cycle.
MobAI* MobAI::createAI(int templateId, Mob* mob) {
    switch (templateId) {
        case 2: return new PlayerAI(mob);
        case 3: return new ArcherAI(mob);
        case 4: return new StandAI(mob);
        case 5: return new RemoteAI(mob);
        case 10: return new BossAI(mob);
        default: return new MobAI(mob);
    }
}

// ---- Target ---------------------------------------------------------------------------------

Unit* MobAI::target() const {
    // The target is kept as a GUID and looked up on each call, so no pointer to a deleted unit can
    // linger here. A default GUID means no target.
    if (!mob || !mob->scene || !targetId.key()) return nullptr;
    return mob->scene->findUnit(targetId);
}

void MobAI::setTarget(Unit* unit) { targetId = unit ? unit->guid : GUID(); }

// ---- Frame ----------------------------------------------------------------------------------

bool MobAI::canAct() {
    if (!mob || !mob->scene || !mob->scene->mobsActive) return false;
    if (!mob->isAlive() || !mob->canWalk() || mob->specialState.hasState(SpecialState::PROVOKING)) return false;
    // Only these states choose a target anew; chase, attack and defend keep the one they began
    // with.
    if (aiState == IDLE || aiState == WANDER || aiState == PATROL) setTarget(mob->findNearestEnemy());
    return true;
}

void MobAI::update(float dt) {
    if (!canAct()) return;
    if (beforeTimer >= 0.f) beforeTimer -= dt;
    switch (aiState) {
        case IDLE: updateIdle(); break;
        case WANDER: updateWander(dt); break;
        case ATTACK: updateAttack(); break;
        case DEFEND: updateDefend(); break;
        default: updateChase(); break;
    }
}

void MobAI::updateIdle() {
    // Started at 3, the counter reads 3, 2, 1, and the third call begins to wander. It counts
    // frames, not time.
    if (idleFrames-- <= 1) enterWanderState();
}

void MobAI::enterIdleState() {
    aiState = IDLE;
    setTarget(nullptr);
    mob->physics->stop();
    idleFrames = IDLE_FRAMES;
}

void MobAI::enterWanderState() {
    // Set before the point is picked, because without a target pickWanderPoint() goes back to
    // idle, and that state must stand.
    aiState = WANDER;
    pickWanderPoint();
}

void MobAI::pickWanderPoint() {
    Unit* t = target();
    if (!t) {
        enterIdleState();
        return;
    }
    const float u = static_cast<float>(battleRandom(400) - 200);
    const float v = static_cast<float>(battleRandom(400) - 200);
    eng::Size size = mob->scene->getCurrentMapSize();
    // With no map size to go by, the far corner of actRect serves: origin 100 and width 900 give
    // 1000.
    if (size.width <= 0.f && mob->scene->map) {
        const eng::Rect& r = mob->scene->map->actRect;
        size = {r.origin.x + r.size.width, r.origin.y + r.size.height};
    }
    chasePoint.x = clampOrMiddle(t->pos.x + u, WANDER_MARGIN_X, size.width - WANDER_MARGIN_X);
    chasePoint.z = clampOrMiddle(t->pos.z + v, WANDER_MARGIN_Z, size.height - WANDER_MARGIN_Z);
}

void MobAI::updateWander(float dt) {
    if (!target()) return;
    // In the plain cycle the cooldown runs only while wandering with a target.
    attackCooldown -= dt;
    if (attackCooldown <= 0.f && beforeTimer <= 0.f) {
        enterChaseState(target());
        return;
    }
    // The axis to walk first is drawn anew each frame, which makes the path uneven. On arrival the
    // next point is picked.
    if (moveToPoint(battleRandom(2) != 0, chasePoint.x, chasePoint.z, 20.f, 20.f)) pickWanderPoint();
}

void MobAI::enterChaseState(Unit* unit) {
    if (!unit) return;
    // Chosen on entry, since the chase needs the skill's range to know where to stop. Each new
    // entry chooses again, which can move the skill queue on.
    currentSkill = getCurrentSkill();
    aiState = CHASE;
    setTarget(unit);
}

void MobAI::enterAttackState() {
    aiState = ATTACK;
    mob->physics->stopPositive();
}

void MobAI::enterPatrolState() {
    aiState = PATROL;
    patrolA = {mob->pos.x - 100.f, 0.f, mob->pos.z};
    patrolB = {mob->pos.x + 100.f, 0.f, mob->pos.z};
    patrolTarget = &patrolA;
}

void MobAI::updatePatrol() {
    if (moveToPoint(true, patrolTarget->x, patrolTarget->z, 20.f, 20.f) && --patrolWait <= 0) {
        patrolTarget = patrolTarget == &patrolA ? &patrolB : &patrolA;
        patrolWait = 120;
    }
    if (checkEngage()) engage();
}

// Without a skill the range is -1 and becomes 0 here. No distance is below 0, so such a chase does
// not turn into an attack.
static int truncRange(float v) { return v < 0.f ? 0 : static_cast<int>(v); }

void MobAI::fireAndCoolDown() {
    if (currentSkill) {
        Skill* s = currentSkill;
        // Cleared before the attack starts, so that anything startAttack() sets off finds no skill
        // pending.
        currentSkill = nullptr;
        mob->startAttack(s);
    }
    attackCooldown = rowAttackCd(true);
    enterIdleState();
}

// A null result means the state has already changed to idle or attack, and the caller must do no
// more this frame. Otherwise chasePoint is the target's present position and both outputs are set.
Unit* MobAI::chaseTarget(float& range, float& tolerance) {
    Unit* t = target();
    if (!t) {
        enterIdleState();
        return nullptr;
    }
    chasePoint = t->pos;
    range = static_cast<float>(truncRange(getSkillRange()));
    tolerance = static_cast<float>(truncRange(getSkillZtolerance()));
    if (isInAttackPosition(range, tolerance)) {
        enterAttackState();
        return nullptr;
    }
    return t;
}

void MobAI::updateChase() {
    float range = 0.f, tol = 0.f;
    Unit* t = chaseTarget(range, tol);
    if (!t) return;
    const Map* map = mob->scene->map.get();
    // Tests the sideways leg at the mob's own depth; if it would cross a border, the depth is
    // walked first.
    const bool crosses = map && map->iscrossBorderline(mob->pos.x, mob->pos.z, t->pos.x, mob->pos.z);
    moveToTarget(crosses, range, tol);
}

bool MobAI::moveToTarget(bool oneAxisFirst, float tx, float tz) {
    // Types 0 and 2 walk both axes at once, other types one after the other.
    if (chaseType == 0 || chaseType == 2) return straightToPoint(chasePoint.x, chasePoint.z, tx, tz);
    return moveToPoint(oneAxisFirst, chasePoint.x, chasePoint.z, tx, tz);
}

bool MobAI::straightToPoint(float x, float z, float tx, float tz) {
    UnitPhysics& p = *mob->physics;
    // The keys of the last frame are let go first, or the mob would keep walking on an axis it has
    // finished.
    p.stopPositive();
    bool arrived = true;
    if (std::fabs(mob->pos.z - z) > tz) {
        (z > mob->pos.z ? p.keyUp : p.keyDown) = true;
        arrived = false;
    }
    if (std::fabs(mob->pos.x - x) > tx) {
        (x > mob->pos.x ? p.keyRight : p.keyLeft) = true;
        arrived = false;
    }
    return arrived;
}

bool MobAI::moveToPoint(bool depthFirst, float x, float z, float tx, float tz) {
    UnitPhysics& p = *mob->physics;
    p.stopPositive();
    auto stepDepth = [&](float tol) {
        if (std::fabs(mob->pos.z - z) <= tol) return false;
        (z > mob->pos.z ? p.keyUp : p.keyDown) = true;
        return true;
    };
    auto stepX = [&](float tol) {
        if (std::fabs(mob->pos.x - x) <= tol) return false;
        (x > mob->pos.x ? p.keyRight : p.keyLeft) = true;
        return true;
    };
    if (depthFirst) {
        // The first leg ends within at least 5, so a tolerance of 0 does not hold back the second
        // leg until an exact match.
        if (stepDepth(std::max(tz, 5.f))) return false;
        if (stepX(tx)) return false;
    } else {
        if (stepX(std::max(tx, 5.f))) return false;
        if (stepDepth(tz)) return false;
    }
    return true;
}

float MobAI::rowAttackCd(bool withFallback) const {
    const float cd = mob->mobData ? static_cast<float>(mob->mobData->attackCd) / 1000.f : 0.f;
    return withFallback && cd <= 0.f ? DEFAULT_ATTACK_CD : cd;
}

void MobAI::updateAttack() {
    Unit* t = target();
    if (!strikable(t)) {
        enterIdleState();
        return;
    }
    // These are the uncut values, while the chase stops by whole numbers: for a range of 149.9 it
    // ends below 149, so the mob arrives inside this test.
    const float range = getSkillRange(), tol = getSkillZtolerance();
    const float dz = std::fabs(mob->pos.z - t->pos.z), dx = std::fabs(mob->pos.x - t->pos.x);
    if (dz < tol && dx < range) {
        if (isFaceToHero()) {
            if (beforeTimer > 0.f) {
                enterIdleState();
                return;
            }
            fireAndCoolDown();
        } else {
            mob->setFacingTo(t);
        }
        return;
    }
    // Exactly on a limit neither test holds, and the mob waits in this state.
    if (dz > tol || dx > range) enterChaseState(t);
}

void MobAI::updateDefend() {
    // The DEFEND_END listener clears defending, so the state lasts as long as the animation.
    if (!defending) enterWanderState();
}

void MobAI::startDefend() {
    defending = true;
    aiState = DEFEND;
}

void MobAI::startProvoke() {
    if (mob->provoke()) provoking = true;
}

// ---- Skill choice ---------------------------------------------------------------------------

Skill* MobAI::getCurrentSkill() { return attackMode != 0 ? getQueueSkill() : getRandomSkill(); }

Skill* MobAI::getRandomSkill() {
    std::vector<int> ready;
    // Only specials off cooldown take part in the draw; with none ready a normal attack is used.
    for (int id : mob->specialSkillIds)
        if (!mob->isSkillCooling(id)) ready.push_back(id);
    if (ready.empty()) return getNormalAttack();
    return mob->getSkill(ready[static_cast<size_t>(battleRandom(static_cast<int>(ready.size())))]);
}

Skill* MobAI::getQueueSkill() {
    const auto& specials = mob->specialSkillIds;
    if (specials.empty()) return getNormalAttack();
    // Specials go round in order, such as 7, 8, 9 and 7 again, whether or not they are cooling.
    const int id = specials[static_cast<size_t>(queueIndex) % specials.size()];
    queueIndex = (queueIndex + 1) % static_cast<int>(specials.size());
    return mob->getSkill(id);
}

Skill* MobAI::getNormalAttack() {
    const auto& normals = mob->normalSkillIds;
    if (normals.empty()) return nullptr;
    const int id = normals[static_cast<size_t>(normalIndex) % normals.size()];
    normalIndex = (normalIndex + 1) % static_cast<int>(normals.size());
    return mob->getSkill(id);
}

// ---- Queries --------------------------------------------------------------------------------

float MobAI::getSkillRange() const { return currentSkill ? currentSkill->range() : -1.f; }
// The -1 for no skill fails every strict distance test.
float MobAI::getSkillZtolerance() const { return currentSkill ? currentSkill->zTolerance() : -1.f; }

bool MobAI::isInAttackPosition(float range, float tol) const {
    // Measures to chasePoint and not to the live target, so callers refresh it first.
    return std::fabs(mob->pos.x - chasePoint.x) < range && std::fabs(mob->pos.z - chasePoint.z) < tol;
}

bool MobAI::isFaceToHero() const {
    // Between two choices of target (an idle frame) the mob still faces its nearest enemy.
    const Unit* t = target();
    if (!t && mob) t = mob->findNearestEnemy();
    if (!mob || !t) return false;
    // At equal x both tests fail, and the mob counts as facing its target.
    if (t->pos.x > mob->pos.x && mob->facing == Object::FACING_LEFT) return false;
    if (t->pos.x < mob->pos.x && mob->facing == Object::FACING_RIGHT) return false;
    return true;
}

bool MobAI::isTargetInViewField() const {
    const Unit* t = target();
    if (!t) return false;
    return std::abs(static_cast<int>(t->pos.x - mob->pos.x)) <= 800 && std::abs(static_cast<int>(t->pos.y - mob->pos.y)) <= 450;
}

bool MobAI::checkEngage() { return isSensitive() && isTargetInViewField(); }
bool MobAI::isNearBoundary(float d) const {
    if (!mob || !mob->scene) return false;
    float maxX = 0.f, minX = 0.f;
    mob->scene->getCurrentBoundary(&maxX, &minX);
    return mob->pos.x - minX < d || maxX - mob->pos.x < d;
}

bool MobAI::isSkillInRange() const { return std::fabs(mob->pos.x - chasePoint.x) < getSkillRange(); }
bool MobAI::isSkillInTolerance() const { return std::fabs(mob->pos.z - chasePoint.z) < getSkillZtolerance(); }

bool MobAI::jumpTo() {
    Unit* t = target();
    if (!t) return false;
    mob->setFacingTo(t);
    return mob->jumpTo(t->pos.x, t->pos.z, JUMP_APEX);
}

// Walks round the target over many calls and returns true once, at the end. For a mob at x 100, z
// 80, a target at 300, 60, a range of 120 and a draw of 50, the first point is 300, 110 and the
// second 420, 60, before trimXZ(). Both points are fixed at the start, so the target's later moves
// do not shift them. Losing the target drops the plan.
bool MobAI::outflankTarget(float tx, float tz) {
    Unit* t = target();
    if (!t) {
        outflanking = flankFirstReached = false;
        return false;
    }
    if (!outflanking) {
        const float side = mob->pos.z >= t->pos.z ? 1.f : -1.f;
        const float beyond = mob->pos.x <= t->pos.x ? 1.f : -1.f;
        flankX1 = t->pos.x;
        flankZ1 = t->pos.z + side * static_cast<float>(battleRandomRange(50, 150));
        flankX2 = t->pos.x + beyond * std::max(getSkillRange(), 0.f);
        flankZ2 = t->pos.z;
        mob->physics->trimXZ(&flankX1, &flankZ1);
        mob->physics->trimXZ(&flankX2, &flankZ2);
        outflanking = true;
        flankFirstReached = false;
    }
    if (!flankFirstReached) {
        if (straightToPoint(flankX1, flankZ1, tx, tz)) flankFirstReached = true;
        return false;
    }
    if (!moveToPoint(false, flankX2, flankZ2, tx, tz)) return false;
    outflanking = flankFirstReached = false;
    return true;
}

bool MobAI::isNotTooNear(float d) const { return std::fabs(mob->pos.x - chasePoint.x) > d; }
bool MobAI::isNotTooFar(float d) const { return std::fabs(mob->pos.x - chasePoint.x) < d; }

// ---- Fall reaction --------------------------------------------------------------------------

void MobAI::onFall() {
    // A value of 30 lets the draws 0 to 29 through, 0 lets none and 100 lets all.
    if (static_cast<float>(battleRandom(100)) >= superArmorPercent) return;
    if (!mob->specialState.isIronBody() && mob->sprite) {
        mob->sprite->setShadowGLProgram(1);
        mob->sprite->playPicTips(2);
    }
    // Iron body is state 3: what the tint and the tip show is what the mob has.
    mob->specialState.setState(SpecialState::IRON_BODY);
}

// ---- PlayerAI -------------------------------------------------------------------------------

PlayerAI::PlayerAI(Mob* m) : MobAI(m) {
    // The combo steps from one id to the next number, so it relies on the normal ids being
    // consecutive from the front of the list to the back.
    if (m && !m->normalSkillIds.empty()) {
        firstNormalId = m->normalSkillIds.front();
        lastNormalId = m->normalSkillIds.back();
    }
}

Skill* PlayerAI::getCurrentSkill() {
    if (inCombo || firstNormalId < 1) return MobAI::getCurrentSkill();
    // A round opens with the first normal attack; until inCombo is cleared, later picks come from
    // the base choice.
    inCombo = true;
    return mob->getSkill(firstNormalId);
}

Skill* PlayerAI::getNormalAttack() { return MobAI::getNormalAttack(); }

void PlayerAI::updateChase() {
    float range = 0.f, tol = 0.f;
    if (chaseTarget(range, tol)) moveToTarget(false, range, tol);
}

bool PlayerAI::moveToTarget(bool oneAxisFirst, float tx, float tz) {
    // Type 2 goes axis by axis here, unlike in the base class.
    if (chaseType == 0) return straightToPoint(chasePoint.x, chasePoint.z, tx, tz);
    return moveToPoint(oneAxisFirst, chasePoint.x, chasePoint.z, tx, tz);
}

void PlayerAI::updateAttack() {
    Unit* t = target();
    if (!strikable(t)) {
        enterWanderState();
        return;
    }
    chasePoint = t->pos;
    if (!isInAttackPosition(getSkillRange(), getSkillZtolerance())) {
        enterChaseState(t);
        return;
    }
    if (currentSkill) {
        if (!isFaceToHero()) {
            mob->setFacingTo(t);
            return;
        }
        if (beforeTimer > 0.f) {
            enterIdleState();
            return;
        }
        Skill* s = currentSkill;
        currentSkill = nullptr;
        mob->startAttack(s);
        lastSkillId = s->id;
        if (lastSkillId >= firstNormalId && lastSkillId < lastNormalId) {
            // With normals 101 to 103, 101 leads to 102 and 102 to 103. After 103 no skill is
            // left, and the cooldown below begins.
            currentSkill = mob->getSkill(lastSkillId + 1);  // the combo chain goes on
        } else if ((lastSkillId < firstNormalId || lastSkillId > lastNormalId) && queueIndex == 0) {
            // A skill outside the normal ids ends the round when the special queue is back at its
            // start. The random choice does not move queueIndex, so with an index of 0 the first
            // such skill ends it.
            inCombo = false;
        }
    }
    if (!currentSkill) {
        attackCooldown = rowAttackCd(false);
        enterIdleState();
    }
}

// ---- ArcherAI -------------------------------------------------------------------------------

void ArcherAI::updateIdle() {
    Unit* t = target();
    if (!t) return;
    // -1 means not fired yet. Only the sideways distance has to be within the skill's range.
    if (fireCountdown == -1) {
        chasePoint = t->pos;
        currentSkill = getCurrentSkill();
        if (currentSkill && currentSkill->range() > std::fabs(mob->pos.x - t->pos.x)) {
            Skill* s = currentSkill;
            currentSkill = nullptr;
            mob->startAttack(s);
            fireCountdown = 20;
        }
        return;
    }
    // On the 20th call after the shot the mob goes up in smoke. die() is the ordinary death, so
    // loot rolls and experience follow as for a kill.
    if (--fireCountdown == 0) {
        if (GameScene* model = mob->scene) {
            if (auto* smoke = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_SMOKE)) {
                smoke->setPosition(static_cast<float>(mob->getViewX()), static_cast<float>(mob->getViewY()));
                model->playSkeletonAnim(smoke, "normal");
            }
        }
        mob->die();
    }
}

// ---- StandAI --------------------------------------------------------------------------------

void StandAI::update(float dt) {
    // There is no chase or wander here: every state but attack and defend waits in updateIdle(),
    // which runs both timers itself.
    if (!canAct()) return;
    switch (aiState) {
        case ATTACK: updateAttack(); break;
        case DEFEND: updateDefend(); break;
        default: updateIdle(dt); break;
    }
}

void StandAI::updateIdle(float dt) {
    attackCooldown -= dt;
    if (beforeTimer > 0.f) beforeTimer -= dt;
    if (attackCooldown <= 0.f && beforeTimer <= 0.f) enterAttackState();
}

void StandAI::enterAttackState() {
    currentSkill = getCurrentSkill();
    MobAI::enterAttackState();
}

void StandAI::updateAttack() {
    Unit* t = target();
    if (!strikable(t)) {
        enterIdleState();
        return;
    }
    const bool inReach = std::fabs(mob->pos.z - t->pos.z) < getSkillZtolerance() && std::fabs(mob->pos.x - t->pos.x) < getSkillRange();
    if (!inReach) {
        // Out of reach the mob does not follow but waits a full cooldown before it tries again.
        attackCooldown = rowAttackCd(true);
        enterIdleState();
        return;
    }
    if (!isFaceToHero()) {
        mob->setFacingTo(t);
        return;
    }
    fireAndCoolDown();
}

// ---- RemoteAI -------------------------------------------------------------------------------

Skill* RemoteAI::getCurrentSkill() {
    // chasePoint may still be a wander point, and the distance below is measured to it.
    if (Unit* t = target()) chasePoint = t->pos;
    // Beyond 300 sideways it draws a ready special, closer it uses a normal attack; attackMode has
    // no say.
    return isNotTooNear(300.f) ? getRandomSkill() : getNormalAttack();
}

}  // namespace zel
