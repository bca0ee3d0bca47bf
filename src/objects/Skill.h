#pragma once
// One skill of one owner: a unit, or a reactor (traps). It spreads the cast's damage over the
// attack windows and projectiles of its animations and turns each contact into a strike.
#include <cstdint>
#include <memory>

#include "objects/TargetType.h"

namespace zel {

struct SkillData;
class Reactor;
class Unit;

class Skill {
public:
    // Flag bits of the skill row.
    enum Flag : uint32_t {
        FLAG_IRON_BODY = 0x1,       // may start while busy unless FLAG_IRON_NO_BUSY too
        FLAG_AFTER_IMAGE = 0x2,
        FLAG_PROJECTILE_BY_EVENT = 0x4,
        FLAG_PROJECTILE_NO_DAMAGE = 0x10,
        FLAG_INVINCIBLE = 0x20,
        FLAG_IRON_NO_BUSY = 0x80,
        FLAG_PERCENT_DAMAGE = 0x100,
        FLAG_NO_HIT_SOUND = 0x200,
    };
    // Skill 20047 cast by an enemy summons two enemies when it ends.
    static constexpr int SUMMON_SKILL_ID = 20047;

    // Null when the row is missing.
    static std::unique_ptr<Skill> makeSkill(int id);
    static std::unique_ptr<Skill> makeSkill(const SkillData* data);

    explicit Skill(const SkillData* data);

    // The owner's sprite counts the hits of the row's animations.
    void setOwner(Unit* unit);
    void setROwner(Reactor* reactor);
    Unit* getOwner() const { return owner; }
    Reactor* getROwner() const { return rOwner; }
    // Both owners are gone (the owner's destructor).
    void clearOwners() { owner = nullptr; rOwner = nullptr; }

    int cooldown() const;  // ms
    int type() const;
    TargetType targetType() const;
    int effect() const;
    float range() const;
    float zTolerance() const;
    bool usable() const;
    int getCooldownTime() const { return 10000; }
    int calcHeal(const Unit* target) const;
    void skillEffectNULL() {}
    void skillEffectKnockBack() {}

    void startCast();
    void finishCast();
    // 0 without an owner or once the cast's windows are used up; else at least 1.
    int calcDamage(const Unit* target) const;
    void attack(Unit* target);
    void rStartCast();
    void rAttack(Unit* target);

    bool hasFlag(uint32_t f) const { return (flags & f) != 0; }

    int id = 0;
    uint32_t flags = 0;
    const SkillData* data = nullptr;
    Unit* owner = nullptr;       // not owned
    Reactor* rOwner = nullptr;   // not owned
    unsigned firstSeqno = 0;
    int hitDivisor = 1;
    // Signed 64-bit: a negative cast value or armour above damage never wraps.
    int64_t attackValue = 0;
    int64_t perHit = 0;
    int count = 0;
    int64_t healValue = 0;
};

// A unit's enemy block chance in percent for a hero of that combat power in a level of that
// power: 2 when the hero is at least as strong, else the shortfall / 50 plus 2 below 7, else 8.
int blockChance(int heroPower, int levelPower);

}  // namespace zel
