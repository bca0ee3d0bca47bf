#pragma once
// The stats the worn equipment adds to the hero.
#include "resource/PropData.h"

namespace zel {

class Slot;

class EquipPropMgr {
public:
    static EquipPropMgr& instance();
    void init() {}
    // Adds, per worn item: its refine block (atk, def, maxHp, crtRate), its base stats and its
    // item-bless block (atk, def, maxHp). The slot-bless block is not added.
    void calcProp(PropData& props) const;
    // Adds a piece's refine block (atk, def, maxHp, crtRate) and item-bless block (atk, def,
    // maxHp), whichever it has.
    static void addPieceBonuses(PropData& props, const Slot& slot);
};

}  // namespace zel
