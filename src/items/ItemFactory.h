#pragma once
// Makes the item object of an id: equipment carries its refine experience and bless level.
#include "items/Item.h"

namespace zel {

class ItemFactory {
public:
    static Item* make(int id, int exp, int blessLevel) {
        if (Item::isEquip(id)) return EquipBlessItem::create(id, exp, blessLevel);
        return Item::create(id);
    }
};

}  // namespace zel
