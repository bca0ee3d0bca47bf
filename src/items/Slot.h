#pragma once
// Slots hold an item and its count; a worn slot is one of the six equipment positions;
// a slot list is the store or the bag. What the save store reads so far; the sorted,
// stacking list operations come with the bag.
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

    int blessLevel = 0;
    int blessMajor = 0;
    int blessMinor = 0;
};

class SlotList : public eng::Ref {
public:
    static SlotList* create(int capacity);
    bool init(int capacity);

    int getNum() const { return static_cast<int>(slots.size()); }

    // Without stacking so far: an item takes one slot per call; the sorted, stacking rules
    // come with the bag.
    bool canAddItem(int id, int n) const;
    void addItem(int id, int n);
    // True when every entry fits; the list is left as it was.
    bool canAddItems(const std::vector<ItemCfg>& list) const;
    void addSlot(Slot* slot);

    int capacity = -1;
    eng::RefVector<Slot> slots;
};

}  // namespace zel
