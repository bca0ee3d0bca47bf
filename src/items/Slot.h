#pragma once
// Slots hold an item and its count; a worn slot is one of the six equipment positions with its
// slot-bless state; a slot list is the store or the bag: capacity-limited, sorted, stacking.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefContainers.h"
#include "items/Item.h"

namespace zel {

class Slot : public eng::Ref {
public:
    static Slot* create(Item* item);
    bool init(Item* item);

    bool isEquipSlot() const { return type < 6; }
    int itemId() const { return item ? item->itemId : -1; }

    int type = -1;     // equipment position 0 to 5 of a worn slot, else -1
    int needNum = -1;  // count a recipe needs, -1 = none
    int num = 1;
    eng::RefPtr<Item> item;  // null for an empty worn position
    bool isSelected = false;
};

class EquipSlot : public Slot {
public:
    static EquipSlot* create(int position, int blessLevel, Item* item);
    bool init(int position, int blessLevel, Item* item);

    int blessLevel = 0;  // 0 to 50
    int blessMajor = 0;
    // The stored worn item the item table does not know, as its compact text: written back as it
    // was, and the position takes no other item meanwhile.
    std::string keptItem;
    int blessMinor = 0;
    PropData blessProp;
};

class SlotList : public eng::Ref {
public:
    static SlotList* create(int capacity);
    bool init(int capacity);

    int getNum() const { return static_cast<int>(slots.size()); }
    Slot* getSlot(int i) const { return i >= 0 && i < getNum() ? slots[i] : nullptr; }
    int getItemNum(int id) const;
    bool isFull() const { return getNum() >= capacity; }

    // Inserts in order (item type ascending, then id descending, after its equals); false when full.
    bool addSlot(Slot* slot);
    bool removeSlot(Slot* slot);
    // False when the slot holds fewer than n; a slot left empty goes unless it is the HP potion's.
    bool removeSlotItem(Slot* slot, int n);

    // Whether n of the id fit (stacking onto partial slots, then new slots).
    bool canAddItem(int id, int n) const;
    // Adds n of the id as far as room lasts; the rest is dropped (callers check first).
    void addItem(int id, int n);
    // Removes n of the id from the last slots holding it; false (having removed what there was)
    // when the list held fewer than n.
    bool removeItem(int id, int n);
    // Whether every entry fits, all together; the list is left unchanged.
    bool canAddItems(const std::vector<ItemCfg>& list) const;

    static bool cmpSlot(const Slot* a, const Slot* b);

    int capacity = -1;
    eng::RefVector<Slot> slots;
    // Stored entries the list cannot hold (an item the tables do not know, or no room left), as
    // their compact texts: written back after the slots, as they were.
    std::vector<std::string> kept;
};

}  // namespace zel
