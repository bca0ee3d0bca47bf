#include "items/Slot.h"

namespace zel {

Slot* Slot::create(Item* item) { return eng::createWith<Slot>(item); }

bool Slot::init(Item* i) {
    item.reset(i);
    return true;
}

EquipSlot* EquipSlot::create(int position, int blessLevel, Item* item) {
    return eng::createWith<EquipSlot>(position, blessLevel, item);
}

// The slot-bless stats come with the bless rules; only the position and level are kept.
bool EquipSlot::init(int position, int level, Item* i) {
    Slot::init(i);
    type = position;
    blessLevel = level;
    return true;
}

SlotList* SlotList::create(int cap) { return eng::createWith<SlotList>(cap); }

bool SlotList::init(int cap) {
    capacity = cap;
    return true;
}

}  // namespace zel
