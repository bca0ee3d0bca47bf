#pragma once
// The store shared by the heroes, the bag and the current hero's six worn positions: loaded
// from the save documents, saved through the slot rebuilders after each change.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/RefContainers.h"
#include "items/Item.h"
#include "items/Slot.h"

namespace zel {

class BagMgr {
public:
    static constexpr int EQUIP_POSITIONS = 6;
    static constexpr int BAG_GROWTH = 32;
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
    // Drops every list (tests start fresh).
    void reset();

    // Loads store, bag and worn positions from the save documents; total = 0.
    void init();
    void initStore();
    void initBag();
    void initEquip();

    void getBag(eng::RefVector<Slot>& out) const;
    void getBagItem(eng::RefVector<Slot>& out) const;
    void getBagEquip(eng::RefVector<Slot>& out, bool profOnly) const;
    void getAllEquip(eng::RefVector<Slot>& out, bool profOnly) const;
    EquipSlot* getMatchEquipSlot(int id) const;

    // Selling price of one piece of the slot's item.
    static int calPrice(const Slot* slot);
    bool sellBagItem(Slot* slot, int n);
    bool oneKeySellBagItem(bool white, bool green, bool blue, bool purple);
    bool placeEquip(Slot* slot);
    bool removeEquip(Slot* slot);

    void addBagSlotNum();
    void addStoreSlotNum();
    bool moveItemToStore(Slot* slot);
    bool moveItemFromStore(Slot* slot);
    void addAllEquip();
    void set_haveAddSlots_true() { haveAddSlots = true; }
    void set_haveAddSlots_false() { haveAddSlots = false; }

    void saveBag() const;
    void saveStore() const;
    void saveEquip() const;
    // After an item or slot of the equipment changed: the hero's properties again, then the bag
    // and the equipment written and flushed.
    void commitEquipChange() const;

    eng::RefPtr<SlotList> store;
    eng::RefPtr<SlotList> bag;
    eng::RefVector<EquipSlot> equipSlots;  // index = position
    int total = 0;
    bool haveAddSlots = false;

private:
    BagMgr() = default;
    eng::RefPtr<SlotList> loadList(const char* key) const;
    // Moves slot from one list to the other when the other takes it, and saves both, the
    // receiving list first.
    bool moveSlot(Slot* slot, SlotList& from, SlotList& to, void (BagMgr::*saveFrom)() const,
                  void (BagMgr::*saveTo)() const);
};

}  // namespace zel
