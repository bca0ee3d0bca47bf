#pragma once
// The fighting object, base of the hero, enemies, pets and aids: stats and their buff
// bonuses, HP and SP with their bars, the life, battle and stance states with the state
// animation they choose, the movement verbs, shaking of the drawn position, pets, buffs,
// group buffs and death; and the skills, attack windows and hit reactions of its combat
// (defined in UnitCombat.cpp).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "objects/Cooldown.h"
#include "objects/Object.h"
#include "objects/SpecialState.h"
#include "objects/SpriteEvent.h"
#include "objects/TargetType.h"
#include "objects/UnitPhysics.h"

namespace zel {

class Buff;
class Pet;
class Reactor;
class Skill;
class UnitSprite;

enum LiveState : int { LIVE_ALIVE = 0, LIVE_CORPSE = 1, LIVE_DEAD = 2 };
enum BattleState : int { BATTLE_NONE = 0, BATTLE_ATTACK = 1, BATTLE_HURT = 2 };

// Printable names for logs and tools ("unknown" outside the range).
const char* getStanceName(int stance);
const char* getLiveSateName(int state);
const char* getBattleStateName(int state);

class Unit : public Object {
public:
    // The buff the hero gets when it finishes rising.
    static constexpr int PA_BUFF_ID = 1019;
    // The buff the hero gets when a map change starts.
    static constexpr int MAP_CHANGE_BUFF_ID = 1020;
    // Below this share of its max HP the hero shows the low-health warning.
    static constexpr int WARNING_PERCENT = 20;

    Unit(unsigned type, unsigned serial);
    ~Unit() override;

    // ---- Object ---------------------------------------------------------------------------
    void setFacing(Facing f) override;
    void update(float dt) override;
    Rect2D getBodyBox() const override;
    // Only in the window the number opened: the next window opens with a new number.
    bool mayStrikeIn(unsigned seqno) const override;

    // ---- Stats, HP, SP --------------------------------------------------------------------
    int attack() const;
    int armor() const;
    int maxHp() const;
    int crtRate() const { return baseCrtRate + bonusCrtRate; }
    int antiDamage() const { return baseAntiDamage + bonusAntiDamage; }
    int antiDamagePer() const { return baseAntiDamagePer + bonusAntiDamagePer; }
    int antiPer() const { return baseAntiPer + bonusAntiPer; }
    void refreshCombatPower() { combatPower = 0; }
    // Whole percents of hp / maxHp() and sp / maxSp; 0 when the maximum is 0.
    int hpPercent() const;
    int spPercent() const;

    virtual void addHp(int delta);
    virtual void addSp(int delta);
    virtual void addExp(int) {}
    virtual void addItem(int, int) {}

    // ---- Life and movement verbs ----------------------------------------------------------
    // Alive -> corpse, once: later calls do nothing.
    virtual void die();
    virtual bool provoke();
    virtual bool defend();
    virtual bool blink(float x, float height, float depth);
    virtual bool jump(float vx, float vy, float vz);
    virtual bool jumpTo(float x, float depth, float apex);
    // Only the steps alive -> corpse -> dead, each once; 0 (revive) is always taken and stops
    // the body's death fade, whose end would remove the revived unit.
    virtual void setLiveState(LiveState s);
    virtual bool canWalk();
    bool isAlive() const { return liveState == LIVE_ALIVE; }

    // ---- Combat (UnitCombat.cpp) ----------------------------------------------------------
    virtual bool canAttack(int skillId);
    virtual bool canBeAttacked();
    virtual Unit* findNearestEnemy();
    virtual void getTargets(TargetType kind, std::vector<Unit*>& out, unsigned rangeX, unsigned rangeZ);
    virtual Unit* getNearestTarget(TargetType kind, unsigned rangeX, unsigned rangeZ);
    virtual void updateAttack();
    virtual void doAttack(Unit* target, Skill* skill);
    using Object::beAttacked;
    virtual void beAttacked(Object* attacker, int damage, float forceX, float forceY, int skillType, float offsetX,
                            float offsetY, int interrupt, bool counter, bool sound);
    virtual void takeDamage(Object* attacker, int damage);
    virtual Skill* getSkill(int id);
    virtual Skill* getCastableSkill();
    virtual void startAttack(Skill* skill);
    virtual void finishAttack();
    virtual void castProjectile(int projectileId, int x, int y, int z);
    virtual void handleAnimationEvent(const SpriteEvent& e);
    virtual void handleAnimationComplete(const SpriteEvent& e);
    virtual void handleAnimationAttackBegin(const SpriteEvent& e);
    virtual void handleAnimationAttackEnd(const SpriteEvent& e);
    virtual void handleAnimationStunEnd(const SpriteEvent& e);
    virtual void handleNextAttackAction(const SpriteEvent& e);
    virtual void handleProjectile(const SpriteEvent& e);
    virtual void handleRelocate(const SpriteEvent& e);
    virtual void handleCameraShake(const SpriteEvent& e);
    virtual void handleBuffEvent(const SpriteEvent& e);
    virtual void handleAddHpEvent(const SpriteEvent& e);
    virtual void handleCooldownCdEvent(const SpriteEvent& e);
    virtual void handleGatherMobStart(const SpriteEvent& e);
    virtual void handleSkillPause(const SpriteEvent& e);
    virtual void handleAttackMove(const SpriteEvent& e);
    virtual void handleBlinkCenter(const SpriteEvent& e);

    // Makes the skill of the row, sets its owner and stores it (null for a missing row). A
    // replaced skill is deleted, unless it is being cast: then the stored one stays.
    Skill* addSkill(int id);
    // Stores the skill under its id without setting its owner.
    void addSkill(std::unique_ptr<Skill> skill);
    bool isSkillCooling(int id) const;
    bool isAttacking() const;
    Rect2D getAttackBox() const;
    int facingSign() const { return facing == FACING_LEFT ? -1 : 1; }
    void bePalsy();
    void beGather(float x, float depth, int ms);
    // Deletes every skill (the destructor); curSkill becomes null.
    void clearSkills();

    // ---- State animation ------------------------------------------------------------------
    virtual void land();
    virtual void rise();
    virtual void stand();
    virtual void updateStateAnimation();
    virtual std::string getStateName();

    void changeState(const std::string& name);
    void playStateAnimation(const std::string& name, int loop, bool change);
    void setBattleState(int s);
    int curStance() const { return physics->stance(); }
    bool hasAnimation(const std::string& name) const;

    // ---- Display --------------------------------------------------------------------------
    // Holds the sprite (and detaches the one before).
    void setSprite(UnitSprite* s);
    // Replaces the physics (a pet's).
    void setPhysics(std::unique_ptr<UnitPhysics> p);
    void refreshDisplay(float dt);
    // Puts the unit, its physics and its sprite at a point, at rest.
    void placeAt(const Vec3& at);
    // The rest of a unit's frame after its update: physics, the attack window, the state
    // animation and the display (the kinds' updates end with it).
    void updateBody(float dt);
    void shake(float ampX, float ampY, float duration);
    void updateShake(float dt, float& x, float& y);
    int getCoverZOrder() const;
    bool checkNearest(float x, float height, float depth, float radius) const;

    // ---- Pets -----------------------------------------------------------------------------
    // The battle model owns pets; a unit holds references, cleared when a pet is deleted.
    void addPet(Pet* pet);
    void removePet(Pet* pet);
    void removePet(int id);
    void removeAllPets();
    bool spawnPet(int petKind, int petLevel);

    // ---- Buffs ----------------------------------------------------------------------------
    // Stores the buff unless its id is stored, then adds it. A buff that is not stored is
    // added and then released (its effect stays).
    void addBuff(std::unique_ptr<Buff> buff);
    void removeBuff(int id);
    bool hasBuff(int id) const { return buffs.count(id) != 0; }
    Buff* getBuff(int id) const;
    std::vector<Buff*> getBuffsByType(int kind) const;
    void removeAllBuff(bool onlyClass2);
    bool hasGroupBuff(int id) const { return groupBuffsIn.count(id) != 0; }
    std::vector<int> getGroupBuffIdsByType(int kind) const;
    void removeAllGroupBuff(bool onlyClass2);
    void dieRemoveBuff();

    // ---- Fields ---------------------------------------------------------------------------
    int bonusAtk = 0, bonusDef = 0, bonusCrtRate = 0, atkPercent = 0, defPercent = 0;
    int bonusAntiDamage = 0, bonusAntiDamagePer = 0, bonusAntiPer = 0;
    int cooldownCut = 0;  // milliseconds off every skill cooldown
    int bonusMaxHp = 0, maxHpPercent = 0;
    int onHitBuffId = 0, onHitBuffLevel = 0, onHitBuffRate = 0;
    int mobBuffId = 0, mobBuffLevel = 0;  // an enemy's own buff, given when it spawns

    eng::RefPtr<UnitSprite> sprite;
    std::unique_ptr<UnitPhysics> physics;  // never null
    std::string stateAnim;
    bool replayState = false;
    LiveState liveState = LIVE_ALIVE;
    int battleState = BATTLE_NONE;
    SpecialState specialState;
    int deathStance = STANCE_STAND;  // STANCE_FALL: died in the air, lies down before it is dead
    Rect2D attackBox;
    Rect2D windowBox;  // the box of the current attack window
    int hp = 0, baseMaxHp = 0, sp = 0, maxSp = 0, baseAtk = 1, baseDef = 0, baseCrtRate = 0;
    int baseAntiDamage = 0, baseAntiDamagePer = 0, baseAntiPer = 0, combatPower = 0;
    int walkSpeed = 100;
    float speedRatio = 0.f;
    bool petSpecial0 = false, petSpecial1 = false, petSpecial2 = false, petSpecial3 = false;
    float scale = 1.f, shadowScale = 1.f;
    bool shaking = false;
    float shakeX = 0.f, shakeY = 0.f, shakeDuration = 0.f, shakeTime = 0.f;
    Skill* curSkill = nullptr;          // one of `skills`, or null
    std::map<int, std::unique_ptr<Skill>> skills;
    int unitFlags = 0;                  // bit 0: never plays landing or lying animations
    std::vector<std::string> hitAnims;
    std::string walkAnim = "walk", idleAnim = "idle", riseAnim = "rise", jumpUpAnim = "jump_up", landAnim = "land";
    CooldownManager cooldowns;
    int airHitCount = 0;
    std::map<int, Pet*> pets;    // by instance id, not owned
    std::map<int, std::unique_ptr<Buff>> buffs;  // by buff id
    std::set<int> groupBuffsIn, groupBuffsOut;
    eng::Vec2 gatherPoint;
    bool moveInAttack = false;

private:
    // A removed buff is deleted once no buff code runs: after the unit's update.
    void releaseBuff(std::unique_ptr<Buff> buff);
    void sweepBuffs();
    int buffWalk_ = 0;
    std::vector<std::unique_ptr<Buff>> retiredBuffs_;
};

}  // namespace zel
