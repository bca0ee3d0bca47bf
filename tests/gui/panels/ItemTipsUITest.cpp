// The item tooltip: wearing, removing and selling through its buttons, the price shown against
// the gold credited, the HP supply with and without diamonds, the comparison with the worn piece
// and the tap outside that closes the cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/ui/Text.h"
#include "gui/PanelsFixture.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/ItemTipsUI.h"
#include "items/Item.h"
#include "resource/ItemData.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

// Card buttons (EquipTipsLayer.ExportJson, card root at (250, 40)): wear and remove (290, 72),
// strengthen (362, 72), refine (434, 72), sell (506, 72); the item card's sell or supply (400, 72).
// A card beside the worn one stands 172 further right.
constexpr float PLACE_X = 290, SELL_X = 506, ITEM_SELL_X = 400, BTN_Y = 72, SIDE = 172;

// Puts a known bag under the tooltip and records how each card closes. The base fixture leaves
// 10010 worn in position 0 and position 1 empty, which decides whether a second card for
// comparison appears.
class ItemTipsUITest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        setBag(16, {{10112, 1}, {10110, 1}, {10011, 1}, {21002, 40}, {2110, 3}, {20001, 2}});
        // Prompts raised while setting up must not count in the tests, which compare the whole
        // list.
        clearPrompts();
    }
    // Looked up by tag on every call, because cards come and go with taps. The result is null when
    // no card is open.
    ItemTipsUI* card() const { return dynamic_cast<ItemTipsUI*>(tips->getChildByTag(TipsUILayer::TAG_CARD)); }
    ItemTipsUI* wornCard() const { return dynamic_cast<ItemTipsUI*>(tips->getChildByTag(TipsUILayer::TAG_WORN_CARD)); }
    // Returns the first slot with this item, or null when the bag has none left, which is how
    // tests see that a piece was worn or sold.
    Slot* bagSlotOf(int id) const {
        for (Slot* s : bag().slots)
            if (s->itemId() == id) return s;
        return nullptr;
    }
    // Forgets earlier closings, then records the slot handed to the callback. The frames let the
    // card reach its place, since taps go to fixed positions.
    void open(Slot* s) {
        closed.clear();
        ItemTipsUI::open(s, true, [this](Slot* r) { closed.push_back(r); });
        frames(20);  // the slide-in
    }
    // A missing card or widget gives a text that no expectation matches, so the test fails on the
    // comparison instead of on a null pointer.
    std::string text(const char* name) const {
        auto* t = card() ? find<eng::ui::Text>(card()->getLayout(), name) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // One entry for each closing callback: the slot that was acted on, or null when a tap outside
    // closed the cards.
    std::vector<Slot*> closed;
};

TEST_F(ItemTipsUITest, WearingFromTheBagMovesThePieceAndASecondTapDoesNothing) {
    // Held by reference because wearing takes the piece out of the bag, and the slot is still
    // compared with the callback's argument afterwards.
    eng::RefPtr<Slot> crest(bagSlotOf(10112));
    open(crest.get());
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(wornCard(), nullptr);  // position 1 is empty
    EXPECT_FALSE(shown(card()->getLayout(), "GrpBtnRemove"));
    tap(PLACE_X, BTN_Y);
    EXPECT_EQ(BagMgr::instance().equipSlots[1]->item->itemId, 10112);
    EXPECT_EQ(bagSlotOf(10112), nullptr);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], crest.get());
    EXPECT_EQ(postedCount(event::SWAP_WEAPON), 0);  // not a weapon
    // Tapped before any frame has passed, so the card is still in the layer, sliding out. A second
    // wear or callback here would show in the count of closings.
    tap(PLACE_X, BTN_Y);  // the closing card takes the tap: nothing more happens
    EXPECT_EQ(closed.size(), 1u);
    frames(25);
    EXPECT_EQ(tips->getChildrenCount(), 0u);
}

TEST_F(ItemTipsUITest, ABagPieceIsComparedWithTheWornOneAndATapOutsideClosesBoth) {
    open(bagSlotOf(10011));  // a weapon: position 0 holds 10010
    ASSERT_NE(card(), nullptr);
    ASSERT_NE(wornCard(), nullptr);
    // The two cards move apart by 172 each, which puts the buttons of the bag piece's card that
    // much further right than on a lone card.
    EXPECT_FLOAT_EQ(card()->getPositionX(), SIDE);
    EXPECT_FLOAT_EQ(wornCard()->getPositionX(), -SIDE);
    EXPECT_TRUE(shown(wornCard()->getLayout(), "TxtPlaced"));
    EXPECT_FALSE(shown(wornCard()->getLayout(), "GrpBtnPlace"));  // the worn card has no buttons
    tap(760, 300);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], nullptr);
    frames(25);
    EXPECT_EQ(tips->getChildrenCount(), 0u);
}

TEST_F(ItemTipsUITest, WearingAWeaponSwapsTheHerosWeaponAndRemovingGivesTheFirstBack) {
    open(bagSlotOf(10011));
    // The worn 10010 is shown beside this card, so the wear button lies at 290 + 172 = 462.
    tap(PLACE_X + SIDE, BTN_Y);
    EXPECT_EQ(BagMgr::instance().equipSlots[0]->item->itemId, 10011);
    EXPECT_EQ(hero().weaponId, 101);  // 100 + (11 mod 100) / 10
    EXPECT_EQ(postedCount(event::SWAP_WEAPON), 1);
    frames(25);
    // The hero already has weapon 101, so the check after the removal would pass even if nothing
    // were written. Setting 104 first makes the reset visible.
    hero().setWeaponId(104);
    open(BagMgr::instance().equipSlots[0]);
    EXPECT_TRUE(shown(card()->getLayout(), "GrpBtnRemove"));
    EXPECT_FALSE(shown(card()->getLayout(), "GrpBtnSell"));
    // A worn piece opens alone, without the sideways shift, so the plain button position applies.
    tap(PLACE_X, BTN_Y);
    EXPECT_EQ(BagMgr::instance().equipSlots[0]->item, nullptr);
    EXPECT_NE(bagSlotOf(10011), nullptr);
    EXPECT_EQ(hero().weaponId, 101);
    // The count runs through the whole test: one event from wearing and one from removing.
    EXPECT_EQ(postedCount(event::SWAP_WEAPON), 2);
}

TEST_F(ItemTipsUITest, RemovingIntoAFullBagChangesNothingAndOffersTheBag) {
    std::vector<ItemCfg> full;
    // One piece in each of the 16 cells leaves no empty cell for the worn weapon.
    for (int i = 0; i < 16; ++i) full.push_back({10110, 1});
    setBag(16, full);
    hero().setWeaponId(104);
    open(BagMgr::instance().equipSlots[0]);
    tap(PLACE_X, BTN_Y);
    EXPECT_EQ(postedCount(event::ADD_SLOT_PASSIVE), 1);
    EXPECT_EQ(BagMgr::instance().equipSlots[0]->item->itemId, 10010);
    EXPECT_EQ(hero().weaponId, 104);
    // The callback must not run for a refused removal, or the opener would take the piece as
    // moved.
    EXPECT_TRUE(closed.empty());
    EXPECT_NE(card(), nullptr);  // the card stays open
}

TEST_F(ItemTipsUITest, SellingCreditsThePriceTheCardShows) {
    // Equipment and other items have different cards with the sell button in different places, so
    // the case carries the position to tap.
    struct Case { int id; float x; } cases[] = {{10110, SELL_X}, {2110, ITEM_SELL_X}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Slot* s = bagSlotOf(c.id);
        ASSERT_NE(s, nullptr);
        open(s);
        // Read before the sale, while the card is up and the slot still holds its item.
        const int shownPrice = std::stoi(text("TxtPrice"));
        EXPECT_EQ(shownPrice, BagMgr::calPrice(s));
        const int before = account().getMoney();
        clearPrompts();
        tap(c.x, BTN_Y);
        EXPECT_EQ(account().getMoney(), before + shownPrice);
        std::string toast = lang(210);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0], toast.replace(toast.find("|0|"), 3, std::to_string(shownPrice)));
        EXPECT_EQ(played("chushouchenggong"), 1);
        // The sound is expected exactly once in each case, so the calls of this sale must not
        // carry over.
        sounds->clearCalls();
        frames(25);
    }
    // A sale takes one piece from the stack, 3 to 2, while the single 10110 leaves its cell
    // altogether.
    EXPECT_EQ(bag().getItemNum(2110), 2);
    EXPECT_EQ(bagSlotOf(10110), nullptr);
}

TEST_F(ItemTipsUITest, ThePotionIsNotSoldItsCardSellsMoreForDiamonds) {
    const ShopData* row = ResourceManager::instance().getShopData(ItemTipsUI::SHOP_HP_SUPPLY);
    ASSERT_NE(row, nullptr);
    // One diamond short must change nothing; the exact price leaves 0 diamonds and turns 2 potions
    // into 12, a supply of 10.
    struct Case { int cash; int potionsAfter; int cashAfter; } cases[] = {
        {row->diamondCost - 1, 2, row->diamondCost - 1},  // refused: nothing taken
        {row->diamondCost, 12, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        setBag(16, {{20001, 2}});
        account().setCash(c.cash);
        open(bagSlotOf(20001));
        EXPECT_FALSE(shown(card()->getLayout(), "GrpPrice"));
        EXPECT_TRUE(shown(card()->getLayout(), "TxtNoPrice"));
        EXPECT_TRUE(shown(card()->getLayout(), "GrpBtnSell"));
        tap(ITEM_SELL_X, BTN_Y);
        PayCheckPanel* dialog = nullptr;
        for (eng::Node* n : tips->getChildren())
            if (auto* d = dynamic_cast<PayCheckPanel*>(n)) dialog = d;
        ASSERT_NE(dialog, nullptr);
        // Only events from the confirmation are to be counted, not those from opening the card and
        // the dialog.
        posted.clear();
        dialog->confirmHandler(nullptr, END);
        EXPECT_EQ(bag().getItemNum(20001), c.potionsAfter);
        EXPECT_EQ(account().getCash(), c.cashAfter);
        // Posted whether or not the diamonds were enough, so the event alone does not say that
        // potions were delivered.
        EXPECT_EQ(postedCount(event::GET_HP_SUPPLY), 1);
        // A refused purchase may leave its dialog in the layer, where the next case's search could
        // find it.
        tips->removeAllChildren();
    }
}

TEST_F(ItemTipsUITest, StatLinesShowOnlyThePiecesStats) {
    // 10010 has attack, defence and HP: three lines; the crest 10112 the same three.
    open(BagMgr::instance().equipSlots[0]);
    const std::string colon = lang(206);
    EXPECT_TRUE(shown(card()->getLayout(), "TxtProp_2"));
    EXPECT_EQ(text("TxtProp_0"), lang(132) + colon + "+12");
    EXPECT_EQ(text("TxtProp_2"), lang(134) + colon + "+10");
    EXPECT_EQ(text("TxtLevel"), std::to_string(ItemTipsUI::equipPower(BagMgr::instance().equipSlots[0])));
    // The critical rate has a line of its own. A piece without one shows text 271 alone there, as
    // the crest does below.
    EXPECT_EQ(text("TxtBaoJi"), lang(204) + colon + "+1%");
    tips->removeAllChildren();
    open(bagSlotOf(10112));  // no critical rate
    EXPECT_EQ(text("TxtBaoJi"), lang(271));
}

// A piece with two stats shows two lines: the third line is hidden by the card itself, even from
// a layout that shows it. The pack's pieces all have three stats and its layout hides the third
// line, so a copy of each is made here: the layout with the line shown, the crest without HP.
TEST_F(ItemTipsUITest, APieceWithTwoStatsHidesTheThirdLine) {
    auto& files = eng::FileUtils::instance();
    const std::string source = files.fullPathFor(ItemTipsUI::EQUIP_LAYOUT);
    ASSERT_FALSE(source.empty());
    const auto stored = eng::FileUtils::readTextAt(source);
    ASSERT_TRUE(stored.has_value());
    rapidjson::Document layout;
    ASSERT_TRUE(eng::json::parse(*stored, layout));
    bool found = false;
    for (auto& child : layout["widgetTree"]["children"].GetArray()) {
        auto& options = child["options"];
        if (options.HasMember("name") && std::string(options["name"].GetString()) == "TxtProp_2") {
            options["visible"].SetBool(true);
            found = true;
        }
    }
    ASSERT_TRUE(found);
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tips-third-line";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / ItemTipsUI::EQUIP_LAYOUT) << eng::json::write(layout);
    const std::vector<std::string> paths = files.searchPaths();
    std::vector<std::string> withCopy = paths;
    withCopy.insert(withCopy.begin(), dir.string());
    files.setSearchPaths(withCopy);

    auto* crest = const_cast<ItemData*>(ResourceManager::instance().getItemData(10112));
    ASSERT_NE(crest, nullptr);
    const PropData kept = crest->baseProp;
    crest->baseProp.maxHp = 0;
    open(bagSlotOf(10112));
    ASSERT_NE(card(), nullptr);
    const std::string colon = lang(206);
    EXPECT_TRUE(shown(card()->getLayout(), "TxtProp_0"));
    EXPECT_TRUE(shown(card()->getLayout(), "TxtProp_1"));
    EXPECT_FALSE(shown(card()->getLayout(), "TxtProp_2"));
    EXPECT_EQ(text("TxtProp_0").rfind(lang(132) + colon, 0), 0u);
    EXPECT_EQ(text("TxtProp_1").rfind(lang(133) + colon, 0), 0u);
    tips->removeAllChildren();

    crest->baseProp = kept;  // three stats: the third line shows
    open(bagSlotOf(10112));
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(shown(card()->getLayout(), "TxtProp_2"));
    tips->removeAllChildren();
    files.setSearchPaths(paths);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zel::test
