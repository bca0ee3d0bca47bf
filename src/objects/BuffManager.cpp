/*
 * Turns a row of the buff table into an object of the matching class and puts it on a unit or into
 * a battle. The add functions check the row or the scene, call the create function and hand
 * ownership to the unit or to the sender's scene. hasStateBuff() reads the result back from both
 * places. Nothing is stored here; the state lives in the units and the scene.
 */
#include "objects/BuffManager.h"

#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "objects/Buff.h"
#include "objects/GroupBuff.h"
#include "objects/Unit.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"

namespace zel {

std::unique_ptr<Buff> BuffManager::createBuff(int id, int level, Unit* target, Unit* source) {
    const BuffData* row = ResourceManager::instance().getBuffData(id);
    if (!row) return nullptr;
    switch (row->type) {
        case Buff::KIND_PROP: return std::make_unique<PropBuff>(row, level, target, source);
        case Buff::KIND_HP: return std::make_unique<HpBuff>(row, level, target, source);
        case Buff::KIND_SHIELD: return std::make_unique<ShieldBuff>(row, level, target, source);
        case Buff::KIND_STATE: return std::make_unique<StateBuff>(row, level, target, source);
        case Buff::KIND_PALSY: return std::make_unique<PalsyBuff>(row, level, target, source);
        case Buff::KIND_ATTACKED: return std::make_unique<AttackedBuff>(row, level, target, source);
        default: return std::make_unique<Buff>(row, level, target, source);
    }
}

Buff* BuffManager::addBattleBuff(int id, int level, Unit* target, Unit* source) {
    const BuffData* row = ResourceManager::instance().getBuffData(id);
    if (!row || !target) return nullptr;
    if (Buff* held = target->getBuff(id)) {
        // A weaker copy is refused, while an equal or stronger one replaces the held buff: with
        // level 3 held, level 2 returns null and another level 3 takes its place as a new object.
        if (level < held->level) return nullptr;
        target->removeBuff(id);
    }
    if (target->specialState.hasState(SpecialState::BUFF_INVINCIBLE) && row->sType == Buff::CLASS_REMOVABLE)
        return nullptr;
    if (row->type == Buff::KIND_ATTACKED) {
        // One on-hit buff at a time.
        const std::vector<Buff*> onHit = target->getBuffsByType(Buff::KIND_ATTACKED);
        // The held one may have another id, which the check by id above does not catch.
        if (!onHit.empty()) target->removeBuff(onHit.front()->id);
    }
    std::unique_ptr<Buff> made = createBuff(id, level, target, source);
    Buff* const buff = made.get();
    target->addBuff(std::move(made));
    // addBuff() has taken ownership and may not have kept the buff, so the raw pointer is only
    // compared with what the unit now holds, not read.
    return buff && target->getBuff(id) == buff ? buff : nullptr;
}

std::unique_ptr<GroupBuff> BuffManager::createGroupBuff(int id, int level, Unit* sender, int kind) {
    const BuffData* row = ResourceManager::instance().getBuffData(id);
    if (!row) return nullptr;
    switch (row->type) {
        case GroupBuff::KIND_PROP: return std::make_unique<PropGroupBuff>(row, level, sender, kind);
        case GroupBuff::KIND_STATE: return std::make_unique<StateGroupBuff>(row, level, sender, kind);
        default: return std::make_unique<GroupBuff>(row, level, sender, kind);
    }
}

GroupBuff* BuffManager::addBattleGroupBuff(int id, int level, Unit* sender, int kind) {
    std::unique_ptr<GroupBuff> buff = createGroupBuff(id, level, sender, kind);
    // The scene comes from the sender, so a null sender or one outside a battle registers nothing,
    // and the new buff is freed on return.
    if (!buff || !buff->scene) return nullptr;
    GameScene* const scene = buff->scene;
    return scene->addGroupBuff(std::move(buff), kind);
}

bool BuffManager::hasStateBuff(const Unit* unit, int state) {
    if (!unit) return false;
    for (const auto& [id, buff] : unit->buffs)
        if (buff->type == Buff::KIND_STATE && buff->state == state) return true;
    if (!unit->scene) return false;
    for (int id : unit->groupBuffsIn) {
        // groupBuffsIn holds ids only, so each one is looked up in the scene, and an id with no
        // stored group buff is skipped.
        const GroupBuff* gb = unit->scene->getGroupBuff(id);
        if (gb && gb->type == GroupBuff::KIND_STATE && gb->state == state) return true;
    }
    return false;
}

}  // namespace zel
