#pragma once
// Buffs: made from rows of the buff table, they change one unit's stats, HP, shield, special
// states or on-hit effect for a time. The unit owns its buffs (Unit::addBuff / removeBuff).
#include <cstdint>
#include <string>

namespace zel {

struct BuffData;
class Unit;

class Buff {
public:
    // The row's "type".
    enum Kind : int { KIND_PROP = 1, KIND_HP = 2, KIND_SHIELD = 3, KIND_STATE = 4, KIND_PALSY = 5, KIND_ATTACKED = 6 };
    // The row's "sType" of the buffs that invincible casts remove.
    static constexpr int CLASS_REMOVABLE = 2;

    Buff(const BuffData* row, int level, Unit* target, Unit* source);
    virtual ~Buff() = default;
    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;

    // One periodic application: counts, then the kind's effect. Returns what is left of value.
    virtual int apply(int value);
    virtual void add() {}
    virtual void remove() {}

    // Timers: the periodic tick and the lifetime (the target then removes the buff).
    void update(float dt);
    std::string getBuffName() const;
    // The amount of effect i at this buff's level: value + level * delta.
    float amount(int i) const;
    int property(int i) const;

    float lastTime = 0.f;
    float elapsed = 0.f;
    int64_t createdMs = 0;  // the wall clock at creation, milliseconds
    float period = 0.f;
    float lastTickTime = 0.f;
    int applyCount = 0;
    int maxCount = 0;
    int type = 0;
    int id = 0;
    int level = 0;
    int sType = 0;
    Unit* target = nullptr;
    Unit* source = nullptr;  // may be gone: only read when the buff is made
    int state = 0;
    const BuffData* data = nullptr;

protected:
    // The counting step: false (and the buff removed) once maxCount applications were made.
    bool count();
};

// Changes stats by property number while it lasts.
class PropBuff : public Buff {
public:
    using Buff::Buff;
    void add() override;
    void remove() override;

private:
    void change(int sign);
};

// Adds HP each period.
class HpBuff : public Buff {
public:
    using Buff::Buff;
    int apply(int value) override;

protected:
    void applyHp();
};

// Absorbs damage until spent.
class ShieldBuff : public Buff {
public:
    using Buff::Buff;
    void add() override;
    // Takes damage off the shield; returns the damage that passes (0 while the shield holds).
    int apply(int damage) override;

    int shield = 0;
};

// Holds the counted invincible (11) or iron-body (12) state.
class StateBuff : public Buff {
public:
    using Buff::Buff;
    void add() override;
    void remove() override;
};

// Each period: HP and a stun, unless the target is invincible.
class PalsyBuff : public HpBuff {
public:
    using HpBuff::HpBuff;
    int apply(int value) override;
};

// Gives the target's strikes an on-hit buff.
class AttackedBuff : public Buff {
public:
    AttackedBuff(const BuffData* row, int level, Unit* target, Unit* source);
    void add() override;
    void remove() override;

    int triggerBuffId = 0;
    int triggerRate = 0;
};

// Shared by buffs and group buffs: state 11 or 12 on and off, with the iron-body tint of enemies.
void setBuffState(Unit* unit, int state);
void clearBuffState(Unit* unit, int state);
// A stat change of property number prop (1-11; 10 and 11 only when withHp).
void changeUnitProp(Unit* unit, int prop, int amount, bool withHp);

}  // namespace zel
