/*
 * Sums what the worn equipment gives the hero: calcProp walks the equipment slots of BagMgr and
 * adds to the caller's totals without clearing them, so a second call on the same PropData would
 * count the pieces twice.
 */
#include "items/EquipPropMgr.h"

#include "items/BagMgr.h"

namespace zel {

EquipPropMgr& EquipPropMgr::instance() {
    static EquipPropMgr mgr;
    return mgr;
}

void EquipPropMgr::calcProp(PropData& props) const {
    for (const EquipSlot* slot : BagMgr::instance().equipSlots) {
        if (!slot->item) continue;
        const PropData base = Item::getPropData(slot->itemId());
        props.atk += base.atk;
        props.def += base.def;
        props.maxHp += base.maxHp;
        props.crtRate += base.crtRate;
        addPieceBonuses(props, *slot);
    }
}

void EquipPropMgr::addPieceBonuses(PropData& props, const Slot& slot) {
    if (const auto* e = dynamic_cast<const EquipItem*>(slot.item.get())) {
        props.atk += e->refineProp.atk;
        props.def += e->refineProp.def;
        props.maxHp += e->refineProp.maxHp;
        props.crtRate += e->refineProp.crtRate;
    }
    // Not an else: an EquipBlessItem is also an EquipItem, so it passes both casts and gets both
    // blocks.
    if (const auto* b = dynamic_cast<const EquipBlessItem*>(slot.item.get())) {
        props.atk += b->blessProp.atk;
        props.def += b->blessProp.def;
        props.maxHp += b->blessProp.maxHp;
    }
}

}  // namespace zel
