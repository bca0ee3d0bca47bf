#include "items/Slot.h"

#include "items/ItemFactory.h"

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

bool SlotList::canAddItem(int, int n) const { return n <= 0 || capacity < 0 || getNum() < capacity; }

void SlotList::addItem(int id, int n) {
    if (n <= 0 || !canAddItem(id, n)) return;
    Slot* slot = Slot::create(ItemFactory::make(id, 0, 0));
    slot->num = n;
    slots.pushBack(slot);
}

bool SlotList::canAddItems(const std::vector<ItemCfg>& list) const {
    if (capacity < 0) return true;
    int needed = 0;
    for (const auto& e : list) needed += e.num > 0 ? 1 : 0;
    return getNum() + needed <= capacity;
}

void SlotList::addSlot(Slot* slot) {
    if (slot && (capacity < 0 || getNum() < capacity)) slots.pushBack(slot);
}

}  // namespace zel
