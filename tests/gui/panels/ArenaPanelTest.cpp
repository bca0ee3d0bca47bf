// The arena ladder: the opponents around a rank, the win, attempts bought and refilled, and a
// challenge pressed twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/EventNames.h"
#include "battle/LevelIds.h"
#include "engine/core/Random.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/ArenaPanel.h"
#include "gui/panels/ModesFixture.h"
#include "progress/ArenaManager.h"
#include "resource/MetaData.h"

namespace zel::test {
namespace {

// Opens the arena panel over stored arena records and checks the opponents offered, the rank after
// a win, the attempts and the start of a battle. Tests write the rank, attempts and refill time
// before opening the panel, then call its touch handlers or post the battle's result as an event,
// and compare the stored values afterwards. The chosen opponent is also kept in the ArenaManager
// singleton, so it is reset before and after each test.
class ArenaPanelTest : public ModesFixture {
protected:
    void SetUp() override {
        ModesFixture::SetUp();
        ArenaManager::getInstance().reset();
    }
    void TearDown() override {
        ArenaManager::getInstance().reset();
        ModesFixture::TearDown();
    }
    ArenaPanel* open() {
        ArenaPanel* p = ArenaPanel::create();
        if (p) scene->addChild(p);
        return p;
    }
    static std::vector<int> ranks(const std::vector<ArenaPanel::Opponent>& list) {
        std::vector<int> out;
        for (const auto& o : list) out.push_back(o.rank);
        return out;
    }
    // Both ends are included and the direction follows the arguments: range(98, 89) counts down
    // over ten ranks. The end is tested after the push, so equal arguments give one element.
    static std::vector<int> range(int from, int to) {  // from, from±1, ..., to
        std::vector<int> out;
        for (int r = from;; r += from < to ? 1 : -1) {
            out.push_back(r);
            if (r == to) break;
        }
        return out;
    }
};

TEST_F(ArenaPanelTest, OpponentsAroundTheRank) {
    // A power set apart for the player, so the check below can tell it from the power in the
    // table's row.
    setStored(DataCenter::G_ARENA, "maxPower", 4321);
    struct Case {
        int stored;
        std::vector<int> expected;  // empty: ten distinct draws in [lo, hi]
        int lo, hi;
        int ownPlace;  // 1-based place of the player, 0: none
    };
    // Up to rank 10 the list is the top ten with the player in it. Rank 11 gives 10 down to 1, and
    // 99 gives 98 down to 89. The larger ranks draw at random from the ranks ahead: 150 from 101
    // to 149, 2000 from 1901 to 1999.
    const Case cases[] = {
        {5, range(1, 10), 0, 0, 5},       {10, range(1, 10), 0, 0, 10}, {11, range(10, 1), 0, 0, 0},
        {99, range(98, 89), 0, 0, 0},     {150, {}, 101, 149, 0},       {2000, {}, 1901, 1999, 0},
        {0, range(1, 10), 0, 0, 1},  // a stored rank of 0 is read as rank 1
    };
    eng::RefPtr<ArenaPanel> panel(open());
    ASSERT_TRUE(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setStored(DataCenter::G_ARENA, "ranking", c.stored);
        // Seeded again for each row, so the draws are the same on every run and do not depend on
        // the rows before.
        eng::rand48().seed48(7);
        errors.clear();
        // The panel was opened once; each call reads the stored rank anew, so it need not be
        // reopened.
        const auto list = panel->flushFormerTenList();
        ASSERT_EQ(list.size(), 10u);
        if (c.expected.empty()) {
            const auto got = ranks(list);
            // Walking backwards in rising order means the list falls from front to back. In a
            // sorted list equal ranks would be neighbours, so the next check finds any duplicate,
            // and the ends of the list are its extremes.
            EXPECT_TRUE(std::is_sorted(got.rbegin(), got.rend()));
            EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end());
            EXPECT_GE(got.back(), c.lo);
            EXPECT_LE(got.front(), c.hi);
        } else {
            EXPECT_EQ(ranks(list), c.expected);
        }
        for (size_t k = 0; k < list.size(); ++k) {
            // Places count from 1 and k from 0; a place of 0 matches no row.
            const bool own = static_cast<int>(k) + 1 == c.ownPlace;
            const ArenaData* row = ResourceManager::instance().getArenaData(list[k].rank);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(list[k].name, own ? lang(185) : row->name.str()) << k;
            EXPECT_EQ(list[k].power, own ? 4321 : row->power) << k;
            EXPECT_EQ(list[k].level, own ? hero().level : row->level) << k;
        }
        // Only the stored rank of 0 may log an error, and it must log one.
        EXPECT_EQ(errors.empty(), c.stored != 0);
    }
}

TEST_F(ArenaPanelTest, ListViewRowsTopTenAndSelection) {
    setStored(DataCenter::G_ARENA, "ranking", 5);
    eng::RefPtr<ArenaPanel> panel(open());
    ASSERT_EQ(panel->getRankRows().size(), 10u);
    for (int k = 0; k < 10; ++k) {
        eng::ui::Widget* row = panel->getRankRows()[static_cast<size_t>(k)];
        EXPECT_EQ(row->getTag(), 50 + k);
        // Rows are laid out upwards from 0 at a pitch of 77: the first is at 693 and the tenth at
        // 0.
        EXPECT_FLOAT_EQ(row->getPositionY(), 77.f * (9 - k));
        EXPECT_EQ(find(row, "ImgBack")->isVisible(), k == 0);
    }
    // At rank 5 the player takes the fifth row, under the player's own label instead of the
    // table's name.
    EXPECT_EQ(textOf(panel->getRankRows()[4], "TxtName"), lang(185));
    EXPECT_EQ(panel->getSelectedRank(), 1);
    EXPECT_EQ(ArenaManager::getInstance().arenaId, 1);
    // The handler learns which row was touched from the sender, so the row widget itself is
    // passed.
    panel->onTouchRankPanel(panel->getRankRows()[3], END);
    EXPECT_EQ(panel->getSelectedRank(), 4);
    EXPECT_EQ(ArenaManager::getInstance().arenaId, 4);
    EXPECT_FALSE(find(panel->getRankRows()[0], "ImgBack")->isVisible());
    EXPECT_TRUE(find(panel->getRankRows()[3], "ImgBack")->isVisible());

    // The top ten show the table's own fifth row.
    panel->onTouchRankListBtn(nullptr, END);
    EXPECT_TRUE(panel->rankList().isOpen());
    ASSERT_EQ(panel->getTopTenRows().size(), 10u);
    EXPECT_EQ(textOf(panel->getTopTenRows()[4], "TxtName"), ResourceManager::instance().getArenaData(5)->name.str());
    panel->backToMain();  // closes the list only
    EXPECT_FALSE(panel->rankList().isOpen());
    EXPECT_EQ(panel->getParent(), scene);
    // The list counts as closed at once, but its group is hidden only after the closing movement,
    // which these frames let finish.
    frames(30);
    EXPECT_FALSE(find(panel->getLayout(), "GrpRankList")->isVisible());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ArenaPanelTest, AWinKeepsTheSmallerRankALossChangesNothing) {
    setStored(DataCenter::G_ARENA, "ranking", 40);
    eng::RefPtr<ArenaPanel> panel(open());
    // Rank 40 meets 39 down to 30, so the tenth row is rank 30.
    ASSERT_EQ(panel->getShownRanks().front(), 39);
    panel->onTouchRankPanel(panel->getRankRows()[9], END);  // rank 30
    ASSERT_EQ(panel->getSelectedRank(), 30);
    event::post(event::ARENA_CHALLENGE_FAILED);
    EXPECT_EQ(stored(DataCenter::G_ARENA, "ranking"), 40);
    event::post(event::ARENA_CHALLENGE_WIN);
    EXPECT_EQ(stored(DataCenter::G_ARENA, "ranking"), 30);
    EXPECT_EQ(panel->getShownRanks().front(), 29);  // new opponents, first selected
    EXPECT_EQ(panel->getSelectedRank(), 29);
    // A later win reported against a worse rank keeps the better one.
    panel->onTouchRankPanel(panel->getRankRows()[0], END);
    // The stored rank is improved behind the panel's back while rank 29 is selected. The win must
    // keep the smaller of 20 and 29.
    setStored(DataCenter::G_ARENA, "ranking", 20);
    event::post(event::ARENA_CHALLENGE_WIN);
    EXPECT_EQ(stored(DataCenter::G_ARENA, "ranking"), 20);
}

TEST_F(ArenaPanelTest, BoughtAttemptsAddFiveAndTheDailyRefillRaisesOnlyToFive) {
    setStored(DataCenter::G_ARENA, "attempts", 3);
    // Stamped with today's time, so opening the panel does not refill and the 3 attempts stay
    // visible to the checks.
    setStored(DataCenter::G_ARENA, "time", static_cast<int>(kRecordsNow));
    eng::RefPtr<ArenaPanel> panel(open());
    EXPECT_EQ(stored(DataCenter::G_ARENA, "attempts"), 3);  // the same day: no refill

    // Too few diamonds: the shortage prompt and nothing bought.
    account().setCash(5);
    panel->onTouchBuyChance(nullptr, END);
    ASSERT_TRUE(panel->getPayDialog());
    EXPECT_EQ(textOf(panel->getPayDialog()->getRoot(), "TxtDiamon"), "20");
    panel->payCheck(nullptr, END);
    EXPECT_EQ(stored(DataCenter::G_ARENA, "attempts"), 3);
    EXPECT_EQ(account().getCash(), 5);

    account().setCash(100);
    panel->onTouchBuyChance(nullptr, END);
    panel->payCheck(nullptr, END);
    // One purchase costs 20 diamonds and adds 5 attempts to the 3 left, even though 8 is above the
    // daily 5.
    EXPECT_EQ(account().getCash(), 80);
    EXPECT_EQ(stored(DataCenter::G_ARENA, "attempts"), 8);
    EXPECT_EQ(textOf(panel->getLayout(), "TxtAttempts"), "8");
    panel->removeFromParent();

    // A full day later the refill is due, but 8 attempts are already more than 5 and must not be
    // cut.
    clock.advanceSeconds(86400);
    eng::RefPtr<ArenaPanel> nextDay(open());
    EXPECT_EQ(stored(DataCenter::G_ARENA, "attempts"), 8);
    nextDay->removeFromParent();
    setStored(DataCenter::G_ARENA, "attempts", 2);
    clock.advanceSeconds(86400);
    eng::RefPtr<ArenaPanel> dayAfter(open());
    // From 2 the refill raises the attempts to 5; it does not add 5 to make 7.
    EXPECT_EQ(stored(DataCenter::G_ARENA, "attempts"), 5);
}

TEST_F(ArenaPanelTest, AChallengePressedTwiceStartsOneBattle) {
    setStored(DataCenter::G_ARENA, "attempts", 5);
    setStored(DataCenter::G_ARENA, "ranking", 40);
    eng::RefPtr<ArenaPanel> panel(open());
    sounds->clearCalls();
    panel->onTouchStartBattle(nullptr, END);
    // No frame runs between the two presses, so the first call itself has to block the second.
    panel->onTouchStartBattle(nullptr, END);
    EXPECT_EQ(played("BtnEnterBattle"), 1);
    EXPECT_EQ(stored(DataCenter::G_ARENA, "attempts"), 4);
    // At rank 40 the first opponent, 39, is selected on opening, and it is the rank to be taken
    // over on a win.
    EXPECT_EQ(ArenaManager::getInstance().replaceRank, 39);
    EXPECT_TRUE(panel->starting());
}

// A challenge the battle cannot start for is refused before anything is taken: the attempt
// stays, the panel's buttons stay alive, and a later challenge starts.
TEST_F(ArenaPanelTest, ARefusedChallengeKeepsTheAttemptAndThePanel) {
    setStored(DataCenter::G_ARENA, "attempts", 5);
    setStored(DataCenter::G_ARENA, "ranking", 40);
    eng::RefPtr<ArenaPanel> panel(open());
    {
        // The arena level cannot be built while this object lives. The block ends its life, so the
        // same panel can start the battle below.
        UnbuildableLevel refused(ARENA_LEVEL);
        ASSERT_NE(refused.level, nullptr);
        clearPrompts();
        panel->onTouchStartBattle(nullptr, END);
        EXPECT_FALSE(panel->starting());
        EXPECT_EQ(stored(DataCenter::G_ARENA, "attempts"), 5);
        // Exactly one prompt is expected, the one for a locked level.
        EXPECT_EQ(prompts(), std::vector<std::string>{lang(GameContext::LANG_LEVEL_LOCKED)});
    }
    panel->onTouchStartBattle(nullptr, END);
    EXPECT_TRUE(panel->starting());
    EXPECT_EQ(stored(DataCenter::G_ARENA, "attempts"), 4);
}

TEST_F(ArenaPanelTest, WithoutAttemptsTheChallengeOffersThePurchase) {
    setStored(DataCenter::G_ARENA, "attempts", 0);
    // Without today's stamp the daily refill could lift the 0 attempts to 5, and the purchase
    // would not be offered.
    setStored(DataCenter::G_ARENA, "time", static_cast<int>(kRecordsNow));
    eng::RefPtr<ArenaPanel> panel(open());
    sounds->clearCalls();
    panel->onTouchStartBattle(nullptr, END);
    EXPECT_EQ(played("BtnEnterBattle"), 0);
    ASSERT_TRUE(panel->getPayDialog());
    EXPECT_EQ(panel->getPayDialog()->getParent(), panel.get());
    panel->onTouchStartBattle(nullptr, END);  // one dialog at a time
    size_t dialogs = 0;
    // Counted among the panel's own children, where the dialog is attached; each one found adds 1.
    for (eng::Node* c : panel->getChildren()) dialogs += dynamic_cast<PayCheckPanel*>(c) != nullptr;
    EXPECT_EQ(dialogs, 1u);
}

}  // namespace
}  // namespace zel::test
