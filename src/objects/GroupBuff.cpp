/*
 * Carries one sender's effect to many units and keeps three records in step: the targets map here,
 * groupBuffsIn on each target and groupBuffsOut on each sender. The constructor only collects
 * targets; add() applies the effect, update() runs the ticks and the lifetime, and remove() undoes
 * it all. Expiry, the last target leaving and the last sender leaving go through requestRemoval(),
 * which asks the scene to drop the object.
 */
#include "objects/GroupBuff.h"

#include <algorithm>
#include <vector>

#include "battle/GameScene.h"
#include "engine/core/Clock.h"
#include "objects/Buff.h"
#include "objects/Mob.h"
#include "resource/CombatTables.h"

namespace zel {

GroupBuff::GroupBuff(const BuffData* row, int lv, Unit* from, int groupKind)
    : sender(from), scene(from ? from->scene : nullptr), type(row->type), id(row->id), level(lv), data(row),
      kind(groupKind), state(row->state), lastTime(row->lastTime), period(row->duration),
      createdMs(eng::clock().millis()), maxCount(row->maxCount), sType(row->sType) {
    // Only enemies alive at this moment are taken; later ones have to come in through addTarget().
    if (kind != KIND_BATTLE || !scene) return;
    for (const auto& [instanceId, mob] : scene->mobTable)
        if (mob->isAlive()) targets.emplace(mob->instanceId, mob);
}

// With value 10, delta 5 and level 2 this gives 20.
float GroupBuff::amount(int i) const { return data->value[i] + static_cast<float>(level) * data->delta[i]; }
int GroupBuff::property(int i) const { return data->prop[i]; }
std::string GroupBuff::getBuffName() const { return data->name.str(); }

void GroupBuff::add() {
    // Walks a copy, because a callback into a unit may change targets and break the iteration.
    const std::map<int, Unit*> all = targets;
    for (auto& [instanceId, unit] : all) {
        unit->groupBuffsIn.insert(id);
        addSingleTarget(unit);
    }
    if (sender) sender->groupBuffsOut.insert(id);
}

void GroupBuff::remove() {
    const std::map<int, Unit*> all = targets;
    for (auto& [instanceId, unit] : all) {
        removeSingleTarget(unit);
        unit->groupBuffsIn.erase(id);
    }
    if (sender) sender->groupBuffsOut.erase(id);
    for (Unit* s : moreSenders) s->groupBuffsOut.erase(id);
    moreSenders.clear();
    targets.clear();
    sender = nullptr;
    // From here update(), the sender calls and requestRemoval() do nothing, so a late call cannot
    // ask for a second removal.
    active = false;
    acceptsTargets = false;
}

void GroupBuff::apply() {
    const std::map<int, Unit*> all = targets;
    for (auto& [instanceId, unit] : all) applySingleTarget(unit, 0);
}

void GroupBuff::update(float dt) {
    if (!active) return;
    elapsed += dt;
    if (period > 0.f && elapsed >= lastTickTime + period) {
        // The next tick counts from this frame, not from the due time: with a period of 1 and
        // steps of 0.4, ticks fall at 1.2 and 2.4. One call gives at most one tick.
        lastTickTime = elapsed;
        apply();
    }
    if (lastTime > 0.f && elapsed >= lastTime) requestRemoval();
}

void GroupBuff::addTarget(Unit* unit) {
    // A unit already in the map is refused, or its effect would be added twice and undone once.
    if (!acceptsTargets || !unit || targets.count(unit->instanceId)) return;
    targets.emplace(unit->instanceId, unit);
    unit->groupBuffsIn.insert(id);
    addSingleTarget(unit);
}

void GroupBuff::removeTarget(Unit* unit) {
    if (!unit) return;
    auto it = targets.find(unit->instanceId);
    // The pointer is compared too, so another unit with the same instance id is left alone.
    if (it == targets.end() || it->second != unit) return;
    removeSingleTarget(unit);
    targets.erase(it);
    unit->groupBuffsIn.erase(id);
    if (targets.empty()) requestRemoval();
}

void GroupBuff::addSender(Unit* unit) {
    if (!active || !unit || unit == sender || std::find(moreSenders.begin(), moreSenders.end(), unit) != moreSenders.end())
        return;
    moreSenders.push_back(unit);
    unit->groupBuffsOut.insert(id);
}

void GroupBuff::removeSender(Unit* unit) {
    if (!unit || !active) return;
    auto more = std::find(moreSenders.begin(), moreSenders.end(), unit);
    if (more != moreSenders.end()) {
        moreSenders.erase(more);
        unit->groupBuffsOut.erase(id);
        return;
    }
    if (unit != sender) return;
    if (moreSenders.empty()) {
        requestRemoval();
        return;
    }
    // Another sender lives on: it carries the effect from now.
    unit->groupBuffsOut.erase(id);
    sender = moreSenders.front();
    moreSenders.erase(moreSenders.begin());
}

// Unlike removeTarget(), this neither undoes the effect nor asks for removal when the map runs
// empty.
void GroupBuff::forgetUnit(const Unit* unit) {
    auto it = targets.find(unit->instanceId);
    if (it != targets.end() && it->second == unit) targets.erase(it);
    if (sender == unit) sender = nullptr;
    moreSenders.erase(std::remove(moreSenders.begin(), moreSenders.end(), unit), moreSenders.end());
}

void GroupBuff::requestRemoval() {
    // Only the stored group buff of this id is this object; the model deletes it after the
    // running walk, never inside this call.
    if (active && scene && scene->getGroupBuff(id) == this) scene->removeGroupBuff(id, KIND_BATTLE);
}

void PropGroupBuff::addSingleTarget(Unit* unit) {
    for (int i = 0; i < 3; ++i) changeUnitProp(unit, property(i), static_cast<int>(amount(i)), false);
}

void PropGroupBuff::removeSingleTarget(Unit* unit) {
    // Matches what was added only while level and data stay unchanged: an amount of 12.7 added 12,
    // so 12 is taken back.
    for (int i = 0; i < 3; ++i) changeUnitProp(unit, property(i), -static_cast<int>(amount(i)), false);
}

void StateGroupBuff::addSingleTarget(Unit* unit) { setBuffState(unit, state); }
void StateGroupBuff::removeSingleTarget(Unit* unit) { clearBuffState(unit, state); }

}  // namespace zel
