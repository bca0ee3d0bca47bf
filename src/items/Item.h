#pragma once
// Items: an item names its id; equipment carries refine and item-bless state.
// What the save store reads so far; the lookups, factories and growth rules come with the bag.
#include "engine/core/Ref.h"

namespace zel {

// An item with its count (rewards, prices, the default bag).
struct ItemCfg {
    int id = 0;
    int num = 0;
};

class Item : public eng::Ref {
public:
    static Item* create(int id);
    bool init(int id);

    // Equipment: the item table gives the id a type 0 to 5 (compared as unsigned).
    static bool isEquip(int id);

    int itemId = -1;
};

class EquipItem : public Item {
public:
    static EquipItem* create(int id, int exp);
    bool init(int id, int exp);

    int exp = 0;  // refine experience
    int nextExp = 0;
    int maxExp = 0;
    int refineLevel = 0;
};

class EquipBlessItem : public EquipItem {
public:
    static EquipBlessItem* create(int id, int exp, int blessLevel);
    bool init(int id, int exp, int blessLevel);

    int blessLevel = 0;
    int blessMax = 10;
};

}  // namespace zel
