#include "items/Item.h"

#include "resource/ResourceManager.h"

namespace zel {

Item* Item::create(int id) { return eng::createWith<Item>(id); }

bool Item::init(int id) {
    itemId = id;
    return true;
}

bool Item::isEquip(int id) {
    const auto* row = ResourceManager::instance().getItemData(id);
    return row && static_cast<unsigned>(row->type) < 6u;
}

EquipItem* EquipItem::create(int id, int exp) { return eng::createWith<EquipItem>(id, exp); }

// Refine levels and stats are derived by the refine rules, which are not built yet: only the
// experience is kept.
bool EquipItem::init(int id, int e) {
    Item::init(id);
    exp = e;
    return true;
}

EquipBlessItem* EquipBlessItem::create(int id, int exp, int blessLevel) {
    return eng::createWith<EquipBlessItem>(id, exp, blessLevel);
}

// The item-bless stats come with the bless rules; only the level is kept.
bool EquipBlessItem::init(int id, int e, int level) {
    EquipItem::init(id, e);
    blessLevel = level;
    return true;
}

}  // namespace zel
