#pragma once
// The store shared by the heroes, the bag and the current hero's six worn positions.
// What the save store reads so far; loading and the bag operations come with the bag rules.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/RefContainers.h"
#include "items/Item.h"
#include "items/Slot.h"

namespace zel {

class BagMgr {
public:
    // The bag of a new save, in order.
    static constexpr std::array<ItemCfg, 9> DEFAULT_BAG = {{{10112, 1},
                                                           {10110, 1},
                                                           {10110, 1},
                                                           {10110, 1},
                                                           {10110, 1},
                                                           {10110, 1},
                                                           {10110, 1},
                                                           {21002, 40},
                                                           {20001, 3}}};
    // The worn item of each position 0 to 5 of a new save, per hero (0 = none).
    static constexpr int DEFAULT_EQUIP[3][6] = {{10010, 0, 0, 0, 0, 0},
                                                {12010, 12110, 12210, 12310, 12410, 12510},
                                                {0, 0, 0, 0, 0, 0}};

    static BagMgr& instance();

    // Wears a bag slot at its item's position. So far the slot only moves from the bag to
    // its position; the swap and the stat update come with the bag rules.
    bool placeEquip(Slot* slot);

    eng::RefPtr<SlotList> store;
    eng::RefPtr<SlotList> bag;
    eng::RefVector<EquipSlot> equipSlots;  // index = position
    int total = 0;
    bool haveAddSlots = false;
    eng::RefPtr<Slot> lastPlaced;
};

}  // namespace zel
