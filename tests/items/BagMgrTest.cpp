// The bag manager: placing and removing equipment, prices and selling, and loading save
// documents that do not match the tables.
#include <gtest/gtest.h>

#include "app/ListenerHandle.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "items/RecordsFixture.h"

namespace zel::test {
namespace {

using Counts = std::vector<std::pair<int, int>>;

class BagMgrTest : public RecordsFixture {
protected:
    static BagMgr& bags() { return BagMgr::instance(); }
    // Returns the first slot with this item, or null. Placing, selling and refilling change the
    // slots, so the tests look the slot up again for each call instead of keeping the pointer.
    static Slot* bagSlotOf(int id) {
        for (Slot* s : bag().slots)
            if (s->itemId() == id) return s;
        return nullptr;
    }
    // An empty position gives 0, so the item is tested before its id is read.
    static int worn(int position) {
        const EquipSlot* s = bags().equipSlots[position];
        return s->item ? s->itemId() : 0;
    }
};

TEST_F(BagMgrTest, PlacingEquipment) {
    // The new hero wears the Plain Ashguard Blade (10010) at position 0; position 1 is empty.
    ASSERT_EQ(worn(0), 10010);
    ASSERT_EQ(worn(1), 0);
    const int power = hero().power();
    const int slots = bag().getNum();
    // Placing removes the piece from the bag, recomputes the hero's power and updates the
    // equipment document; the checks below follow these three effects.
    EXPECT_TRUE(bags().placeEquip(bagSlotOf(10112)));
    EXPECT_EQ(worn(1), 10112);
    EXPECT_EQ(bag().getNum(), slots - 1) << "onto an empty position the bag slot goes";
    EXPECT_GT(hero().power(), power);
    EXPECT_NE(docText("ZS_Equip").find(R"("itemData":{"id":10112)"), std::string::npos);

    // Onto a filled position: the two swap and the returned piece is sorted in again.
    EXPECT_TRUE(bags().placeEquip(bagSlotOf(10110)));
    EXPECT_EQ(worn(1), 10110);
    // A swap takes one piece out of the bag and puts one in, so the number of slots stays what it
    // was after the first placing.
    EXPECT_EQ(bag().getNum(), slots - 1);
    EXPECT_EQ(bagView().front(), (std::pair<int, int>{10112, 1}));
    EXPECT_NE(docText("G_Bag").find(R"({"id":10112,"num":1)"), std::string::npos);

    // With a full bag a swap still works.
    while (!bag().isFull()) bag().addItem(10011, 1);
    // The single piece frees its own slot before the worn one comes back, so no spare slot is
    // needed and the bag is full again afterwards.
    EXPECT_TRUE(bags().placeEquip(bagSlotOf(10112)));
    EXPECT_EQ(worn(1), 10112);
    EXPECT_TRUE(bag().isFull());

    // Refusals.
    bag().addItem(21002, 1);
    // Cleared so that a prompt raised while filling the bag does not count as one from the
    // refusals.
    ActionCaster::instance().clearPrompt();
    // One item for each refusal: too high a level, the wrong profession, and no equipment at all.
    // Only the wrong profession tells the player why.
    setBag(16, {{10123, 1}, {13123, 1}, {21002, 5}});
    EXPECT_FALSE(bags().placeEquip(bagSlotOf(10123))) << "level 35 needed";
    EXPECT_TRUE(prompts().empty());
    EXPECT_FALSE(bags().placeEquip(bagSlotOf(21002)));
    EXPECT_TRUE(prompts().empty());
    EXPECT_FALSE(bags().placeEquip(bagSlotOf(13123))) << "another profession's";
    EXPECT_EQ(prompts(), (std::vector<std::string>{lang(244)}));
}

// A stacked equipment slot (a save can hold one): one piece is worn, the rest stay in the bag,
// the piece taken off comes back alone; nothing is lost or made on the way.
TEST_F(BagMgrTest, PlacingFromAStackKeepsTheCountsWithTheirItems) {
    ASSERT_EQ(worn(0), 10010);
    setBag(16, {{10011, 3}, {21002, 5}});
    // From 3 pieces one is worn and 2 stay. The old blade needs a slot of its own, because the
    // stack still holds one.
    ASSERT_TRUE(bags().placeEquip(bagSlotOf(10011)));
    EXPECT_EQ(worn(0), 10011);
    EXPECT_EQ(bags().equipSlots[0]->num, 1);
    EXPECT_EQ(bag().getItemNum(10011), 2) << "the rest of the stack";
    EXPECT_EQ(bag().getItemNum(10010), 1) << "the piece taken off";
    EXPECT_NE(docText("G_Bag").find(R"({"id":10011,"num":2)"), std::string::npos);

    // A single piece swaps with the worn one: one each way.
    ASSERT_TRUE(bags().placeEquip(bagSlotOf(10010)));
    EXPECT_EQ(worn(0), 10010);
    EXPECT_EQ(bag().getItemNum(10010), 0);
    // The 2 left in the bag and the one just taken off make 3 again, so no piece was lost or
    // doubled.
    EXPECT_EQ(bag().getItemNum(10011), 3);
    EXPECT_EQ(bags().equipSlots[0]->num, 1);

    // From a stack into a full bag the piece taken off has nowhere to go: nothing changes.
    setBag(16, {{10011, 3}});
    while (!bag().isFull()) bag().addItem(21002, 9999);
    ActionCaster::instance().clearPrompt();
    // The stack would still hold 2 pieces and so free no slot for the worn blade. The refusal has
    // to come before anything moves, or a piece would be lost; the counts below prove it.
    EXPECT_FALSE(bags().placeEquip(bagSlotOf(10011)));
    EXPECT_EQ(worn(0), 10010);
    EXPECT_EQ(bag().getItemNum(10011), 3);
    EXPECT_EQ(bag().getItemNum(10010), 0);

    // Taken off, a worn piece comes back as one.
    setBag(16, {{21002, 5}});
    ASSERT_TRUE(bags().removeEquip(bags().equipSlots[0]));
    EXPECT_EQ(bag().getItemNum(10010), 1);
    // The emptied position keeps a count of 1, ready for the next single piece.
    EXPECT_EQ(bags().equipSlots[0]->num, 1);
}

TEST_F(BagMgrTest, RemovingEquipment) {
    int passive = 0;
    // The callback holds a reference to passive, which is declared first and therefore outlives
    // the listener.
    const ListenerHandle listener = ListenerHandle::listen("Add_Slot_Passive", [&] { ++passive; });
    EquipSlot* weapon = bags().equipSlots[0];
    EXPECT_TRUE(bags().removeEquip(weapon));
    EXPECT_EQ(worn(0), 0);
    ASSERT_NE(bagSlotOf(10010), nullptr);
    // The piece must also leave the saved equipment, or loading would bring it back while the bag
    // holds it too.
    EXPECT_EQ(docText("ZS_Equip").find("10010"), std::string::npos);

    // Worn again, because the cases below need something to take off.
    EXPECT_TRUE(bags().placeEquip(bagSlotOf(10010)));
    // With 16 slots a refusal sends the event and no prompt; with 48 it is the other way round. In
    // both the blade stays on.
    struct Case {
        int capacity;
        int passiveEvents;
        size_t prompts;
    } cases[] = {{16, 1, 0}, {48, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        setBag(c.capacity, {{21002, 1}});
        while (!bag().isFull()) bag().addItem(10011, 1);
        // Reset after the bag has been filled, so only the refused removal is counted.
        passive = 0;
        ActionCaster::instance().clearPrompt();
        EXPECT_FALSE(bags().removeEquip(weapon));
        EXPECT_EQ(worn(0), 10010);
        EXPECT_EQ(passive, c.passiveEvents);
        EXPECT_EQ(prompts().size(), c.prompts);
        if (c.prompts) {
            EXPECT_EQ(prompts()[0], lang(313));
        }
    }
}

TEST_F(BagMgrTest, Prices) {
    // Plain Ashguard Blade: gold 40, "strenthenIndex" 40, refine curve 10, 20, 30, ...
    struct Case {
        const char* name;
        int id, exp, blessLevel, price;
    } cases[] = {
        {"fresh", 10010, 0, 0, 40},
        {"refined 40, blessed 2", 10010, 40, 2, 85},  // ((40-10)*3 + 40 + 98) * 0.2 + 40
        {"blessed 1 only", 10010, 10, 1, 48},
        {"not equipment: its gold", 2110, 0, 0, 10},
        {"not sellable", 21002, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slot lies in no bag: the price depends on the item alone, its id, experience and
        // bless level.
        eng::RefPtr<Slot> s(Slot::create(ItemFactory::make(c.id, c.exp, c.blessLevel)));
        EXPECT_EQ(BagMgr::calPrice(s.get()), c.price);
    }
}

// Iron pays 10 a piece, so three of five bring 2500 to 2530 and leave 2. Asking for six of five is
// refused as a whole: the five held are not sold in their place.
TEST_F(BagMgrTest, SellingPaysPerPieceAndOnlyForWhatLeft) {
    struct Case {
        const char* name;
        int id, held, sell;
        bool ok;
        int money;
        int left;
    } cases[] = {
        {"one iron", 2110, 5, 1, true, 2510, 4},
        {"three irons", 2110, 5, 3, true, 2530, 2},
        {"more than held", 2110, 5, 6, false, 2500, 5},
        {"not sellable", 21002, 5, 1, false, 2500, 5},
        {"the potion is never sold", 20001, 5, 1, false, 2500, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account().setMoney(2500);
        // Bag and money are set anew for each case, so the expected values do not depend on the
        // case before.
        setBag(16, {{c.id, c.held}});
        EXPECT_EQ(bags().sellBagItem(bagSlotOf(c.id), c.sell), c.ok);
        EXPECT_EQ(account().getMoney(), c.money);
        EXPECT_EQ(bag().getItemNum(c.id), c.left);
    }
}

TEST_F(BagMgrTest, OneKeySellByColour) {
    // White 10010 (40), green 10011, blue 10112, purple 10123, orange 10014.
    const auto colour = [](int id) { return Item::getColor(id); };
    // The cases rely on these colours; if the table changed, the test would stop here rather than
    // fail with puzzling sums.
    ASSERT_EQ(colour(10010), 0);
    ASSERT_EQ(colour(10112), 2);
    ASSERT_EQ(colour(10123), 3);
    // The expected lists are in the bag's sorted order and not in this one: 10123 comes before
    // 10112 even when nothing is sold. The potion 20001 stays in each case.
    const std::vector<ItemCfg> start = {{10010, 1}, {10010, 1}, {10112, 1}, {10123, 1}, {20001, 3}};
    struct Case {
        const char* name;
        bool w, g, b, p;
        int total;
        Counts left;
    } cases[] = {
        {"white", true, false, false, false, 80, {{10123, 1}, {10112, 1}, {20001, 3}}},
        {"blue and purple", false, false, true, true, 160 + 220,
         {{10010, 1}, {10010, 1}, {20001, 3}}},
        {"nothing ticked", false, false, false, false, 0,
         {{10010, 1}, {10010, 1}, {10123, 1}, {10112, 1}, {20001, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account().setMoney(0);
        setBag(16, start);
        // The call also reports success when no colour is ticked and nothing is sold.
        EXPECT_TRUE(bags().oneKeySellBagItem(c.w, c.g, c.b, c.p));
        // total holds the sum of the latest call alone, so two white blades give 80 and the next
        // case starts from 0 again.
        EXPECT_EQ(bags().total, c.total);
        EXPECT_EQ(account().getMoney(), c.total);
        EXPECT_EQ(bagView(), c.left);
    }
}

// Whatever the save holds, loading must give six positions. Missing ones are filled up empty,
// those past the sixth are dropped together with their item, and an unknown id leaves its position
// empty.
TEST_F(BagMgrTest, SaveDataThatDoesNotMatch) {
    struct Case {
        const char* name;
        const char* equip;
        std::vector<int> worn;
    } cases[] = {
        {"three positions", R"({"slots":[{"blessData":{"level":2},"itemData":{"id":10010}},{},{}]})",
         {10010, 0, 0, 0, 0, 0}},
        {"eight positions",
         R"({"slots":[{},{},{},{},{},{"itemData":{"id":10510}},{"itemData":{"id":10010}},{}]})",
         {0, 0, 0, 0, 0, 10510}},
        {"no list", R"({})", {0, 0, 0, 0, 0, 0}},
        {"unknown item", R"({"slots":[{"itemData":{"id":424242}},{},{},{},{},{}]})", {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replaceDoc("ZS_Equip", c.equip);
        bags().initEquip();
        ASSERT_EQ(bags().equipSlots.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(worn(i), c.worn[i]) << i;
            // The type has to equal the index even for positions that the save did not contain.
            EXPECT_EQ(bags().equipSlots[i]->type, i);
        }
        // The stats read the positions, so computing them shows that empty ones do no harm.
        hero().updateProp();
    }
    // The first case loaded bless level 2 here; loading again must not carry it over.
    EXPECT_EQ(bags().equipSlots[0]->blessLevel, 0);

    errors.clear();
    replaceDoc("G_Store", R"({"slotNum":8,"slots":[{"id":424242,"num":3},{"id":21002,"num":7}]})");
    bags().initStore();
    setBag(16, {{424242, 1}, {10010, 1}});
    // The unknown item is dropped and the rest is kept. The potion is listed with a count of 0
    // although the save list did not name it.
    EXPECT_EQ(bagView(), (Counts{{10010, 1}, {20001, 0}}));
    ASSERT_EQ(bags().store->getNum(), 1);
    EXPECT_EQ(bags().store->getItemNum(21002), 7);
    // One error for the unknown item in the store and one for that in the bag.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

TEST_F(BagMgrTest, IconAndBackSprites) {
    EXPECT_EQ(Item::getIconFrame(10112), "ItemIcon/10112.png");
    // The number in the frame name is the item's colour; 10112 has colour 2.
    EXPECT_EQ(Item::getBackFrame(10112), "ItemBack/square2.png");
    eng::SpriteFrameCache::instance().removeAll();  // whatever sheet an earlier test loaded
    // A missing frame gives null rather than an empty sprite, so a caller has to check the result.
    EXPECT_EQ(Item::getIcon(10112), nullptr) << "frame not loaded";
    eng::RefPtr<eng::Texture> texture(eng::Texture::createWithSize(8, 8));
    eng::SpriteFrameCache::instance().addSpriteFrame(eng::SpriteFrame::create(texture.get(), {{0, 0}, {8, 8}}),
                                                     "ItemIcon/10112.png");
    eng::Sprite* icon = Item::getIcon(10112);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getAnchorPoint(), (eng::Vec2{0, 0}));
    // The cache is shared by the whole process, so the made-up frame is removed before another
    // test can find it.
    eng::SpriteFrameCache::instance().removeAll();
}

}  // namespace
}  // namespace zel::test
