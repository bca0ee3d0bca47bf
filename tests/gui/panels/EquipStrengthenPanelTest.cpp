// The strengthen panel: one level for gold and straight to 10 for diamonds at the prices shown,
// the value rows by the number of growing stats, level 10, the tier-6 price, closing.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"

#include <cmath>

#include "engine/scene/EventListener.h"

#include "app/EventNames.h"
#include "app/ListenerHandle.h"
#include "gui/PanelFactory.h"
#include "gui/panels/EquipStrengthenPanel.h"
#include "gui/panels/GrowthPanelFixture.h"

namespace zel::test {
namespace {

// Opens the strengthen panel on one piece of equipment at a chosen bless level, presses its gold
// or diamond button and compares the level, the balances and the texts. Prices are taken from the
// panel's text or checked in its dialog before the charge, so what is paid is held against what
// was shown. Every test calls open itself, which puts the goal on EquipItemBlessMgr before the
// panel is created. Two counters record the close event and the hero refresh event.
constexpr int BLADE = 10010;  // strenthenIndex 40; increments 2 / 1 / 2
constexpr int MARS = 10064;   // tier 6

class EquipStrengthenPanelTest : public GrowthPanelFixture {
protected:
    void SetUp() override {
        GrowthPanelFixture::SetUp();
        setBag(40, {});
        account().setMoney(100000);
        account().setCash(1000);
        listeners.listen(event::EQUIP_UP_CLOSE, [this] { ++closes; });
        listeners.listen(event::UPDATE_HERO_PROP, [this] { ++heroRefreshes; });
    }
    void TearDown() override {
        // The panel goes while the listeners are still registered and the counters they write to
        // still exist; only then is the group cleared.
        panel.reset();
        listeners.clear();
        GrowthPanelFixture::TearDown();
    }
    void open(int id, int level) {
        // Each call adds another piece to the bag and replaces both goal and panel, so a test with
        // several cases takes its old panel off the scene first.
        goal = addPiece(id, 10, level);
        EquipItemBlessMgr::instance().setGoalSlot(goal);
        panel.reset(static_cast<EquipStrengthenPanel*>(createHubPanel(HubPanel::Strengthen)));
        ASSERT_TRUE(panel);
        scene->addChild(panel.get(), 20, 101);
        frames(30);
    }
    // Reads the level from the item itself rather than from the panel's texts.
    int level() const { return static_cast<EquipBlessItem*>(goal->item.get())->blessLevel; }
    std::string txt(const char* n) const { return textOf(panel.get(), n); }

    Slot* goal = nullptr;
    eng::RefPtr<EquipStrengthenPanel> panel;
    ListenerGroup listeners;
    int closes = 0, heroRefreshes = 0;
};

TEST_F(EquipStrengthenPanelTest, OneLevelForTheGoldShown) {
    open(BLADE, 3);
    const int shown = std::stoi(txt("TxtGold"));
    // The price follows the level being bought: from 3 to 4 it is 40 x 4^1.3 = 242.5, cut to 242.
    EXPECT_EQ(shown, static_cast<int>(40 * std::pow(4.0, 1.3)));
    const int gold = account().getMoney();
    panel->onTouchBlessOne(nullptr, END);
    EXPECT_EQ(level(), 4);
    EXPECT_EQ(account().getMoney(), gold - shown);
    EXPECT_EQ(played("EquipUpStar"), 1);
    EXPECT_EQ(heroRefreshes, 1);
    // The text already shows the price of the next step, 40 x 5^1.3 = 324.1, cut to 324.
    EXPECT_EQ(std::stoi(txt("TxtGold")), static_cast<int>(40 * std::pow(5.0, 1.3)));
}

TEST_F(EquipStrengthenPanelTest, GoldShortChangesNothing) {
    open(BLADE, 3);
    // Lowered after opening, so the panel still shows its price of 242, and 10 gold does not cover
    // it.
    account().setMoney(10);
    clearPrompts();
    panel->onTouchBlessOne(nullptr, END);
    EXPECT_EQ(level(), 3);
    EXPECT_EQ(account().getMoney(), 10);
    EXPECT_TRUE(prompted(188));
}

TEST_F(EquipStrengthenPanelTest, StraightToTenForTheDiamondsShown) {
    struct Case {
        int id;
        int price;
    } cases[] = {{BLADE, 3}, {MARS, 120}};  // int(3 * 2^0); tier 6: common number 7
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        open(c.id, 2);
        panel->onTOuchBlessAll(nullptr, END);
        // The press only opens the dialog; nothing is charged until confirmHandler runs.
        ASSERT_NE(panel->dialog(), nullptr);
        EXPECT_EQ(textOf(panel->dialog(), "TxtDiamon"), std::to_string(c.price));
        const int cash = account().getCash();
        panel->dialog()->confirmHandler(nullptr, END);
        EXPECT_EQ(account().getCash(), cash - c.price);
        EXPECT_EQ(level(), 10);
        // Level 10 has no next step, so the price reads 0, the next value is hidden and the
        // top-level text appears.
        EXPECT_EQ(txt("TxtGold"), "0");
        EXPECT_TRUE(shown(panel.get(), "TxtMaxLevel"));
        EXPECT_FALSE(shown(panel.get(), "TxtNext0"));
        clearPrompts();
        panel->onTouchBlessOne(nullptr, END);
        panel->onTOuchBlessAll(nullptr, END);
        EXPECT_EQ(prompts(), (std::vector<std::string>{lang(200), lang(200)})) << "error prompt 7 from both";
        EXPECT_EQ(account().getCash(), cash - c.price);
        // Takes this case's panel off the scene before open makes the next one.
        panel->removeFromParent();
    }
}

TEST_F(EquipStrengthenPanelTest, DiamondsShortCloseTheDialogAndChangeNothing) {
    open(BLADE, 2);
    // The blade costs 3 diamonds here. The dialog opens all the same, as the balance is checked on
    // confirmation.
    account().setCash(1);
    panel->onTOuchBlessAll(nullptr, END);
    ASSERT_NE(panel->dialog(), nullptr);
    clearPrompts();
    panel->dialog()->confirmHandler(nullptr, END);
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(account().getCash(), 1);
    EXPECT_TRUE(prompted(189));
    // The panel still hands out its dialog after it has closed, so the missing parent is what
    // shows the closing.
    EXPECT_EQ(panel->dialog()->getParent(), nullptr);
}

TEST_F(EquipStrengthenPanelTest, RowsFollowTheNumberOfGrowingStats) {
    auto* row = const_cast<ItemData*>(Item::getData(BLADE));
    // A single growing stat is shown in row 2, while two use rows 0 and 1. In the second case
    // defence does not grow, so HP, the third value, moves up to row 1.
    struct Case {
        PropData increments;
        bool row0, row1, row2;
        const char* label0;  // the label of the first shown row
    } cases[] = {
        {{2, 0, 0, 0, 0, 0}, false, false, true, "TxtCur2"},
        {{2, 0, 3, 0, 0, 0}, true, true, false, "TxtCur0"},
    };
    for (const Case& c : cases) {
        // Changes the loaded table, so it has to come before open, where the panel is created and
        // reads it.
        row->strengthProp = c.increments;
        open(BLADE, 1);
        EXPECT_EQ(shown(panel.get(), "TxtCur0"), c.row0);
        EXPECT_EQ(shown(panel.get(), "TxtCur1"), c.row1);
        EXPECT_EQ(shown(panel.get(), "TxtCur2"), c.row2);
        // Attack first: base 12 + refine 0 + bless 1 x 2, next + 2.
        EXPECT_EQ(txt(c.label0), "+14");
        EXPECT_EQ(txt(c.row2 ? "TxtNext2" : "TxtNext0"), "+16");
        if (c.row1) {
            EXPECT_EQ(txt("Txt_1"), lang(199) + lang(206)) << "HP in row 1";
        }
        panel->removeFromParent();
    }
}

// The pack's equipment grows all three stats: each has its row, attack, defence, HP in order,
// and the next value adds that stat's increment (the blade: 2 / 1 / 2).
TEST_F(EquipStrengthenPanelTest, ThreeGrowingStatsShowARowEach) {
    open(BLADE, 1);
    const int labels[3] = {197, 198, 199};
    const int increments[3] = {2, 1, 2};
    // The widget names do not follow one count: the third row has its label in Txt_4 but its
    // values in TxtCur2 and TxtNext2, hence the table.
    const char* const rows[3][3] = {{"Txt_0", "TxtCur0", "TxtNext0"}, {"Txt_1", "TxtCur1", "TxtNext1"},
                                    {"Txt_4", "TxtCur2", "TxtNext2"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(shown(panel.get(), rows[r][1])) << r;
        EXPECT_TRUE(shown(panel.get(), rows[r][2])) << r;
        EXPECT_EQ(txt(rows[r][0]), lang(labels[r]) + lang(206)) << r;
        const std::string cur = txt(rows[r][1]), next = txt(rows[r][2]);
        // rfind with position 0 asks whether the text starts with a plus. That must hold before
        // the first character is cut off and the rest converted to a number.
        ASSERT_EQ(cur.rfind('+', 0), 0u) << cur;
        // The difference of the two values leaves out the base and refine parts, so only the
        // increment of one level is tested.
        EXPECT_EQ(std::stoi(next.substr(1)) - std::stoi(cur.substr(1)), increments[r]) << r;
    }
    EXPECT_EQ(txt("TxtCur0"), "+14");  // base 12 + bless 1 x 2
}

TEST_F(EquipStrengthenPanelTest, ClosingSlidesAwayAndTellsTheHeroPanel) {
    open(BLADE, 0);
    panel->onTouchClose(nullptr, END);
    // The slide needs these frames; the panel leaves the scene at its end.
    frames(30);
    EXPECT_EQ(panel->getParent(), nullptr);
    panel.reset();
    // The close event is counted only after the last references, the test's and the pool's, have
    // been given up.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(closes, 1);
}

TEST_F(EquipStrengthenPanelTest, APanelThatGoesWithTheEndingApplicationPostsNothing) {
    open(BLADE, 0);
    // Ended before the removal, because a panel removed from a running application posts the close
    // event.
    eng::Director::instance().end();
    panel->removeFromParent();
    panel.reset();
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(closes, 0);
}

TEST_F(EquipStrengthenPanelTest, TouchesBelowThePanelDoNothing) {
    open(BLADE, 0);
    int below = 0;
    auto* l = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and then, through the comma operator, returns true to claim it.
    l->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++below, true; };
    auto* under = eng::Node::create();
    // Order 0 puts this node below the panel, which open adds at 20, so a touch the panel keeps
    // does not get here.
    scene->addChild(under, 0);
    ListenerHandle h = ListenerHandle::addForNode(l, under);
    tap(5, 5);
    EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace zel::test
