#pragma once
// The enemy AI: once a frame it decides whether its mob idles, wanders around its target,
// closes in or attacks with a chosen skill. It moves the mob only through the four move
// intents of the mob's physics and attacks through the mob's startAttack. Five variants change
// single steps; the mob row's "templateID" chooses one.
#include <cstdint>

#include "objects/EventableObject.h"
#include "objects/GUID.h"
#include "objects/Vec3.h"

namespace zel {

class Mob;
class Skill;
class Unit;

class MobAI {
public:
    enum State : int { IDLE = 0, WANDER = 1, CHASE = 2, ATTACK = 3, PATROL = 5, DEFEND = 7 };
    static constexpr int IDLE_FRAMES = 10;
    static constexpr float DEFAULT_ATTACK_CD = 6.f;
    static constexpr float JUMP_APEX = 150.f;

    explicit MobAI(Mob* mob);
    // The mob deletes its AI through this base.
    virtual ~MobAI();
    static MobAI* createAI(int templateId, Mob* mob);

    virtual void update(float dt);
    virtual Skill* getRandomSkill();
    virtual void onFall();
    virtual bool checkEngage();
    virtual bool checkRetreat() { return false; }
    virtual void enterPatrolState();
    virtual void engage() { enterChaseState(target()); }
    virtual void enterRetreatState() { enterPatrolState(); }
    virtual void updatePatrol();
    virtual void updateRetreat() {}
    virtual void updateDefend();
    virtual bool isSensitive() const { return true; }
    virtual Skill* getCurrentSkill();
    virtual Skill* getNormalAttack();
    virtual Skill* getQueueSkill();
    virtual void updateIdle();
    virtual void updateChase();
    virtual void updateAttack();
    virtual void updateWander(float dt);
    virtual bool moveToTarget(bool oneAxisFirst, float toleranceX, float toleranceZ);

    void enterIdleState();
    void enterWanderState();
    void enterChaseState(Unit* unit);
    virtual void enterAttackState();
    void enterDefendState() { aiState = DEFEND; }
    void enterPreState() { enterChaseState(target()); }
    void startDefend();
    void startProvoke();
    void setFireTime(int ms) { fireTime = ms; }

    float getSkillRange() const;
    float getSkillZtolerance() const;
    bool isInAttackPosition(float range, float tolerance) const;
    bool isFaceToHero() const;
    bool isTargetInViewField() const;
    bool isNotTooNear(float d) const;
    bool isNotTooFar(float d) const;
    // Within d of the walkable area's left or right boundary.
    bool isNearBoundary(float d) const;
    // The chase point lies within the current skill's range, or its depth tolerance.
    bool isSkillInRange() const;
    bool isSkillInTolerance() const;
    // Faces the target and jumps onto it (apex 150); false when the mob cannot jump now.
    bool jumpTo();
    void globalUpdate() {}
    // The flanking move: straight to beside the target on the mob's side (50 to 150 px in
    // depth), then x first to one skill range beyond it. True once the second point is reached.
    bool outflankTarget(float tx, float tz);
    bool straightToPoint(float x, float z, float tx, float tz);
    bool moveToPoint(bool depthFirst, float x, float z, float tx, float tz);
    // The target while it is in the battle, else null (a handle, never a stale pointer).
    Unit* target() const;
    void setTarget(Unit* unit);

    bool provoking = false, defending = false;
    // The flanking move: under way, first point reached; its two points.
    bool outflanking = false, flankFirstReached = false;
    float flankX1 = 0.f, flankZ1 = 0.f, flankX2 = 0.f, flankZ2 = 0.f;
    int aiState = IDLE;
    Vec3 chasePoint;
    GUID targetId;
    Mob* mob = nullptr;
    Skill* currentSkill = nullptr;  // one of the mob's skills
    int idleFrames = IDLE_FRAMES;
    int chaseType = 0;
    int fireTime = 0;
    Vec3 patrolA, patrolB;
    Vec3* patrolTarget = nullptr;
    int patrolWait = 120;
    float attackCooldown = 0.f;
    int queueIndex = 0;
    int normalIndex = 0;
    float beforeTimer = 0.f;
    int attackMode = 0;
    float superArmorPercent = 0.f;

protected:
    // Shared by the variants: nothing acts during the count-down, for a dead or stuck mob or
    // while it provokes; in idle, wander and patrol the target becomes the nearest enemy.
    bool canAct();
    void pickWanderPoint();
    float rowAttackCd(bool withFallback) const;
    // One chase frame up to the move: idles without a target, attacks in position; otherwise the
    // target to close in on, with the skill's range and depth tolerance.
    Unit* chaseTarget(float& range, float& tolerance);
    // Starts the skill it holds, if any, then waits out the row's attack cooldown in idle.
    void fireAndCoolDown();

private:
    EventableObject::ListenerId listeners_[3] = {0, 0, 0};
};

class PlayerAI : public MobAI {
public:
    explicit PlayerAI(Mob* mob);
    Skill* getCurrentSkill() override;
    Skill* getNormalAttack() override;
    void updateChase() override;
    void updateAttack() override;
    bool moveToTarget(bool oneAxisFirst, float toleranceX, float toleranceZ) override;

    int lastSkillId = 0, firstNormalId = 0, lastNormalId = 0;
    bool inCombo = false;
};

class ArcherAI : public MobAI {
public:
    using MobAI::MobAI;
    void updateIdle() override;
    int fireCountdown = -1;
};

class StandAI : public MobAI {
public:
    using MobAI::MobAI;
    void update(float dt) override;
    void updateAttack() override;
    void updateIdle(float dt);
    void enterAttackState() override;
};

class RemoteAI : public MobAI {
public:
    using MobAI::MobAI;
    Skill* getCurrentSkill() override;
};

class BossAI : public MobAI {
public:
    using MobAI::MobAI;
};

}  // namespace zel
