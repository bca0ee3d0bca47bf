// The skill panel: tabs to skills, the "Mars" offer for an unlearned skill, a level for gold,
// the top level, diamond rows checking every currency they charge, the paid purchase events.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "gui/GiftPanel.h"
#include "gui/PanelFactory.h"
#include "gui/panels/GrowthPanelFixture.h"
#include "gui/panels/HeroSkillPanel.h"
#include "resource/CombatTables.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

// Drives the skill panel through its own tab and button handlers on a running scene, then checks
// the hero's skill level, the account's gold and diamonds and what the panel shows. Set-up
// prepares the hero and the account before the panel is opened, and the tests share that panel,
// the hero, the account and the skill table. A test usually sets a chain's level first and then
// switches to its tab, so the panel displays the new state. Purchases are either confirmed in the
// dialog the panel opened or delivered by posting an event, which must charge nothing.
class HeroSkillPanelTest : public GrowthPanelFixture {
protected:
    void SetUp() override {
        GrowthPanelFixture::SetUp();
        hero().setLevel(50);
        hero().learnSkill(10100);
        account().setMoney(100000);
        account().setCash(1000);
        open();
    }
    // The reference held here is dropped before the base fixture tears down what the panel was
    // built on.
    void TearDown() override {
        panel.reset();
        GrowthPanelFixture::TearDown();
    }
    // The cast is unchecked, so the factory must return a HeroSkillPanel for this hub entry. The
    // scene holds the panel as its child while the fixture keeps its own reference.
    void open() {
        panel.reset(static_cast<HeroSkillPanel*>(createHubPanel(HubPanel::Skills)));
        ASSERT_TRUE(panel);
        scene->addChild(panel.get());
    }
    // A skill id is 10000 + chain + level, so chain 100 at level 5 gives 10105.
    int chainId(int chain) const { return hero().getCurSkillIdInChain(chain); }
    // The hero's skill of a chain set to a level (0 to 39).
    void setLevel(int chain, int level) {
        hero().learnSkill(10000 + chain);
        hero().upgradeSkillCurMax(10000 + chain, level);
    }
    // Gives write access to the shared table row, so a test can set a price or an attack before
    // the panel reads it. The id must have a row, as the pointer is dereferenced unchecked.
    static SkillData& row(int id) { return *const_cast<SkillData*>(ResourceManager::instance().getSkillData(id)); }
    std::string txt(const char* n) const { return textOf(panel.get(), n); }
    // Looks through the panel's direct children only; null means no pack is being offered.
    GiftPanel* offer() const {
        for (eng::Node* c : panel->getChildren())
            if (auto* g = dynamic_cast<GiftPanel*>(c)) return g;
        return nullptr;
    }

    eng::RefPtr<HeroSkillPanel> panel;
};

TEST_F(HeroSkillPanelTest, TagsSelectSkills) {
    // Two runs of tags, 600 to 630 and 700 to 730 in steps of 10, give skills 1 to 4. Values
    // between the steps or just outside the runs give 0.
    const std::pair<int, int> cases[] = {{600, 1}, {610, 2}, {620, 3}, {630, 4}, {700, 1}, {710, 2}, {720, 3},
                                         {730, 4}, {640, 0}, {605, 0}, {599, 0}, {740, 0}, {121, 0}};
    for (const auto& [tag, skill] : cases) EXPECT_EQ(HeroSkillPanel::skillOfTag(tag), skill) << tag;
    panel->skillTabSwitch(710);
    EXPECT_EQ(panel->getSelectedTabTag(), 710);
    EXPECT_TRUE(shown(widget(panel.get(), "GrpSkill_2"), "ImgPressState"));
    EXPECT_FALSE(shown(widget(panel.get(), "GrpSkill_1"), "ImgPressState"));
    panel->skillTabSwitch(999);
    EXPECT_EQ(panel->getSelectedTabTag(), 999) << "an unknown tag is kept, nothing shown changes";
}

TEST_F(HeroSkillPanelTest, ALockedSkillOffersTheMarsPackAndAsksNoDiamonds) {
    ASSERT_FALSE(hero().hasSkill(10400));
    panel->skillTabSwitch(630);
    EXPECT_TRUE(shown(panel.get(), "GrpLocked"));
    EXPECT_FALSE(shown(panel.get(), "GrpLevel"));
    // An unlearned skill has no current id, so the selection reads -1 although its tab is open.
    EXPECT_EQ(panel->getSelectedSkillId(), -1);
    const int cash = account().getCash();
    panel->levelUpTabSwitch(HeroSkillPanel::TAG_UNLOCK);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->giftType, GiftPanel::GIFT_MARS);
    EXPECT_EQ(panel->dialog(), nullptr);
    EXPECT_EQ(account().getCash(), cash);
}

TEST_F(HeroSkillPanelTest, OneLevelForGoldUpToTheTop) {
    // Level 38 is one below the top, so a single press reaches the end of the chain.
    setLevel(100, 38);
    panel->skillTabSwitch(600);
    // The price comes from the row the hero holds now, not from the row being bought.
    const int price = row(10138).reqGold;
    EXPECT_EQ(txt("TxtGoldNeed"), std::to_string(price));
    const int gold = account().getMoney();
    panel->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ONE);
    EXPECT_EQ(chainId(100), 10139);
    EXPECT_EQ(account().getMoney(), gold - price);
    EXPECT_FALSE(shown(panel.get(), "GrpLevel"));
    EXPECT_TRUE(shown(panel.get(), "TxtMaxLevel"));
    EXPECT_EQ(txt("TxtGoldNeed"), "0");
    // The label counts from 1: level 39 is shown as 40.
    EXPECT_EQ(textOf(widget(panel.get(), "GrpSkill_1"), "TxtSkillLv"), "40");
}

TEST_F(HeroSkillPanelTest, GoldShortRaisesNothing) {
    setLevel(100, 5);
    panel->skillTabSwitch(600);
    account().setMoney(0);
    // Cleared right before the press, so the prompt found below can only come from it.
    clearPrompts();
    panel->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ONE);
    EXPECT_EQ(chainId(100), 10105);
    EXPECT_TRUE(prompted(188));
}

TEST_F(HeroSkillPanelTest, ADiamondRowChecksEveryCurrencyItCharges) {
    // Chain 400 asks diamonds; the row is given a gold price too.
    setLevel(400, 0);
    row(10400).reqGold = 500;
    const int diamonds = row(10400).reqDiamon;
    struct Case {
        int cash, gold;
        // The cases are plenty of both, one diamond short, one gold short of 500, and exactly
        // enough of both, which must succeed and leave zero.
        bool raised;
    } cases[] = {{1000, 100000, true}, {diamonds - 1, 100000, false}, {1000, 499, false}, {diamonds, 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cash) + " " + std::to_string(c.gold));
        // Puts the chain back to 10400, since a successful pass leaves it at 10401.
        setLevel(400, 0);
        account().setCash(c.cash);
        account().setMoney(c.gold);
        panel->skillTabSwitch(630);
        panel->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ONE);
        ASSERT_NE(panel->dialog(), nullptr);
        EXPECT_EQ(textOf(panel->dialog(), "TxtDiamon"), std::to_string(diamonds));
        EXPECT_EQ(txt("TxtGoldNeed"), "500") << "the gold it charges is shown too";
        panel->dialog()->confirmHandler(nullptr, END);
        EXPECT_EQ(chainId(400), c.raised ? 10401 : 10400);
        EXPECT_EQ(account().getCash(), c.raised ? c.cash - diamonds : c.cash);
        EXPECT_EQ(account().getMoney(), c.raised ? c.gold - 500 : c.gold);
        // A dialog that is null or merely detached from its parent both count as closed.
        EXPECT_EQ(panel->dialog() && panel->dialog()->getParent() != nullptr, !c.raised) << "short: the dialog stays";
        // A dialog left by a refused pass would block the next one, because presses are ignored
        // while it is shown.
        if (panel->dialog()) panel->dialog()->removeFromParent();
    }
}

TEST_F(HeroSkillPanelTest, WhileTheDialogIsShownItsModeAndSkillStay) {
    setLevel(400, 0);
    panel->skillTabSwitch(630);
    panel->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ONE);
    ASSERT_NE(panel->dialog(), nullptr);
    // The second press must not turn the pending one-level purchase into the whole chain:
    // confirming still takes one row's diamonds and gives 10401.
    panel->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ALL);
    EXPECT_EQ(panel->getPayMode(), HeroSkillPanel::MODE_ONE_LEVEL);
    const int cash = account().getCash();
    panel->dialog()->confirmHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), cash - row(10400).reqDiamon);
    EXPECT_EQ(chainId(400), 10401);
}

TEST_F(HeroSkillPanelTest, TheBoughtLevelChargesNothingMore) {
    setLevel(100, 5);
    panel->skillTabSwitch(600);
    const int gold = account().getMoney(), cash = account().getCash();
    // Stands for a level already paid for elsewhere: the selected skill goes from 10105 to 10106
    // with both balances untouched.
    event::post(event::SHOP_UPDATE_SKILL);
    EXPECT_EQ(chainId(100), 10106);
    EXPECT_EQ(account().getMoney(), gold);
    EXPECT_EQ(account().getCash(), cash);
}

TEST_F(HeroSkillPanelTest, TheWholeChainForTheRowPriceShown) {
    setLevel(100, 5);
    panel->skillTabSwitch(600);
    panel->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ALL);
    ASSERT_NE(panel->dialog(), nullptr);
    // The whole chain has one price from the shop table, independent of the skill rows, and jumps
    // here from 10105 straight to 10139.
    const int price = ResourceManager::instance().getShopData(90001)->diamondCost;
    EXPECT_EQ(textOf(panel->dialog(), "TxtDiamon"), std::to_string(price));
    const int cash = account().getCash();
    panel->dialog()->confirmHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), cash - price);
    EXPECT_EQ(chainId(100), 10139);
    EXPECT_TRUE(shown(panel.get(), "TxtMaxLevel"));
}

TEST_F(HeroSkillPanelTest, ThirdTextFollowsTheAttack) {
    // The offset depends on attack times factor: 150 at factor 10 gives 107, the same as 1500 at
    // 1. From one digit up, each further digit adds 11, as in 74, 85, 96, 107.
    const std::tuple<int, float, float> cases[] = {{0, 1.f, 52}, {5, 1.f, 74}, {50, 1.f, 85}, {150, 1.f, 96},
                                                   {1500, 1.f, 107}, {150, 10.f, 107}};
    for (const auto& [attack, pct, want] : cases) EXPECT_EQ(HeroSkillPanel::desOffset(attack, pct), want) << attack;
    setLevel(100, 5);
    // Written before the tab switch that lays out the texts; a three-digit attack gives the offset
    // of 96 expected below.
    row(10105).attack = 150;
    panel->skillTabSwitch(600);
    EXPECT_FLOAT_EQ(widget(panel.get(), "TxtCurrentDes3")->getPositionX(),
                    widget(panel.get(), "TxtCurrentAtkAdd")->getPositionX() + 96);
    EXPECT_FLOAT_EQ(widget(panel.get(), "TxtCurrentDes4")->getPositionX(),
                    widget(panel.get(), "TxtCurrentDes3")->getPositionX() + 122);
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

TEST_F(HeroSkillPanelTest, TheMarsPackShowsItsSkill) {
    panel->skillTabSwitch(600);
    // The skill is already learned when the event arrives, and the panel must leave the first tab
    // for the fourth skill without a tab press.
    hero().learnSkill(10400);
    event::post(event::UPDATE_MARS);
    EXPECT_EQ(panel->getSelectedSkillId(), 10400);
    EXPECT_FALSE(shown(panel.get(), "GrpLocked"));
    EXPECT_TRUE(shown(widget(panel.get(), "GrpSkill_4"), "ImgPressState"));
}

}  // namespace
}  // namespace zel::test
