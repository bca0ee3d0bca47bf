#pragma once
// The stats the worn equipment adds to the hero.
#include "resource/PropData.h"

namespace zel {

class EquipPropMgr {
public:
    static EquipPropMgr& instance();
    void init() {}
    // Adds, per worn item: its refine block (atk, def, maxHp, crtRate), its base stats and its
    // item-bless block (atk, def, maxHp). The slot-bless block is not added.
    void calcProp(PropData& props) const;
};

}  // namespace zel
