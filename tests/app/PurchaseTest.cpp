// Purchases: the diamond check, the gold payment, the payment's answer, and the goods
// delivery of the shop ids with its common end.
#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "gui/RecordingLayers.h"
#include "objects/Player.h"
#include "progress/ProgressFixture.h"

namespace zel::test {
namespace {

using Events = std::vector<std::string>;

// Remembers the id of the last weapon swap asked for. Tests read 0 as no swap at all, so a
// delivery that leaves the battle figure alone shows up as an unchanged field.
class WeaponPlayer : public Player {
public:
    void swapWeaponById(int id) override { weapon = id; }
    int weapon = 0;
};

// The scene, model, input layer and figure are fixture members, so the raw pointers that
// enterBattle hands out are good for one test only. Both balances start at 0: a test whose
// purchase must go through sets its diamonds or gold first.
class PurchaseTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // These stacks are the base of later sums: 40 of item 21002 and 3 of item 20001, in a bag
        // of capacity 40.
        setBag(40, {{21002, 40}, {20001, 3}});
        account().setCash(0);
        account().setMoney(0);
        events.clear();
        ActionCaster::instance().clearPrompt();
    }
    // The events of a delivery end with the store refresh, the save and the money refresh.
    static Events withEnd(Events e) {
        // The save puts no name in the list, so the three closing steps add two entries. A test
        // that cares about the save looks at the dirty flag or the stored value instead.
        e.push_back("Update_Store");
        e.push_back("Update_Money");
        return e;
    }
    // Hooks the figure to whichever hero is current at the time of the call, so a test that
    // selects another character or swaps charInfo does that first.
    void enterBattle() {
        GameContext::gameScene = &model;
        GameContext::battleScene = &battle;
        battle.inputLayer = &input;
        hero().player = &player;
    }
    void TearDown() override {
        // The figure dies with the fixture, so the hero drops its pointer before the base teardown
        // runs. The check covers a test that ends with no charInfo.
        if (GameContext::charInfo) GameContext::charInfo->player = nullptr;
        ProgressFixture::TearDown();
    }

    GameScene model;
    BattleScene battle;
    RecordingInputLayer input;
    WeaponPlayer player;
};

TEST_F(PurchaseTest, DiamondPriceShortOrEnough) {
    account().setCash(150);
    GameContext::payConfirm(50012, false);  // 200 diamonds
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(4)});
    EXPECT_EQ(account().getCash(), 150);
    EXPECT_EQ(account().getMoney(), 0);
    EXPECT_TRUE(events.empty());

    // An exact balance is enough: 200 diamonds for a price of 200 leave 0, while the 150 above
    // were refused and stayed whole.
    account().setCash(200);
    GameContext::payConfirm(50012, false);
    EXPECT_EQ(account().getCash(), 0);
    EXPECT_EQ(account().getMoney(), 50000);
    // The pack adds to the opening stacks: 40 + 2000 = 2040 here and 3 + 15 = 18 on the next line.
    // The tips below name the same two amounts.
    EXPECT_EQ(bag().getItemNum(21002), 2040);
    EXPECT_EQ(bag().getItemNum(20001), 18);
    EXPECT_TRUE(account().isStrengthen);
    EXPECT_EQ(events, withEnd({"Update_Gift", "Update_Pet", "BuyGiftSuccess"}));
    const auto& tips = ActionCaster::instance().getTipQueue();
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0], lang(155) + "x50000");
    EXPECT_EQ(tips[1], "Starshardx2000");
    EXPECT_EQ(tips[2], "Healing Draughtx15");
    ASSERT_NE(sounds, nullptr);
    // Searches the whole list, so other sounds before or after this one do not matter.
    EXPECT_NE(std::find(sounds->calls().begin(), sounds->calls().end(), "playEffect perchaseSuccess.mp3"),
              sounds->calls().end());
    EXPECT_EQ(analyticsCalls->back(), "onPurchase 50012 1 200");
    EXPECT_FALSE(dc().isDirty(DataCenter::G_BASE)) << "flushed";
}

TEST_F(PurchaseTest, DeliveryEventsByShopId) {
    // Row order counts, because bag, pets and achievements carry over from row to row. Pack 50009
    // raises Update_Ach_Pre here and 50010 after it does not, although 50010 does raise it in the
    // battle test that buys it first. Moving or adding rows can change the expected lists and the
    // totals checked after the loop.
    struct Case {
        int shopId;
        Events events;
    } cases[] = {
        {40001, withEnd({})},
        {60002, withEnd({"Shop_Strength"})},
        {60007, withEnd({"Shop_PKCount"})},
        {60010, withEnd({"Shop_UpgradePet"})},
        {70003, withEnd({"Shop_UnlockPet"})},
        {80002, withEnd({"Shop_Revive"})},
        {90001, withEnd({"Shop_UpdateToMax"})},
        {90004, withEnd({"Update_Pet"})},
        {90005, withEnd({"Shop_Bag"})},
        // The pack's stat bonus reaches the power achievement's first stage: its list re-sorts.
        {50009, withEnd({"Update_Ach_Pre", "Update_Gift", "Open_Vip", "Update_VipBtn", "BuyGiftSuccess"})},
        {50011, withEnd({"Update_Pet", "Update_Gift", "BuyGiftSuccess"})},
        {50010, withEnd({"Update_Gift", "Update_Mars", "Cast_SKill4", "BuyGiftSuccess"})},
        {4, withEnd({})},  // no row-specific event; revives only in battle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shopId);
        // Refilled for each row, so what earlier rows cost cannot turn a later purchase into a
        // refusal.
        account().setCash(1000);
        events.clear();
        GameContext::payConfirm(c.shopId, false);
        EXPECT_EQ(events, c.events);
    }
    EXPECT_EQ(account().energy, 150);
    // A total over the whole table, since the bag is not reset between rows: the opening 40 plus
    // 5000 and 500 gained on the way make 5540.
    EXPECT_EQ(bag().getItemNum(21002), 40 + 5000 + 500);
    EXPECT_EQ(PetMgr::instance().slots.at(8).state, 1);
    EXPECT_EQ(PetMgr::instance().slots.at(7).state, 1);
}

TEST_F(PurchaseTest, InBattleDeliveriesReachTheBattle) {
    enterBattle();
    account().setCash(1000);
    GameContext::payConfirm(4, false);
    // The same id 4 outside a battle gives nothing but the common end, as the table above expects;
    // the revive goes through the battle model.
    EXPECT_EQ(model.revives, 1);
    GameContext::payConfirm(90003, false);
    EXPECT_TRUE(input.hpBtnEnabled);
    events.clear();
    GameContext::payConfirm(50011, false);
    EXPECT_EQ(input.petBtnUpdates, 1);
    // Compared with the table's row for 50011, a battle adds one event, BuyPetSuccess, after
    // BuyGiftSuccess and before the common end.
    EXPECT_EQ(events, withEnd({"Update_Pet", "Update_Gift", "BuyGiftSuccess", "BuyPetSuccess"}));
}

TEST_F(PurchaseTest, MarsPlacesItsWeaponOnlyWhenItCanBeWorn) {
    enterBattle();
    account().setCash(500);
    events.clear();
    GameContext::payConfirm(50010, false);
    EXPECT_TRUE(hero().hasSkill(10400));
    // The hero's data and the figure on the field must agree: weaponId comes from wearing the
    // item, player.weapon from the swap call. Item 10064 then leaves the bag, while 10164 from the
    // same pack stays in it.
    EXPECT_EQ(hero().weaponId, 106);
    EXPECT_EQ(player.weapon, 106);
    EXPECT_EQ(bag().getItemNum(10064), 0) << "worn";
    EXPECT_EQ(bag().getItemNum(10164), 1);
    EXPECT_EQ(events, withEnd({"Update_Ach_Pre", "Update_Gift", "Update_Mars", "Cast_SKill4", "BuyGiftSuccess",
                               "BuyMarsSuccess"}))
        << "wearing the weapon raises the power achievement first";
    EXPECT_EQ(achNum(5), 4u) << "colour of the weapon";
}

TEST_F(PurchaseTest, MarsOnAnotherProfessionKeepsTheWeaponInTheBag) {
    // Selected before enterBattle, which ties the figure to the current hero. The weapon id is
    // read after both, so it belongs to the new character.
    GameContext::initSelectedChar(2);
    enterBattle();
    const int weapon = hero().weaponId;
    account().setCash(500);
    GameContext::payConfirm(50010, false);
    EXPECT_EQ(bag().getItemNum(10064), 1);
    EXPECT_EQ(hero().weaponId, weapon);
    EXPECT_EQ(player.weapon, 0) << "no swap without placing";
}

TEST_F(PurchaseTest, AFullBagRefusesBeforePaying) {
    struct Case {
        int shopId;
        int capacity;
    } cases[] = {{50010, 3}, {90003, 2}, {90004, 2}, {50011, 2}, {50012, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shopId);
        // A bag whose stacks are full and that has no free slot.
        setBag(c.capacity, {{21002, 9999}, {20001, 99}, {10010, 1}});
        // Far more than needed, so a refusal can only come from the bag. The untouched 1000 below
        // shows that room is checked before the charge.
        account().setCash(1000);
        ActionCaster::instance().clearPrompt();
        events.clear();
        GameContext::payConfirm(c.shopId, false);
        EXPECT_EQ(prompts(), std::vector<std::string>{lang(313)});
        EXPECT_EQ(account().getCash(), 1000);
        EXPECT_TRUE(events.empty());
    }
    // Checked after all rows: the refused 50010 left neither its skill nor its ownership flag
    // behind, so nothing was delivered in part.
    EXPECT_FALSE(hero().hasSkill(10400));
    EXPECT_FALSE(account().isMars);
}

TEST_F(PurchaseTest, TheLoadingGiftNeedsItsSlotAndRoom) {
    account().setCash(1000);
    // The gift depends on curSlot_ as well as on the price. Without an offer the call leaves
    // diamonds and events alone, even though 1000 would cover the 60 charged further down.
    GameContext::payConfirm(91001, false);
    EXPECT_EQ(account().getCash(), 1000) << "no slot prepared";
    EXPECT_TRUE(events.empty());

    // The local reference keeps the slot alive through the purchase, however curSlot_ holds it.
    eng::RefPtr<Slot> offer(Slot::create(ItemFactory::make(10164, 0, 0)));
    GameContext::curSlot_ = offer.get();
    GameContext::curEquipId_ = 10164;
    GameContext::payConfirm(91001, false);
    EXPECT_EQ(account().getCash(), 940);
    EXPECT_EQ(bag().getItemNum(10164), 1);
    EXPECT_EQ(events, withEnd({"Shop_TipsGift"}));
    EXPECT_EQ(ActionCaster::instance().getTipQueue().back(), lang(298) + "Ember Marsfire Crest");
}

TEST_F(PurchaseTest, DeliveriesInTheTutorialReachTheRealHero) {
    // Taken before charInfo is swapped, because hero() follows the current one and would return
    // the copy afterwards.
    CharInfo* real = &hero();
    CharInfo* made = real->genFakeCharInfo();
    // The smart pointer adds its own reference, then release drops the one that came with the new
    // copy, leaving fake as the owner. Releasing first could destroy the copy before fake holds
    // it.
    eng::RefPtr<CharInfo> fake(made);
    made->release();
    GameContext::charInfo = fake.get();
    account().setCash(300);
    GameContext::payConfirm(50009, false);
    EXPECT_EQ(real->fashionId, 1);
    EXPECT_EQ(stored("ZS_Base", "fashionId"), 1);

    // The Mars pack in the tutorial battle: the weapon is worn by the real hero, whose power,
    // best power and power achievement follow at once.
    enterBattle();  // the battle hero belongs to the demonstration copy
    // Read after pack 50009 has been delivered, so the increase checked below comes from the Mars
    // pack alone.
    const int powerBefore = real->power();
    account().setCash(500);
    GameContext::payConfirm(50010, false);
    EXPECT_TRUE(real->hasSkill(10400));
    EXPECT_EQ(real->weaponId, 106);
    EXPECT_EQ(player.weapon, 106);
    EXPECT_EQ(bag().getItemNum(10064), 0) << "worn";
    ASSERT_NE(BagMgr::instance().getMatchEquipSlot(10064)->item, nullptr);
    EXPECT_EQ(BagMgr::instance().getMatchEquipSlot(10064)->itemId(), 10064);
    const int power = real->power();
    EXPECT_GT(power, powerBefore);
    // Recomputing by hand must change nothing. Had the delivery worn the weapon without updating
    // the power, the value would move here.
    real->updateProp();
    EXPECT_EQ(real->power(), power) << "already recomputed";
    EXPECT_EQ(stored(DataCenter::G_ARENA, "maxPower"), power);
    EXPECT_EQ(achNum(4), static_cast<unsigned>(power));
    EXPECT_EQ(fake->power(), 0) << "the demonstration copy is left as it was";
    // The copy goes away with this test body, and TearDown reads charInfo after that, so charInfo
    // has to point to the real hero again by then.
    fake->player = nullptr;
    GameContext::charInfo = real;
}

TEST_F(PurchaseTest, GoldPurchasesCheckTheGoldAndEndThePurchase) {
    account().setMoney(999);
    PlatformInterface::startPay(90002);  // 1000 gold
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(188)});  // error prompt 2: gold short
    EXPECT_EQ(account().getMoney(), 999);
    EXPECT_TRUE(events.empty());

    // One gold more than the refused 999 is exactly the price, and it passes, leaving 0. After the
    // purchase the pending id is back at -1, the value for no purchase under way.
    account().setMoney(1000);
    GameContext::payConfirm(90002, false);  // no diamond price: a gold purchase
    EXPECT_EQ(account().getMoney(), 0);
    EXPECT_EQ(events, withEnd({"Shop_UpdateSkill"}));
    EXPECT_EQ(PlatformInterface::currPayItemId(), -1);
}

// A host that takes the payment and answers later, as a phone's payment service would.
class PayingHost : public PlatformHost {
public:
    void quitGame() override {}
    void logRemote(const std::string&, int) override {}
    void getDeviceId() override {}
    void getMusicEnabled() override {}
    // Returning true means the host has taken the request, so the purchase stays open until
    // payCallBack brings an answer. The recorded ids let a test see which requests got this far.
    bool pay(int shopId) override {
        asked.push_back(shopId);
        return true;
    }
    std::vector<int> asked;
};

TEST_F(PurchaseTest, OnlyAPaymentAnswerOfZeroDelivers) {
    PlatformInterface::payCallBack(0);
    EXPECT_TRUE(events.empty()) << "no purchase under way";
    PayingHost host;
    PlatformInterface::setHost(&host);
    account().setMoney(5000);
    const struct {
        int answer;
        bool delivered;
    } cases[] = {{3, false}, {-1, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        events.clear();
        // Read anew in each round, since an answer of 0 charges: 5000 stays 5000 after 3 and -1,
        // then becomes 4000.
        const int money = account().getMoney();
        PlatformInterface::startPay(90002);  // 1000 gold
        ASSERT_FALSE(host.asked.empty());
        EXPECT_EQ(host.asked.back(), 90002);
        EXPECT_EQ(PlatformInterface::currPayItemId(), 90002) << "under way until the host answers";
        // While 90002 is open, this request must not reach the host at all; otherwise 80005 would
        // be the last id asked.
        PlatformInterface::startPay(80005);
        EXPECT_EQ(host.asked.back(), 90002) << "a second purchase waits for the first";
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(account().getMoney(), money) << "nothing is charged before the answer";
        PlatformInterface::payCallBack(c.answer);
        EXPECT_EQ(events, c.delivered ? withEnd({"Shop_UpdateSkill"}) : Events{});
        EXPECT_EQ(account().getMoney(), money - (c.delivered ? 1000 : 0)) << "charged only for what is delivered";
        EXPECT_EQ(PlatformInterface::currPayItemId(), -1);
    }
    // The gold spent elsewhere before the answer 0 arrives: refused, nothing charged or delivered.
    PlatformInterface::startPay(90002);
    // The gold is checked again when the answer arrives, not just when the payment starts. With 10
    // left for a price of 1000 the purchase ends like a short one, and the pending id is still
    // cleared so that the next purchase can begin.
    account().setMoney(10);
    events.clear();
    clearPrompts();
    PlatformInterface::payCallBack(0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(account().getMoney(), 10);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(188)});
    EXPECT_EQ(PlatformInterface::currPayItemId(), -1);
}

TEST_F(PurchaseTest, UnknownIds) {
    // This payCallBack takes a shop id and delivers at once, unlike the one of PlatformInterface,
    // which takes an answer code for the pending purchase.
    GameContext::payCallBack(123456);
    EXPECT_TRUE(events.empty()) << "without a row nothing happens";
    // Delivers with both balances at 0 as SetUp left them, so no price check stands in the way on
    // this path.
    GameContext::payCallBack(60001 + 0);  // a row: the colour change, then the common end
    EXPECT_EQ(events, withEnd({"Shop_Quest"}));
}

}  // namespace
}  // namespace zel::test
