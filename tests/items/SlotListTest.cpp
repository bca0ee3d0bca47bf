// The sorted, stacking slot list: order, room, stacking, the HP potion's slot, removals and the
// all-or-nothing trial of canAddItems.
#include <gtest/gtest.h>

#include "items/RecordsFixture.h"
#include "resource/ItemData.h"

namespace zel::test {
namespace {

using Counts = std::vector<std::pair<int, int>>;

class SlotListTest : public RecordsFixture {
protected:
    // n different pieces of equipment of profession 0 (stack 1 each).
    static std::vector<ItemCfg> equipment(int n) {
        // There are 18 ids, so n must not exceed 18. Being different pieces with a stack of 1,
        // each takes a slot of its own, which lets a case fill an exact number of places.
        static const int ids[] = {10010, 10011, 10012, 10013, 10014, 10020, 10021, 10022, 10023,
                                  10024, 10210, 10211, 10212, 10213, 10214, 10220, 10221, 10222};
        std::vector<ItemCfg> v;
        for (int i = 0; i < n; ++i) v.push_back({ids[i], 1});
        return v;
    }
    static std::vector<ItemCfg> with(std::vector<ItemCfg> v, std::initializer_list<ItemCfg> more) {
        v.insert(v.end(), more);
        return v;
    }
};

TEST_F(SlotListTest, OrderByTypeThenIdDescendingThenArrival) {
    eng::RefPtr<SlotList> list(SlotList::create(10));
    // The crests are held by reference because they are compared by address later and also go into
    // a second list.
    eng::RefPtr<Slot> crestA(Slot::create(Item::create(10110)));
    eng::RefPtr<Slot> crestB(Slot::create(Item::create(10110)));
    for (Slot* s : {Slot::create(Item::create(21002)), crestA.get(), Slot::create(Item::create(10010)),
                    Slot::create(Item::create(20001)), Slot::create(Item::create(10012)), crestB.get()})
        EXPECT_TRUE(list->addSlot(s));
    std::vector<int> ids;
    for (const Slot* s : list->slots) ids.push_back(s->itemId());
    // Type comes before id: 10110 has a higher id than 10012 but follows it, as another type of
    // equipment. The two equal crests keep the order in which they were added.
    EXPECT_EQ(ids, (std::vector<int>{10012, 10010, 10110, 10110, 20001, 21002}));
    EXPECT_EQ(list->slots[2], crestA.get());
    EXPECT_EQ(list->slots[3], crestB.get());
    eng::RefPtr<SlotList> tiny(SlotList::create(1));
    EXPECT_TRUE(tiny->addSlot(crestA.get()));
    EXPECT_FALSE(tiny->addSlot(crestB.get()));
    // Six slots are in use and the capacity is 10, so index 6 being null shows that the limit is
    // the number of slots, not the capacity.
    EXPECT_EQ(list->getSlot(6), nullptr);
    EXPECT_EQ(list->getSlot(-1), nullptr);
}

TEST_F(SlotListTest, RoomAndStacking) {
    // Capacity 16 with 15 slots, one holding 90 of a draught that stacks to 99: room for 100 is
    // 99 (one free slot) + 9.
    setBag(16, with(equipment(13), {{20001, 3}, {20002, 90}}));
    ASSERT_EQ(bag().getNum(), 15);
    EXPECT_TRUE(bag().canAddItem(20002, 100));
    EXPECT_TRUE(bag().canAddItem(20002, 108));
    EXPECT_FALSE(bag().canAddItem(20002, 109));
    // The partial stack takes 9 and becomes 99, and the other 91 open the last free slot, behind
    // the full stack of the same id.
    bag().addItem(20002, 100);
    EXPECT_EQ(bag().getItemNum(20002), 190);
    EXPECT_EQ(bagView().back(), (std::pair<int, int>{20002, 91}));
    EXPECT_EQ(bag().getNum(), 16);
    // Full, no partial stack left of that id.
    EXPECT_FALSE(bag().canAddItem(10010, 1));
    // The stacks now hold 99 and 91, so there is room for exactly 8 more without a new slot.
    EXPECT_FALSE(bag().canAddItem(20002, 9));
    EXPECT_TRUE(bag().canAddItem(20002, 8));
    // Unknown ids and battle pickups never enter.
    setBag(16, {});
    EXPECT_FALSE(bag().canAddItem(424242, 1));
    EXPECT_FALSE(bag().canAddItem(99997, 1));
}

TEST_F(SlotListTest, AStackBelowOneCountsAsOne) {
    for (int stack : {0, -3}) {
        SCOPED_TRACE(stack);
        // Set before the bag is filled, so that loading, the room check and adding all see the odd
        // stack size.
        const_cast<ItemData*>(Item::getData(21010))->stack = stack;
        setBag(6, equipment(3));  // and the potion slot: 2 free
        EXPECT_TRUE(bag().canAddItem(21010, 2));
        EXPECT_FALSE(bag().canAddItem(21010, 3));
        bag().addItem(21010, 2);
        EXPECT_EQ(bag().getItemNum(21010), 2);
        EXPECT_EQ(bag().getNum(), 6);
        // The potion's slot may be empty, so it only has to be above -1; any other slot must hold
        // at least one.
        for (const Slot* s : bag().slots) EXPECT_GT(s->num, s->itemId() == 20001 ? -1 : 0);
    }
}

TEST_F(SlotListTest, PotionSlotAndRemovals) {
    // Removal works from the back: taking 10 from 9999 and 5 empties the last stack, which goes,
    // and takes 5 from the first, leaving 9994. Asking for more than is held returns false but
    // still takes what there is: 50 of 40 leaves none. When potions run out completely, a single
    // empty slot remains, even if two were held.
    struct Case {
        const char* name;
        std::vector<ItemCfg> bag;
        int id, n;
        bool result;
        Counts after;
    } cases[] = {
        {"last potion keeps its slot", {{20001, 3}}, 20001, 3, true, {{20001, 0}}},
        {"last piece of anything else goes", {{21002, 4}, {20001, 1}}, 21002, 4, true, {{20001, 1}}},
        {"across two potion slots", {{20001, 99}, {20001, 5}}, 20001, 100, true, {{20001, 4}, {20001, 0}}},
        {"more potions than held", {{20001, 2}, {20001, 1}}, 20001, 10, false, {{20001, 0}}},
        {"more than held", {{21002, 40}, {20001, 1}}, 21002, 50, false, {{20001, 1}}},
        {"across stacks from the back", {{21002, 9999}, {21002, 5}, {20001, 0}}, 21002, 10, true,
         {{20001, 0}, {21002, 9994}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBag(16, c.bag);
        EXPECT_EQ(bag().removeItem(c.id, c.n), c.result);
        EXPECT_EQ(bagView(), c.after);
    }
    // removeSlotItem refuses more than the slot holds.
    setBag(16, {{21002, 4}, {20001, 1}});
    // The potion sorts before 21002, so index 1 is the stack of 4, although it was listed first.
    // The refusal takes nothing, unlike removeItem.
    EXPECT_FALSE(bag().removeSlotItem(bag().slots[1], 5));
    EXPECT_EQ(bag().getItemNum(21002), 4);
}

TEST_F(SlotListTest, LoadingABagWithoutPotionsShowsAnEmptyPotionSlot) {
    setBag(16, {{10010, 1}});
    EXPECT_EQ(bagView(), (Counts{{10010, 1}, {20001, 0}}));
    setBag(1, {{10010, 1}});  // no room left for it
    EXPECT_EQ(bagView(), (Counts{{10010, 1}}));
}

TEST_F(SlotListTest, CanAddItemsLeavesTheBagAsItWas) {
    // The bag below uses three slots, so a capacity of 4 leaves one free: 10112 takes it, the 5 of
    // 21002 join the 40, and 10011 finds no place. For the overflow case, 40 + 9959 fills the
    // stack to 9999 and the last one needs a slot that a capacity of 3 lacks.
    struct Case {
        const char* name;
        int capacity;
        std::vector<ItemCfg> entries;
        bool result;
    } cases[] = {
        {"third entry does not fit", 4, {{10112, 1}, {21002, 5}, {10011, 1}}, false},
        {"each fits alone, not together", 4, {{10112, 1}, {10011, 1}}, false},
        {"all fit", 5, {{10112, 1}, {21002, 5}, {10011, 1}}, true},
        {"stacking onto a slot", 3, {{21002, 9000}}, true},
        {"stack overflow needs a slot", 3, {{21002, 9959}, {21002, 1}}, false},
        {"unknown id", 8, {{424242, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBag(c.capacity, {{10010, 1}, {21002, 40}, {20001, 2}});
        const Counts before = bagView();
        EXPECT_EQ(bag().canAddItems(c.entries), c.result);
        EXPECT_EQ(bagView(), before);
        EXPECT_EQ(achNum(5), 0u) << "a trial acquires nothing";
    }
}

TEST_F(SlotListTest, TheEquipmentAchievementCountsPlacedPiecesOnly) {
    // Loading counts nothing towards the achievement, although 10010 is equipment; only a piece
    // that addItem really places does.
    setBag(3, {{10010, 1}, {21002, 40}, {20001, 2}});
    bag().addItem(10112, 1);  // full: nothing arrives
    EXPECT_EQ(achNum(5), 0u);
    EXPECT_EQ(bag().getItemNum(10112), 0);
    setBag(4, {{10010, 1}, {21002, 40}, {20001, 2}});
    bag().addItem(10112, 1);
    // One placed piece moves the progress to 2, so it is not a plain count of pieces.
    EXPECT_EQ(achNum(5), 2u);
    bag().addItem(21002, 10);  // not equipment
    EXPECT_EQ(achNum(5), 2u);
}

}  // namespace
}  // namespace zel::test
