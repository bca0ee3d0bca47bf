// The endless lobby: the leaderboard placement, the buffs bought, switched on and charged
// once, a buff answer without a purchase of this panel, and the bag check before a run.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "battle/LevelIds.h"
#include "engine/media/Label.h"
#include "gui/panels/EndlessPanel.h"
#include "gui/panels/ModesFixture.h"
#include "resource/MetaData.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

class EndlessPanelTest : public ModesFixture {
protected:
    void SetUp() override {
        ModesFixture::SetUp();
        ResourceManager::instance().loadBuffData();
    }
    EndlessPanel* open() {
        EndlessPanel* p = EndlessPanel::create();
        if (p) scene->addChild(p);
        return p;
    }
    static const ArenaData& row(int rank) { return *ResourceManager::instance().getArenaData(rank); }
    static std::string label(eng::Node* row, const char* name) {
        auto* l = dynamic_cast<eng::Label*>(row->getChildByName(name));
        return l ? l->getString() : "<none>";
    }
};

TEST_F(EndlessPanelTest, LeaderboardPlacesTheBestWaveAmongTheArenaRows) {
    struct Case {
        const char* what;
        int wave, power;
        int rank;                // the player's rank
        int firstOfSecondHalf;   // the rank shown in row 10
        int playerRow;           // the row showing the player, -1: none
    };
    const Case cases[] = {
        {"beats every row", 1000, 99999, 1, 11, 0},
        {"rank 13", row(13).time, row(13).power, 13, 11, 12},
        {"tie on the wave broken by power: above row 13", row(13).time, row(13).power + 1, 13, 11, 12},
        {"tie on the wave broken by power: below row 13", row(13).time, row(13).power - 1, 14, 11, 13},
        {"beaten by every row", 0, 0, 2001, 1992, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int rank = 0;
        const auto rows = EndlessPanel::boardFor(c.wave, c.power, &rank);
        ASSERT_EQ(rows.size(), 20u);
        EXPECT_EQ(rank, c.rank);
        EXPECT_EQ(rows[10].rank, c.firstOfSecondHalf);
        for (size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& r = rows[k];
            EXPECT_EQ(r.isPlayer, static_cast<int>(k) == c.playerRow);
            if (r.isPlayer) {
                EXPECT_EQ(r.rank, c.rank);
                EXPECT_EQ(r.wave, c.wave);
                EXPECT_EQ(r.name, lang(185));
            } else {
                // Above the player the row of that rank, below it the one before.
                const ArenaData& shown = row(r.rank < c.rank ? r.rank : r.rank - 1);
                EXPECT_EQ(r.name, shown.name.str());
                EXPECT_EQ(r.wave, shown.time);
            }
        }
    }
    // Rank 13: ranks 11 and 12 show rows 11 and 12, ranks 14 to 20 rows 13 to 19.
    const auto rows = EndlessPanel::boardFor(row(13).time, row(13).power);
    EXPECT_EQ(rows[10].name, row(11).name.str());
    EXPECT_EQ(rows[13].name, row(13).name.str());
    EXPECT_EQ(rows[19].name, row(19).name.str());
}

TEST_F(EndlessPanelTest, BoardRowsShowTheirLabels) {
    setStored(DataCenter::G_BASE, "HighWaveNum", 0);
    eng::RefPtr<EndlessPanel> panel(open());
    ASSERT_EQ(panel->getBoardRows().size(), 20u);
    eng::Node* last = panel->getBoardRows()[19];
    EXPECT_FLOAT_EQ(last->getPositionY(), 1618.f - 83 * 19);
    EXPECT_EQ(label(last, "Rank"), "2001");
    EXPECT_EQ(label(last, "Name"), lang(185));
    EXPECT_EQ(label(last, "Wave"), lang(257) + "0" + lang(258));
    EXPECT_EQ(textOf(panel->getLayout(), "TxtRank"), "0" + lang(258));
}

TEST_F(EndlessPanelTest, GoldBuffsAreChargedOnceSwitchedOnAndKept) {
    account().setMoney(1500);
    eng::RefPtr<EndlessPanel> panel(open());
    panel->buyHandler(panel->buyButton(0), END);
    EXPECT_EQ(account().getMoney(), 500);
    EXPECT_EQ(account().getProp(1), 1);
    EXPECT_FALSE(panel->buyButton(0)->isVisible());
    EXPECT_TRUE(panel->useButton(0)->isVisible());
    // Not enough gold for a second one: the prompt, nothing changes.
    panel->buyHandler(panel->buyButton(0), END);
    EXPECT_EQ(account().getMoney(), 500);
    EXPECT_EQ(account().getProp(1), 1);

    panel->useHandler(panel->useButton(0), END);
    EXPECT_EQ(account().getProp(1), 0);
    EXPECT_TRUE(account().isPropSet(1));
    EXPECT_FALSE(panel->useButton(0)->isBright());
    panel->useHandler(panel->useButton(0), END);  // switched on already: nothing more spent
    EXPECT_EQ(account().getProp(1), 0);

    // Entering again keeps the switched-on buff dimmed and its buy button hidden.
    panel->removeFromParent();
    scene->addChild(panel.get());
    EXPECT_FALSE(panel->buyButton(0)->isVisible());
    EXPECT_FALSE(panel->useButton(0)->isBright());
}

TEST_F(EndlessPanelTest, ADiamondBuffIsCreditedOnceByThePanelThatBoughtIt) {
    eng::RefPtr<EndlessPanel> panel(open());
    eng::RefPtr<EndlessPanel> other(open());  // a second listener of the same answer
    const int price = panel->getBuffPrice(1);
    ASSERT_EQ(price, ResourceManager::instance().getShopData(EndlessPanel::SHOP_BUFF)->diamondCost);
    ASSERT_GT(price, 0);
    // Too few diamonds: nothing bought.
    account().setCash(price - 1);
    panel->buyHandler(panel->buyButton(1), END);
    EXPECT_EQ(account().getProp(2), 0);
    EXPECT_EQ(account().getCash(), price - 1);

    account().setCash(price + 7);
    panel->buyHandler(panel->buyButton(1), END);
    EXPECT_EQ(account().getProp(2), 1);
    EXPECT_EQ(account().getCash(), 7);
    EXPECT_EQ(panel->getSelectedBuff(), -1);
    EXPECT_FALSE(panel->buyButton(1)->isVisible());
    EXPECT_TRUE(other->buyButton(1)->isVisible());

    // An answer that no press of these panels asked for credits nothing.
    event::post(event::SHOP_BUY_BUFF);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(account().getProp(i), i == 2 ? 1 : 0) << i;
}

TEST_F(EndlessPanelTest, TheRunStartsWithThreeFreeBagCellsAndAsksWithTwo) {
    for (const int free : {3, 2}) {
        SCOPED_TRACE(free);
        std::vector<ItemCfg> items;
        const int ids[] = {10010, 10011, 10012, 10013, 10014, 10020, 10021, 10022, 10023, 10024, 10110, 10111,
                           10112, 10113, 10114, 10120};
        setBag(16, {});
        const int empty = EndlessPanel::freeBagCells();  // the loader may keep cells of its own
        for (int i = 0; i < empty - free; ++i) items.push_back({ids[i], 1});
        setBag(16, items);
        ASSERT_EQ(EndlessPanel::freeBagCells(), free);
        eng::RefPtr<EndlessPanel> panel(open());
        sounds->clearCalls();
        panel->startGameHandler(nullptr, END);
        EXPECT_EQ(played("BtnEnterBattle"), free >= 3 ? 1 : 0);
        EXPECT_EQ(panel->getPayDialog() != nullptr, free < 3);
        if (free < 3) {
            panel->sureHandler(nullptr, END);
            panel->sureHandler(nullptr, END);
            EXPECT_EQ(played("BtnEnterBattle"), 1);
        }
        panel->startGameHandler(nullptr, END);  // started: nothing more
        EXPECT_EQ(played("BtnEnterBattle"), 1);
        panel->removeFromParent();
    }
}

// A run the battle cannot start for leaves the lobby's buttons alive.
TEST_F(EndlessPanelTest, ARefusedRunLeavesTheLobbyUsable) {
    setBag(16, {});
    ASSERT_GE(EndlessPanel::freeBagCells(), 3);
    eng::RefPtr<EndlessPanel> panel(open());
    {
        UnbuildableLevel refused(ENDLESS_LEVEL);
        ASSERT_NE(refused.level, nullptr);
        clearPrompts();
        panel->startGameHandler(nullptr, END);
        EXPECT_FALSE(panel->starting());
        EXPECT_EQ(prompts(), std::vector<std::string>{lang(GameContext::LANG_LEVEL_LOCKED)});
    }
    panel->startGameHandler(nullptr, END);
    EXPECT_TRUE(panel->starting());
    panel->removeFromParent();
}

}  // namespace
}  // namespace zel::test
