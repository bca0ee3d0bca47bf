#pragma once
// Refining: an equipment item grows its refine experience (levels 0 to 10) by consuming other
// equipment for gold, or goes straight to the top level for diamonds.
#include "engine/core/RefContainers.h"
#include "items/Slot.h"

namespace zel {

struct EquipItemRefineViewData {
    eng::RefPtr<Slot> goalSlot;
    eng::RefPtr<EquipItem> goalItem;
    eng::RefPtr<EquipItem> preview;  // the goal with the selected materials fed
    eng::RefVector<Slot> candidates;
    eng::RefVector<Slot> selected;
    int goldCost = 0;
    int diamond = 0;  // "diamond" of the goal's refine row
};

class EquipItemRefineMgr {
public:
    static EquipItemRefineMgr& instance();
    // No goal, no preview, no price slot.
    void init();

    // Makes the slot the goal; 1 when its item is already at the top level (no preview).
    int setEquipItem(Slot* slot);
    bool isRefineMax() const;
    // Toggles a material; 1 when changed, 0 when refused.
    int selectMaterial(Slot* slot);
    int deleteMaterial(Slot* slot);
    void addSlotsToMaterial(Slot* slot);
    void addSlotsToSelected(Slot* slot);
    void deleteSlotsFromMaterial(Slot* slot);
    void deleteSlotsFromSelected(Slot* slot);
    void clearDataSelected();
    // The weakest low-colour equipment of the bag, weakest first, at most six.
    void getAutoAddMaterial(eng::RefVector<Slot>& out) const;
    void setGoalSlot(Slot* slot) { priceSlot.reset(slot); }

    // Diamond price of refining the item to the top: int((colour + 1) * 4 * 2^(t - 1)), t the
    // tens digit of its id.
    static int diamondPrice(int itemId);
    int canRefine(bool useDiamonds) const;
    int refine(bool useDiamonds);
    void refineSuccess();

    // Derives refine level, next and top experience and the refine block from the experience.
    static void updateRefineData(EquipItem* item, int exp);

    EquipItemRefineViewData view;
    eng::RefPtr<Slot> priceSlot;

private:
    static int materialExp(const Slot* slot);
    void previewWith(int exp);
};

}  // namespace zel
