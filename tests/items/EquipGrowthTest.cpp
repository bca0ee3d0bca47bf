// Equipment growth: the refine curve and its stats, refining with materials or diamonds,
// item bless and slot bless with their checks.
#include <gtest/gtest.h>


#include "items/RecordsFixture.h"
#include "resource/ItemData.h"

namespace zel::test {
namespace {

// Drives the refine, item bless and slot bless managers: pick a target, choose gold or diamonds,
// perform the step, then look at the item, the account, the quests and the stored documents. The
// managers are singletons that keep their selection between calls, so a case sets its target
// first, and RecordsFixture clears them afterwards. A result of 0 from the can and do calls means
// success, but refusal codes differ between managers: the top level is 6 for refining, 7 for item
// bless and 1 for slot bless.
class EquipGrowthTest : public RecordsFixture {
protected:
    static EquipItemRefineMgr& refiner() { return EquipItemRefineMgr::instance(); }
    static EquipItemBlessMgr& blesser() { return EquipItemBlessMgr::instance(); }
    static EquipSlotBlessMgr& slotBlesser() { return EquipSlotBlessMgr::instance(); }
    static EquipSlot* weaponSlot() { return BagMgr::instance().equipSlots[0]; }
    // The cast is unchecked, so position 0 must hold an EquipBlessItem. Going through the slot on
    // each call shows what it holds at that moment.
    static EquipBlessItem* weapon() { return static_cast<EquipBlessItem*>(weaponSlot()->item.get()); }
    // A bag slot of an equipment piece with that refine experience.
    static Slot* addPiece(int id, int exp) {
        // The last argument is the bless level. With a full bag the expectation below fails, but
        // the slot is still returned.
        Slot* s = Slot::create(EquipBlessItem::create(id, exp, 0));
        EXPECT_TRUE(bag().addSlot(s));
        return s;
    }
};

TEST_F(EquipGrowthTest, RefineCurveAndStats) {
    // Plain Ashguard Blade: curve 10, 20, 30, ... (sums 10, 30, 60, 100, 150, ...); refine block
    // 24 / 4 / 20 scaled by 10 % per level (colour 0); crit row 1: +15 atk at 2, +20 def at 4,
    // +240 hp at 6, +8 crt at 8, +75 atk at 10.
    struct Case {
        // The level is the highest index, counted from 0, whose sum has been reached: 35 lies
        // between 30 and 60, so level 1 with 60 as next. Level 0 already starts at 10, which is
        // why 0 is raised to 10. 99999 is cut to 660, where next equals max.
        int exp;
        int wantExp, level, next, max;
        PropData block;
    } cases[] = {
        {0, 10, 0, 30, 660, {0, 0, 0, 0, 0, 0}},
        {10, 10, 0, 30, 660, {0, 0, 0, 0, 0, 0}},
        {35, 35, 1, 60, 660, {2, 0, 2, 0, 0, 0}},
        {60, 60, 2, 100, 660, {4 + 15, 0, 4, 0, 0, 0}},
        {150, 150, 4, 210, 660, {9 + 15, 1 + 20, 8, 0, 0, 0}},
        {659, 659, 9, 660, 660, {21 + 15, 3 + 20, 18 + 240, 0, 8, 0}},
        {99999, 660, 10, 660, 660, {24 + 15 + 75, 4 + 20, 20 + 240, 0, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        eng::RefPtr<EquipItem> item(EquipItem::create(10010, c.exp));
        EXPECT_EQ(item->exp, c.wantExp);
        EXPECT_EQ(item->refineLevel, c.level);
        EXPECT_EQ(item->nextExp, c.next);
        EXPECT_EQ(item->maxExp, c.max);
        // Scaled stats are cut, not rounded: level 4 gives 9.6 / 1.6 / 8, so 9 / 1 / 8. Crit
        // bonuses are added unscaled and pile up, so level 9 carries those of 2, 4, 6 and 8
        // together.
        EXPECT_EQ(item->refineProp, c.block);
    }
    // The sum includes the first step of the curve: 10 + 20 + 30 = 60.
    EXPECT_EQ(EquipItem::calcRefineExp(10010, 2), 60);
    EXPECT_EQ(EquipItem::calcRefineExp(10010, 25), 660) << "n is taken at most as 10";
}

TEST_F(EquipGrowthTest, WithoutARefineCurveTheStoredExperienceIsKept) {
    // Changes the loaded table row in place. The fixture drops and reloads the tables around each
    // case, so the edit does not reach the next one.
    const_cast<ItemData*>(Item::getData(10010))->refineCfg = 4242;
    // Drops earlier error lines, so the last check can only be met by one logged from here on.
    errors.clear();
    eng::RefPtr<EquipItem> item(EquipItem::create(10010, 35));
    EXPECT_EQ(item->exp, 35) << "not clamped to a curve that is not there";
    EXPECT_EQ(item->refineLevel, 0);
    EXPECT_EQ(item->refineProp, PropData{});
    EXPECT_FALSE(errors.empty());
}

TEST_F(EquipGrowthTest, DiamondPriceTables) {
    // The refine prices fit 4 * (colour + 1) * 2^(tens digit - 1): 4, 4 * 4 * 2 = 32 and 4 * 5 *
    // 32 = 640. The first two bless prices fit the same form with 3 in place of 4; the third would
    // be 480 by it but is 120.
    struct Case {
        int id, refine, bless;
    } cases[] = {
        {10010, 4, 3},     // colour 0, tens digit 1
        {10123, 32, 24},   // colour 3, tens digit 2
        {10064, 640, 120}, // colour 4, tens digit 6: the bless price is named number 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(EquipItemRefineMgr::diamondPrice(c.id), c.refine);
        EXPECT_EQ(EquipItemBlessMgr::diamondPrice(c.id), c.bless);
    }
}

TEST_F(EquipGrowthTest, MaterialsMoveTheGoldCostBothWays) {
    ASSERT_EQ(refiner().setEquipItem(weaponSlot()), 0);
    Slot* m40 = addPiece(10011, 40);
    Slot* m60 = addPiece(10011, 60);
    // Each point of material experience costs 3 gold, so 40 points cost 120, and the preview moves
    // from the weapon's 10 to 50. The item itself is untouched until refine is called.
    EXPECT_EQ(refiner().selectMaterial(m40), 1);
    EXPECT_EQ(refiner().view.goldCost, 120);
    EXPECT_EQ(refiner().view.preview->exp, 50);
    EXPECT_EQ(refiner().selectMaterial(m40), 1);  // toggled off
    EXPECT_EQ(refiner().view.goldCost, 0);
    EXPECT_EQ(refiner().view.preview->exp, 10);

    EXPECT_EQ(refiner().selectMaterial(m40), 1);
    EXPECT_EQ(refiner().selectMaterial(m60), 1);
    EXPECT_EQ(refiner().view.goldCost, 300);
    EXPECT_EQ(refiner().deleteMaterial(m40), 1);
    EXPECT_EQ(refiner().view.goldCost, 180) << "takes back what selecting added";
    EXPECT_EQ(refiner().deleteMaterial(m60), 1);
    EXPECT_EQ(refiner().view.goldCost, 0);
    // A second delete of the same material still reports 1, so the return value does not tell
    // whether anything was selected.
    EXPECT_EQ(refiner().deleteMaterial(m60), 1);
    EXPECT_EQ(refiner().view.goldCost, 0) << "never below zero";
    EXPECT_EQ(refiner().view.preview->exp, 10);
    EXPECT_EQ(refiner().deleteMaterial(nullptr), 0);

    // Full preview: no more materials.
    Slot* big = addPiece(10064, 5000);
    EXPECT_EQ(refiner().selectMaterial(big), 1);
    // The preview has reached the top level, so the next selection is turned down with 0 even
    // though m40 is free to use.
    EXPECT_EQ(refiner().view.preview->refineLevel, 10);
    EXPECT_EQ(refiner().selectMaterial(m40), 0);
}

TEST_F(EquipGrowthTest, RefiningWithGoldAndDiamonds) {
    // The goal slot is set apart from the item being previewed. The success step acts on the goal,
    // and without one it does nothing, as SuccessWithoutAGoalDoesNothing shows.
    refiner().setGoalSlot(weaponSlot());
    ASSERT_EQ(refiner().setEquipItem(weaponSlot()), 0);
    // Nothing selected: refused, nothing spent or counted.
    EXPECT_EQ(refiner().canRefine(false), 4);
    EXPECT_EQ(refiner().refine(false), 4);
    EXPECT_EQ(questNum(8), 0);
    EXPECT_EQ(account().getMoney(), 2500);

    Slot* m40 = addPiece(10011, 40);
    Slot* m60 = addPiece(10011, 60);
    refiner().selectMaterial(m40);
    refiner().selectMaterial(m60);
    // The two materials cost 120 + 180 = 300 gold, so 299 is one short and gives code 2.
    account().setMoney(299);
    EXPECT_EQ(refiner().refine(false), 2);
    account().setMoney(2500);
    // Taken just before the refine, so a higher count later proves that the result reached the
    // store and not only the cached document.
    const size_t writes = dc().store().writeCount();
    const int power = hero().power();
    EXPECT_EQ(refiner().refine(false), 0);
    // 10 + 40 + 60 = 110, which lies between the sums 100 and 150 and so is level 3.
    EXPECT_EQ(weapon()->exp, 110);
    EXPECT_EQ(weapon()->refineLevel, 3);
    EXPECT_EQ(account().getMoney(), 2200);
    EXPECT_EQ(bag().getItemNum(10011), 0) << "materials are consumed";
    EXPECT_EQ(questNum(8), 1);
    EXPECT_EQ(achNum(7), 1u) << "refine level 3 counts as 3 / 2";
    EXPECT_GT(hero().power(), power);
    EXPECT_GT(dc().store().writeCount(), writes);
    EXPECT_NE(docText("ZS_Equip").find(R"("refineData":{"exp":110})"), std::string::npos);

    // Diamonds: the price of the price slot's item, straight to the top level.
    EXPECT_EQ(refiner().refine(true), 3);
    account().setCash(10);
    EXPECT_EQ(refiner().refine(true), 0);
    EXPECT_EQ(account().getCash(), 6);
    EXPECT_EQ(weapon()->refineLevel, 10);
    EXPECT_EQ(refiner().canRefine(true), 6);

    // At the top level there is no preview to feed.
    EXPECT_EQ(refiner().setEquipItem(weaponSlot()), 1);
    EXPECT_EQ(refiner().selectMaterial(addPiece(10011, 40)), 0);
}

TEST_F(EquipGrowthTest, SuccessWithoutAGoalDoesNothing) {
    const std::string equip = docText("ZS_Equip"), pets = docText("G_Pet");
    const size_t writes = dc().store().writeCount();
    // init drops any goal left in the singleton, so the success calls below start without one.
    refiner().init();
    refiner().refineSuccess();
    blesser().init();
    blesser().blessSuccess();
    PetMgr::instance().upgradeSuccess();
    PetMgr::instance().unlockSuccess();
    EXPECT_EQ(questNum(8), 0);
    EXPECT_EQ(questNum(4), 0);
    EXPECT_EQ(questNum(5), 0);
    EXPECT_EQ(achNum(6), 0u);
    EXPECT_EQ(achNum(11), 0u);
    EXPECT_EQ(dc().store().writeCount(), writes);
    EXPECT_EQ(docText("ZS_Equip"), equip);
    EXPECT_EQ(docText("G_Pet"), pets);
}

// The experiences are added out of order, so the expected list proves both the choice of the six
// lowest and their rising order. The stack of 21002 must stay out of the result too, since the
// loop below casts each suggestion to EquipItem without a check.
TEST_F(EquipGrowthTest, AutoMaterialsAreTheWeakestSix) {
    setBag(32, {{21002, 5}});
    for (int exp : {450, 10, 280, 60, 550, 30, 150, 360, 100, 210}) addPiece(10010, exp);
    addPiece(10123, 10);  // purple: never suggested
    eng::RefVector<Slot> out;
    refiner().setEquipItem(weaponSlot());
    refiner().getAutoAddMaterial(out);
    std::vector<int> exps;
    for (const Slot* s : out) exps.push_back(static_cast<const EquipItem*>(s->item.get())->exp);
    EXPECT_EQ(exps, (std::vector<int>{10, 30, 60, 100, 150, 210}));
}

TEST_F(EquipGrowthTest, ItemBlessCostsAndChecks) {
    // Tidal Ashguard Crest: "strenthenIndex" 100, bless stats 1 / 3 / 6 per level.
    struct Case {
        // The costs fit 100 * (level + 1)^1.3, cut to a whole number: level 1 gives 246.2, so 246,
        // and level 9 gives 1995.2, so 1995.
        int level, goldCost;
    } cases[] = {{0, 100}, {1, 246}, {9, 1995}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        eng::RefPtr<Slot> s(Slot::create(EquipBlessItem::create(10112, 0, c.level)));
        blesser().setEquipBlessItem(s.get());
        EXPECT_EQ(blesser().goldCost, c.goldCost);
        PropData gain;
        // A return of 0 means that there is a next level and gain holds what it adds, the same 1 /
        // 3 / 6 at each level tried here. At the top level the return is 1 and gain stays empty.
        EXPECT_EQ(blesser().getProp(gain), 0);
        EXPECT_EQ(gain, (PropData{1, 3, 6, 0, 0, 0}));
    }
    Slot* crest = nullptr;
    // The crest is part of the new account's bag. There is no break, so the last match would win
    // if there were several.
    for (Slot* s : bag().slots)
        if (s->itemId() == 10112) crest = s;
    ASSERT_NE(crest, nullptr);
    blesser().setGoalSlot(crest);
    blesser().setEquipBlessItem(crest);
    account().setMoney(99);
    EXPECT_EQ(blesser().bless(false), 2);
    account().setMoney(2500);
    EXPECT_EQ(blesser().bless(false), 0);
    EXPECT_EQ(static_cast<EquipBlessItem*>(crest->item.get())->blessLevel, 1);
    EXPECT_EQ(account().getMoney(), 2400);
    EXPECT_EQ(questNum(4), 1);
    EXPECT_NE(docText("G_Bag").find(R"("itemBlessData":{"level":1})"), std::string::npos);

    // Selects the crest again after its level changed, before the diamond bless is tried.
    blesser().setEquipBlessItem(crest);
    EXPECT_EQ(blesser().bless(true), 3);
    account().setCash(9);  // colour 2, tens digit 1: int(9 * 2^0)
    EXPECT_EQ(blesser().bless(true), 0);
    EXPECT_EQ(account().getCash(), 0);
    // Diamonds skip the steps between and go from level 1 straight to 10.
    EXPECT_EQ(static_cast<EquipBlessItem*>(crest->item.get())->blessLevel, 10);
    EXPECT_EQ(achNum(6), 1u);
    blesser().setEquipBlessItem(crest);
    EXPECT_TRUE(blesser().isBlessMax());
    EXPECT_EQ(blesser().canBless(false), 7);
    PropData gain;
    EXPECT_EQ(blesser().getProp(gain), 1);
    EXPECT_EQ(gain, PropData{});
}

TEST_F(EquipGrowthTest, SlotBlessChecks) {
    EquipSlot* position = BagMgr::instance().equipSlots[1];
    // Puts the position at level 10 without cost. The values here fit major = (level - 1) / 10 and
    // minor = (level - 1) % 10 + 1: level 10 is 0 and 10, level 11 is 1 and 1.
    EquipSlotBlessMgr::updateBlessData(position, 10);
    EXPECT_EQ(position->blessMajor, 0);
    EXPECT_EQ(position->blessMinor, 10);
    slotBlesser().setEquipSlot(position);
    ASSERT_TRUE(slotBlesser().isMajorBless()) << "10 to 11 is a major step";
    // The hero's level is checked before the material: both are lacking here and 5 is reported.
    // Once the level is met, the answer turns to 4.
    EXPECT_EQ(slotBlesser().canBless(false), 5) << "hero level 10 needed";
    hero().setLevel(10);
    EXPECT_EQ(slotBlesser().canBless(false), 4) << "five of item 21010 needed";
    bag().addItem(21010, 5);
    account().setMoney(0);
    EXPECT_EQ(slotBlesser().bless(false), 0);
    EXPECT_EQ(position->blessLevel, 11);
    EXPECT_EQ(position->blessMajor, 1);
    EXPECT_EQ(position->blessMinor, 1);
    EXPECT_EQ(bag().getItemNum(21010), 0);
    EXPECT_EQ(account().getMoney(), 0) << "a major step takes no gold";
    EXPECT_NE(docText("ZS_Equip").find(R"("blessData":{"level":11})"), std::string::npos);

    slotBlesser().setEquipSlot(position);
    EXPECT_FALSE(slotBlesser().isMajorBless());
    EXPECT_EQ(slotBlesser().goldCost, 2100);
    EXPECT_EQ(slotBlesser().canBless(false), 2);
    EXPECT_EQ(slotBlesser().canBless(true), 3);
    account().setCash(1000);
    // Spends the whole 1000 and goes from level 11 to 50, past the major steps between, without
    // asking for their materials.
    EXPECT_EQ(slotBlesser().bless(true), 0);
    EXPECT_EQ(position->blessLevel, 50);
    EXPECT_EQ(account().getCash(), 0);
    slotBlesser().setEquipSlot(position);
    EXPECT_EQ(slotBlesser().canBless(false), 1);
    PropData gain;
    EXPECT_EQ(slotBlesser().getProp(gain), 1);
    // Level 50 has major 49 / 10 = 4, hence the offset of 4 from the first name's text id.
    EXPECT_EQ(slotBlesser().getMajorBlessName(), lang(10011 + 4));
}

}  // namespace
}  // namespace zel::test
