/*
 * Runs timed effects on a unit: add puts an effect on, remove takes it back, and update ages the
 * buff, calls apply at each period and has the target drop it when its time is up. apply also
 * passes a number through, which a shield lowers and the other kinds here return unchanged.
 * removeBuff may delete the object, so update keeps copies of the target and id.
 */
#include "objects/Buff.h"

#include "engine/core/Clock.h"
#include "objects/Unit.h"
#include "resource/CombatTables.h"
#include "sprites/UnitSprite.h"

namespace zel {

namespace {

// Shader programs of an enemy's sprite: iron body, and back to normal.
constexpr int SHADER_IRON_BODY = 1;
constexpr int SHADER_NORMAL = 10;
constexpr int TIP_IRON_BODY = 2;

bool isBuffState(int state) { return state == SpecialState::BUFF_INVINCIBLE || state == SpecialState::BUFF_IRON_BODY; }

}  // namespace

void setBuffState(Unit* unit, int state) {
    if (!unit || !isBuffState(state)) return;
    // Read before setState, so that a second iron body on a mob does not repeat the tip.
    const bool wasIron = unit->specialState.isIronBody();
    unit->specialState.setState(state);
    if (state == SpecialState::BUFF_IRON_BODY && unit->type == Object::TYPE_MOB && !wasIron && unit->sprite) {
        unit->sprite->setShadowGLProgram(SHADER_IRON_BODY);
        unit->sprite->playPicTips(TIP_IRON_BODY);
    }
}

void clearBuffState(Unit* unit, int state) {
    if (!unit || !isBuffState(state)) return;
    unit->specialState.clearState(state);
    if (state == SpecialState::BUFF_IRON_BODY && unit->type == Object::TYPE_MOB && !unit->specialState.isIronBody() &&
        unit->sprite)
        unit->sprite->setShadowGLProgram(SHADER_NORMAL);
}

// Amounts are added, not set, so a negative one undoes an earlier call. Properties 10 and 11
// change maximum HP and are skipped unless withHp is true.
void changeUnitProp(Unit* unit, int prop, int amount, bool withHp) {
    if (!unit) return;
    switch (prop) {
        case 1: unit->bonusAtk += amount; break;
        case 2: unit->atkPercent += amount; break;
        case 3: unit->bonusDef += amount; break;
        case 4: unit->defPercent += amount; break;
        case 5: unit->bonusCrtRate += amount; break;
        case 6: unit->bonusAntiPer += amount; break;
        case 7: unit->bonusAntiDamagePer += amount; break;
        case 8: unit->bonusAntiDamage += amount; break;
        case 9: unit->cooldownCut += amount; break;
        case 10:
            if (withHp) unit->bonusMaxHp += amount;
            break;
        case 11:
            if (withHp) unit->maxHpPercent += amount;
            break;
        default: break;
    }
}

// The row must be non-null and outlive the buff, which keeps the pointer. The row's duration is
// the gap between ticks, while lastTime is the whole life.
Buff::Buff(const BuffData* row, int lv, Unit* tgt, Unit* src)
    : lastTime(row->lastTime), createdMs(eng::clock().millis()),
      period(row->duration), maxCount(row->maxCount), type(row->type), id(row->id), level(lv), sType(row->sType),
      target(tgt), source(src), state(row->state), data(row) {}

// Grows with level: value 4 and delta 0.5 at level 3 give 5.5, which the integer casts cut to 5.
float Buff::amount(int i) const { return data->value[i] + static_cast<float>(level) * data->delta[i]; }
int Buff::property(int i) const { return data->prop[i]; }
std::string Buff::getBuffName() const { return data->name.str(); }

// With maxCount 3, three calls return true and the fourth removes the buff and returns false; 0
// means no limit. After false the object may be gone, so callers must not touch its members.
bool Buff::count() {
    if (maxCount > 0 && applyCount >= maxCount) {
        target->removeBuff(id);
        return false;
    }
    ++applyCount;
    return true;
}

int Buff::apply(int value) {
    count();
    return value;
}

void Buff::update(float dt) {
    elapsed += dt;
    Unit* const owner = target;
    const int buffId = id;
    // One call gives at most one tick, and the next gap runs from that tick: period 1 with steps
    // of 0.4 ticks at 1.2, then at 2.4. Expiry is tested afterwards, so a tick can still land in
    // the last step.
    if (period > 0.f && elapsed >= lastTickTime + period) {
        lastTickTime = elapsed;
        apply(0);
        // The tick may have removed this buff (or killed its target).
        if (owner->getBuff(buffId) != this) return;
    }
    if (lastTime > 0.f && lastTime <= elapsed) owner->removeBuff(buffId);
}

// ---- Kinds ----------------------------------------------------------------------------------

void PropBuff::change(int sign) {
    // The amount is cut to an integer before the sign goes on, so at an unchanged level remove
    // takes off exactly what add put on.
    for (int i = 0; i < 3; ++i)
        if (property(i) != 0) changeUnitProp(target, property(i), sign * static_cast<int>(amount(i)), true);
}

void PropBuff::add() { change(1); }
void PropBuff::remove() { change(-1); }

void HpBuff::applyHp() {
    Unit* const owner = target;
    // Kept so that entries based on current HP do not compound: two of 10 percent at 200 HP give
    // 20 each.
    const int hpAtTick = owner->hp;
    for (int i = 0; i < 3; ++i) {
        int delta = 0;
        switch (property(i)) {
            case 21: delta = static_cast<int>(amount(i)); break;
            case 22: delta = static_cast<int>(amount(i) * static_cast<float>(hpAtTick) / 100.f); break;
            case 23: delta = static_cast<int>(amount(i) * static_cast<float>(owner->maxHp()) / 100.f); break;
            default: continue;
        }
        owner->addHp(delta);
        // A tick that killed the target has removed this buff with the target's others.
        if (owner->getBuff(id) != this) return;
    }
}

int HpBuff::apply(int value) {
    if (count()) applyHp();
    return value;
}

// Entries add up, and percentages are fixed by the target's HP at this moment: 20 percent of 300
// gives 60.
void ShieldBuff::add() {
    for (int i = 0; i < 3; ++i) {
        switch (property(i)) {
            case 21: shield += static_cast<int>(amount(i)); break;
            case 22: shield += static_cast<int>(amount(i) * static_cast<float>(target->hp) / 100.f); break;
            case 23: shield += static_cast<int>(amount(i) * static_cast<float>(target->maxHp()) / 100.f); break;
            default: break;
        }
    }
}

int ShieldBuff::apply(int damage) {
    if (!count()) return damage;
    // Against a shield of 50, damage 30 leaves 20 and returns 0, damage 50 returns 0 but spends
    // the shield, and damage 70 returns 20.
    if (damage < shield) {
        shield -= damage;
        return 0;
    }
    // The rest is taken before the spent shield goes (which may delete it).
    const int rest = damage - shield;
    target->removeBuff(id);
    return rest;
}

void StateBuff::add() { setBuffState(target, state); }
void StateBuff::remove() { clearBuffState(target, state); }

int PalsyBuff::apply(int value) {
    if (!count()) return value;
    if (target->specialState.isInvincible()) return value;
    Unit* const owner = target;
    const int buffId = id;
    // Called directly, because HpBuff::apply would count this use a second time.
    applyHp();
    if (owner->getBuff(buffId) == this && owner->isAlive()) owner->bePalsy();
    return value;
}

AttackedBuff::AttackedBuff(const BuffData* row, int lv, Unit* tgt, Unit* src)
    : Buff(row, lv, tgt, src), triggerBuffId(row->attackTrigger), triggerRate(row->rate) {}

// This kind works through three fields on the target rather than through apply; remove zeroes them
// again.
void AttackedBuff::add() {
    target->onHitBuffId = triggerBuffId;
    target->onHitBuffLevel = level;
    target->onHitBuffRate = triggerRate;
}

void AttackedBuff::remove() {
    target->onHitBuffId = 0;
    target->onHitBuffLevel = 0;
    target->onHitBuffRate = 0;
}

}  // namespace zel
