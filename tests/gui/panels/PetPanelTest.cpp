// The pet panel: drag and drop between roster and slots (PetMgr and the panel's nodes), short
// taps, cancelled drags, saved slots out of range or doubled, the save on close, the unlock
// prices, a refused unlock, training at the top level and the prices of its offers.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"

#include "app/EventNames.h"
#include "data/DataCenter.h"
#include "engine/scene/EventDispatcher.h"
#include "gui/GiftPanel.h"
#include "gui/PanelFactory.h"
#include "gui/panels/GrowthPanelFixture.h"
#include "gui/panels/PetPanel.h"
#include "resource/ItemData.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

struct SavedPet {
    int state, actId, level;
};

class PetPanelTest : public GrowthPanelFixture {
protected:
    void SetUp() override {
        GrowthPanelFixture::SetUp();
        setBag(40, {});
        account().setMoney(100000);
        account().setCash(5000);
    }
    void TearDown() override {
        panel.reset();
        GrowthPanelFixture::TearDown();
    }
    // Pets 0-8 saved as given (missing ones locked), then the panel opened and settled.
    void open(std::vector<SavedPet> saved) {
        saved.resize(PetPanel::PETS, {0, -1, 1});
        std::string text = "{\"slots\":[";
        for (size_t i = 0; i < saved.size(); ++i)
            text += std::string(i ? "," : "") + "{\"state\":" + std::to_string(saved[i].state) + ",\"actId\":" +
                    std::to_string(saved[i].actId) + ",\"trainData\":{\"level\":" + std::to_string(saved[i].level) + "}}";
        replaceDoc(DataCenter::G_PET, text + "]}");
        PetMgr::instance().init();
        panel.reset(static_cast<PetPanel*>(createHubPanel(HubPanel::Pets)));
        ASSERT_TRUE(panel);
        scene->addChild(panel.get());
        frames(40);
    }
    static eng::EventDispatcher& touches() { return *eng::Director::instance().getEventDispatcher(); }
    eng::Vec2 rosterAt(int p) const { return panel->petCell(p).center; }
    eng::Vec2 slotAt(int j) const { return panel->slotCell(j).center; }
    // A press held past the long press, moved and released at a point.
    void drag(const eng::Vec2& from, const eng::Vec2& to) {
        touches().touchBegan(1, from);
        frames(10);
        touches().touchMoved(1, to);
        touches().touchEnded(1, to);
        frames(20);
    }
    static int state(int p) { return PetMgr::instance().getPetState(p); }
    static int position(int p) { return PetMgr::instance().slots[p].actId; }
    // The pet each slot shows by index and by node (the node's parent is the slot's widget).
    void expectSlots(std::array<int, 3> want) const {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(j);
            const PetInfo& s = panel->slotCell(j);
            EXPECT_EQ(s.petIndex, want[j]);
            EXPECT_EQ(s.petNode != nullptr, want[j] >= 0);
            if (s.petNode) {
                EXPECT_EQ(s.petNode->getParent(), s.widget);
            }
            if (want[j] >= 0) {
                EXPECT_EQ(state(want[j]), 2);
                EXPECT_EQ(position(want[j]), j);
                EXPECT_TRUE(panel->petCell(want[j]).inSlot);
            }
        }
    }

    eng::RefPtr<PetPanel> panel;
};

TEST_F(PetPanelTest, EveryDropCaseMovesPetsAndNodesTogether) {
    // Owned: 0, 1, 2, 3; pet 1 in slot 0 at the start.
    struct Case {
        const char* what;
        bool fromSlot;
        int from;  // roster pet or slot
        bool toSlot;
        int to;    // slot, roster pet, or -1: empty space
        std::array<int, 3> slots;
        int demoted;  // a pet that must now be owned, not in battle (-1: none)
    } cases[] = {
        {"roster to empty slot", false, 2, true, 1, {1, 2, -1}, -1},
        {"slot to empty slot", true, 1, true, 2, {1, -1, 2}, -1},
        {"slot onto occupied slot swaps", true, 0, true, 2, {2, -1, 1}, -1},
        {"roster onto occupied slot replaces", false, 3, true, 0, {3, -1, 1}, 2},
        {"slot onto a free roster pet", true, 2, false, 0, {3, -1, 0}, 1},
        {"slot onto its own roster pet leaves", true, 2, false, 0, {3, -1, -1}, 0},
        {"slot to empty space leaves", true, 0, false, -1, {-1, -1, -1}, 3},
        {"roster to empty space does nothing", false, 2, false, -1, {-1, -1, -1}, -1},
        {"roster to an empty slot again", false, 1, true, 1, {-1, 1, -1}, -1},
    };
    open({{1, -1, 1}, {2, 0, 3}, {1, -1, 1}, {1, -1, 1}});
    expectSlots({1, -1, -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Vec2 from = c.fromSlot ? slotAt(c.from) : rosterAt(c.from);
        const eng::Vec2 to = c.toSlot ? slotAt(c.to) : c.to >= 0 ? rosterAt(c.to) : eng::Vec2(420, 300);
        drag(from, to);
        expectSlots(c.slots);
        if (c.demoted >= 0) {
            EXPECT_EQ(state(c.demoted), 1);
            EXPECT_FALSE(panel->petCell(c.demoted).inSlot);
        }
        EXPECT_EQ(panel->getMoveNode(), nullptr);
    }
    // A second drag of a pet moved before goes through its new node.
    drag(slotAt(1), slotAt(0));
    expectSlots({1, -1, -1});
    // Dropped back on its own slot it stays there.
    drag(slotAt(0), slotAt(0));
    expectSlots({1, -1, -1});
}

TEST_F(PetPanelTest, TheLayoutIsCentredOnlyUnderTheFixedHeightPolicy) {
    eng::Director& d = eng::Director::instance();
    const eng::Size frame = d.getFrameSize(), design = d.getDesignResolutionSize();
    const eng::ResolutionPolicy policy = d.getResolutionPolicy();
    struct Case { eng::Size frame, design; eng::ResolutionPolicy policy; float wantX; } const cases[] = {
        // A wide screen keeps the height: 853.3 points across, the 800-point layout in the middle.
        {{1280, 720}, {800, 480}, eng::ResolutionPolicy::FixedHeight, 1280.f * 480.f / 720.f * 0.5f - 400.f},
        // Under the fixed width the layout keeps its place, though the screen is 1000 across.
        {{1000, 480}, {1000, 480}, eng::ResolutionPolicy::FixedWidth, 0.f},
    };
    for (const Case& c : cases) {
        d.setFrameSize(c.frame);
        d.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        open({});
        ASSERT_NE(panel->getRootLayout(), nullptr);
        EXPECT_NEAR(panel->getRootLayout()->getPositionX(), c.wantX, 1e-3f);
        EXPECT_FLOAT_EQ(panel->getRootLayout()->getPositionY(), -5.f);
        panel->removeFromParent();
        panel.reset();
    }
    d.setFrameSize(frame);
    d.setDesignResolutionSize(design.width, design.height, policy);
}

TEST_F(PetPanelTest, AShortTapOnlySelects) {
    open({{1, -1, 1}, {1, -1, 1}, {1, -1, 1}});
    touches().touchBegan(1, rosterAt(2));
    touches().touchEnded(1, slotAt(0));
    frames(20);
    EXPECT_EQ(panel->getCurPetIndex(), 2);
    expectSlots({-1, -1, -1});
    EXPECT_EQ(state(2), 1);
}

TEST_F(PetPanelTest, ACancelledDragPutsThePetBackAndALaterTapIsSafe) {
    open({{1, -1, 1}, {2, 1, 1}});
    touches().touchBegan(1, slotAt(1));
    frames(10);
    touches().touchMoved(1, slotAt(2));
    touches().touchCancelled(1);
    expectSlots({-1, 1, -1});
    EXPECT_EQ(panel->getMoveNode(), nullptr);
    touches().touchBegan(1, rosterAt(0));
    touches().touchEnded(1, rosterAt(0));
    frames(20);
    expectSlots({-1, 1, -1});
    // Cancelled from the roster: nothing is placed.
    touches().touchBegan(1, rosterAt(0));
    frames(10);
    touches().touchCancelled(1);
    expectSlots({-1, 1, -1});
    EXPECT_EQ(state(0), 1);
}

// A drag owns its finger: a second finger pressed, moved and lifted meanwhile changes nothing,
// and the first finger's drop places its pet with its node.
TEST_F(PetPanelTest, ASecondFingerDuringADragIsIgnored) {
    open({{1, -1, 1}, {1, -1, 1}, {1, -1, 1}});
    touches().touchBegan(1, rosterAt(0));
    frames(10);  // the long press: the drag is under way
    ASSERT_NE(panel->getMoveNode(), nullptr);
    eng::Node* dragged = panel->getMoveNode();
    touches().touchBegan(2, rosterAt(2));
    frames(10);
    touches().touchMoved(2, slotAt(2));
    EXPECT_EQ(panel->getMoveNode(), dragged);
    EXPECT_EQ(panel->getCurPetIndex(), 0);
    touches().touchEnded(2, slotAt(2));
    touches().touchMoved(1, slotAt(1));
    touches().touchEnded(1, slotAt(1));
    frames(20);
    expectSlots({-1, 0, -1});
    EXPECT_EQ(state(2), 1);
    EXPECT_EQ(panel->getMoveNode(), nullptr);
    drag(rosterAt(2), slotAt(2));  // the next press is served again
    expectSlots({-1, 0, 2});
}

TEST_F(PetPanelTest, SavedSlotsOutOfRangeOrDoubledAreResolved) {
    // Pet 1 at position 3 (none), pets 2 and 3 both at 0: the later keeps it, as the battle reads.
    open({{1, -1, 1}, {2, 3, 1}, {2, 0, 1}, {2, 0, 1}});
    expectSlots({3, -1, -1});
    EXPECT_EQ(state(2), 1) << "the loser is demoted";
    std::array<int, 3> used{};
    PetMgr::instance().getUsedPet(used);
    EXPECT_EQ(used[0], 3);
}

TEST_F(PetPanelTest, ClosingSavesTheSlotsEvenUnchanged) {
    open({{1, -1, 1}, {2, 2, 4}});
    replaceDoc(DataCenter::G_PET, "{\"slots\":[]}");
    panel->backToMain();
    frames(30);
    EXPECT_EQ(panel->getParent(), nullptr);
    panel.reset();
    eng::AutoreleasePool::instance().drain();
    const auto* doc = dc().getCacheDoc(DataCenter::G_PET);
    ASSERT_NE(doc, nullptr);
    const auto* slots = eng::json::arrayMember(*doc, "slots");
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->Size(), 9u);
    EXPECT_EQ(eng::json::getInt((*slots)[1], "state"), 2);
    EXPECT_EQ(eng::json::getInt((*slots)[1], "actId"), 2);
}

TEST_F(PetPanelTest, UnlockPriceShownIsThePriceCharged) {
    // Pets 1 and 2 (type 2) at their level cost gold at once; others a shop row's diamonds.
    struct Case {
        int pet, progress;
        bool diamonds;
        int price;
    } cases[] = {
        {1, 3, false, 5000},   {1, 0, true, 100},  // row 70001
        {2, 6, false, 12000},  {3, 10, true, 0},   // price from the shop row, checked below
        {5, 0, true, 0},       {6, 30, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        account().levelProgress = c.progress;
        open({{1, -1, 1}});
        touches().touchBegan(1, rosterAt(c.pet));
        touches().touchEnded(1, rosterAt(c.pet));
        int price = 0;
        bool isDiamond = false;
        ASSERT_TRUE(PetMgr::instance().unlockPrice(c.pet, price, isDiamond));
        if (c.price) {
            EXPECT_EQ(price, c.price);
        }
        EXPECT_EQ(isDiamond, c.diamonds);
        EXPECT_EQ(textOf(panel.get(), "txtDia"), std::to_string(price));
        const int gold = account().getMoney(), cash = account().getCash();
        panel->unlockHandler(nullptr, END);
        if (c.diamonds) {
            ASSERT_NE(panel->getUnlockDialog()->getParent(), nullptr);
            EXPECT_EQ(textOf(panel->getUnlockDialog(), "TxtDiamon"), std::to_string(price));
            panel->getUnlockDialog()->confirmHandler(nullptr, END);
        }
        EXPECT_TRUE(PetMgr::instance().isPetUnlocked(c.pet));
        EXPECT_FALSE(panel->petCell(c.pet).locked);
        EXPECT_EQ(account().getMoney(), gold - (c.diamonds ? 0 : price));
        EXPECT_EQ(account().getCash(), cash - (c.diamonds ? price : 0));
        panel->removeFromParent();
    }
}

TEST_F(PetPanelTest, AnUnlockTheManagerRefusesLeavesThePetLocked) {
    account().setCash(0);
    open({{1, -1, 1}});
    touches().touchBegan(1, rosterAt(3));
    touches().touchEnded(1, rosterAt(3));
    panel->unlockHandler(nullptr, END);
    ASSERT_NE(panel->getUnlockDialog()->getParent(), nullptr);
    panel->getUnlockDialog()->confirmHandler(nullptr, END);
    EXPECT_FALSE(PetMgr::instance().isPetUnlocked(3));
    EXPECT_TRUE(panel->petCell(3).locked);
    EXPECT_TRUE(shown(panel.get(), "GrpUnlock"));
    // The manager answers 0 for a pet it does not sell: the panel believes only its state.
    account().setCash(5000);
    panel->unLockPet(8);
    EXPECT_FALSE(PetMgr::instance().isPetUnlocked(8));
    EXPECT_TRUE(panel->petCell(8).locked);
    // A pet the manager sells for no price of its own (type 4) opens its gift pack instead.
    touches().touchBegan(1, rosterAt(7));
    touches().touchEnded(1, rosterAt(7));
    EXPECT_TRUE(shown(panel.get(), "GrpGift"));
    panel->unlockHandler(nullptr, END);
    bool offer = false;
    for (eng::Node* c : panel->getChildren()) offer = offer || dynamic_cast<GiftPanel*>(c);
    EXPECT_TRUE(offer);
    EXPECT_FALSE(PetMgr::instance().isPetUnlocked(7));
}

TEST_F(PetPanelTest, TrainingAtTheTopLevel) {
    open({{1, -1, 20}});
    EXPECT_TRUE(shown(panel.get(), "TxtMaxLv"));
    EXPECT_FALSE(shown(panel.get(), "GrpNextLev"));
    EXPECT_EQ(textOf(panel.get(), "Txt_Gold"), "/");
    EXPECT_EQ(textOf(panel.get(), "Txt_Material"), "/");
    clearPrompts();
    panel->upgrade(nullptr, END);
    panel->toMaxLv(nullptr, END);
    EXPECT_EQ(prompts(), (std::vector<std::string>{lang(200), lang(200)}));
    EXPECT_EQ(panel->getToMaxDialog()->getParent(), nullptr);
}

TEST_F(PetPanelTest, TrainingPricesShownAreCharged) {
    open({{1, -1, 3}});
    // Gold and material of level 3 of pet 0.
    const PetPropData* row = PetMgr::instance().getPetPropData(0);
    EXPECT_EQ(textOf(panel.get(), "Txt_Gold"), std::to_string(row->gold[3]));
    bag().addItem(row->itemId, row->itemNum[3]);
    panel->updatePerProp(0);
    const int gold = account().getMoney();
    panel->upgrade(nullptr, END);
    EXPECT_EQ(PetMgr::instance().getPetLevel(0), 4);
    EXPECT_EQ(account().getMoney(), gold - row->gold[3]);
    // The instant training dialog shows its row's price, and the purchase charges it.
    panel->toMaxLv(nullptr, END);
    ASSERT_NE(panel->getToMaxDialog()->getParent(), nullptr);
    const int price = ResourceManager::instance().getShopData(PetMgr::TRAIN_SHOP_BASE)->diamondCost;
    EXPECT_EQ(textOf(panel->getToMaxDialog(), "TxtDiamon"), std::to_string(price));
    const int cash = account().getCash();
    panel->getToMaxDialog()->confirmHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), cash - price);
    EXPECT_EQ(PetMgr::instance().getPetLevel(0), 20);
    // Out of material with the strengthen pack owned: the material offer at its row's price.
    open({{1, -1, 3}});
    account().isStrengthen = true;
    ASSERT_EQ(bag().getItemNum(row->itemId), 0);
    panel->upgrade(nullptr, END);
    ASSERT_NE(panel->getUnlockDialog()->getParent(), nullptr);
    const int offer = ResourceManager::instance().getShopData(PetPanel::SHOP_MATERIAL)->diamondCost;
    EXPECT_EQ(textOf(panel->getUnlockDialog(), "TxtDiamon"), std::to_string(offer));
    const int before = account().getCash();
    panel->getUnlockDialog()->confirmHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), before - offer);
    EXPECT_EQ(bag().getItemNum(row->itemId), PetPanel::MATERIAL_COUNT);
}

// The material offer borrows the unlock dialog: its text, its place and its confirm. The next
// unlock press gives them back, so that confirm unlocks the pet and buys no material.
TEST_F(PetPanelTest, TheUnlockDialogIsRestoredAfterTheMaterialOffer) {
    account().levelProgress = 0;
    open({{1, -1, 3}});
    PayCheckPanel* dialog = panel->getUnlockDialog();
    ASSERT_NE(dialog, nullptr);
    eng::ui::Widget* des = eng::ui::findWidget(dialog, "Grp_Des");
    ASSERT_NE(des, nullptr);
    const eng::Vec2 home = des->getPosition();
    account().isStrengthen = true;
    const PetPropData* row = PetMgr::instance().getPetPropData(0);
    ASSERT_EQ(bag().getItemNum(row->itemId), 0);
    panel->upgrade(nullptr, END);  // out of material: the material offer
    ASSERT_NE(dialog->getParent(), nullptr);
    EXPECT_EQ(panel->getConfirmMode(), 1);
    EXPECT_EQ(des->getPosition(), home - eng::Vec2(10, 0));
    EXPECT_NE(textOf(dialog, "TxtDes1").find("5000"), std::string::npos);
    EXPECT_EQ(textOf(dialog, "TxtDiamon"), "50");
    dialog->cancelHandler(nullptr, END);
    ASSERT_EQ(dialog->getParent(), nullptr);

    touches().touchBegan(1, rosterAt(3));  // a pet sold for diamonds
    touches().touchEnded(1, rosterAt(3));
    panel->unlockHandler(nullptr, END);
    ASSERT_NE(dialog->getParent(), nullptr);
    EXPECT_EQ(panel->getConfirmMode(), 0);
    EXPECT_EQ(des->getPosition(), home);
    EXPECT_EQ(textOf(dialog, "TxtDes1"), lang(306));
    int price = 0;
    bool isDiamond = false;
    ASSERT_TRUE(PetMgr::instance().unlockPrice(3, price, isDiamond));
    ASSERT_TRUE(isDiamond);
    EXPECT_EQ(textOf(dialog, "TxtDiamon"), std::to_string(price));
    const int cash = account().getCash();
    dialog->confirmHandler(nullptr, END);
    EXPECT_TRUE(PetMgr::instance().isPetUnlocked(3));
    EXPECT_EQ(account().getCash(), cash - price);
    EXPECT_EQ(bag().getItemNum(row->itemId), 0) << "no material bought";
}

TEST_F(PetPanelTest, StatsAreTruncatedAfterScaling) {
    open({{1, -1, 1}});
    // hp 95 at factor 150 shows 142.
    auto* row = const_cast<PetPropData*>(PetMgr::instance().getPetPropData(0));
    row->prop.maxHp = 95;
    auto* factor = const_cast<PetTrainFactorData*>(ResourceManager::instance().getPetTrainFactorData(1));
    factor->factor = 150;
    panel->updatePerProp(0);
    EXPECT_EQ(textOf(panel.get(), "Txt_CurHp"), lang(134) + "+142");
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

TEST_F(PetPanelTest, ALockedPetOnlySelectsAndItsDialogIsAddedOnce) {
    open({{1, -1, 1}});
    drag(rosterAt(4), slotAt(0));
    expectSlots({-1, -1, -1});
    EXPECT_EQ(panel->getCurPetIndex(), 4);
    EXPECT_TRUE(shown(panel.get(), "GrpUnlock"));
    panel->unlockHandler(nullptr, END);
    panel->unlockHandler(nullptr, END);
    int dialogs = 0;
    for (eng::Node* c : panel->getChildren()) dialogs += c == panel->getUnlockDialog();
    EXPECT_EQ(dialogs, 1);
    // While it is shown the roster takes no touch: the priced pet stays selected.
    touches().touchBegan(1, rosterAt(0));
    touches().touchEnded(1, rosterAt(0));
    EXPECT_EQ(panel->getCurPetIndex(), 4);
}

TEST_F(PetPanelTest, GrantedPetsRefreshTheRoster) {
    open({{1, -1, 1}});
    ASSERT_TRUE(panel->petCell(7).locked);
    PetMgr::instance().setPetState(7, 1);
    PetMgr::instance().setPetState(8, 1);
    event::post(event::UPDATE_PET);
    EXPECT_FALSE(panel->petCell(7).locked);
    EXPECT_FALSE(panel->petCell(8).locked);
    EXPECT_EQ(PetMgr::instance().selected, panel->getCurPetIndex()) << "the refresh ends with the current pet";
}

}  // namespace
}  // namespace zel::test
