#pragma once
// Makes buffs of the right class and applies the stacking rules.
#include <memory>

namespace zel {

class Buff;
class GroupBuff;
class Unit;

class BuffManager {
public:
    // Null when the row is missing.
    static std::unique_ptr<Buff> createBuff(int id, int level, Unit* target, Unit* source);
    // The stacking rules, then Unit::addBuff. Returns the stored buff, or null.
    static Buff* addBattleBuff(int id, int level, Unit* target, Unit* source);
    static std::unique_ptr<GroupBuff> createGroupBuff(int id, int level, Unit* sender, int kind);
    // Registers the group buff with the sender's battle model; null when it was not kept.
    static GroupBuff* addBattleGroupBuff(int id, int level, Unit* sender, int kind);
    static bool hasStateBuff(const Unit* unit, int state);
};

}  // namespace zel
