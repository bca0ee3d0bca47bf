#pragma once
// The bless of an equipment position (levels 0 to 50): minor steps for gold, major steps (to
// levels 11, 21, 31, 41) for materials and a hero level, or straight to 50 for diamonds.
#include <string>

#include "items/Slot.h"

namespace zel {

class EquipSlotBlessMgr {
public:
    static constexpr int MAX_LEVEL = 50;
    static constexpr int DIAMOND_PRICE = 1000;

    static EquipSlotBlessMgr& instance();
    // No slot, no preview, no materials.
    void init();

    static void updateBlessData(EquipSlot* slot, int level);

    void setEquipSlot(EquipSlot* slot);
    bool isBlessMax() const;
    bool isMajorBless() const;
    int getProp(PropData& gain) const;
    std::string getMajorBlessName() const;
    int canBless(bool useDiamonds) const;
    int bless(bool useDiamonds);

    eng::RefPtr<EquipSlot> currentSlot;
    eng::RefPtr<EquipSlot> preview;
    eng::RefPtr<Slot> material1;
    eng::RefPtr<Slot> material2;
    int unlockLevel = 0;
    int goldCost = 0;
};

}  // namespace zel
