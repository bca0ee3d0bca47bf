#pragma once
// Item bless (strengthening in the panels): one level (0 to 10) for gold, or straight to the
// top level for diamonds.
#include "items/Slot.h"

namespace zel {

class EquipItemBlessMgr {
public:
    static constexpr int MAX_LEVEL = 10;

    static EquipItemBlessMgr& instance();
    void init();

    void setEquipBlessItem(Slot* slot);
    bool isBlessMax() const;
    // gain = the next level's bless block minus the current one; 1 at the top level (gain 0).
    int getProp(PropData& gain) const;
    void setGoalSlot(Slot* slot) { priceSlot.reset(slot); }

    // Diamond price of blessing the item to the top level.
    static int diamondPrice(int itemId);
    int canBless(bool useDiamonds) const;
    int bless(bool useDiamonds);
    void blessSuccess();

    static void updateEquipBlessData(EquipBlessItem* item, int level);

    eng::RefPtr<Slot> priceSlot;
    eng::RefPtr<Slot> currentSlot;
    eng::RefPtr<EquipBlessItem> currentItem;
    eng::RefPtr<EquipBlessItem> preview;
    int goldCost = 0;
};

}  // namespace zel
