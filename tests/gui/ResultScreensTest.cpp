// The result dispatcher's choice of screen, the arena reward, the victory panel's stars and
// payments, and the card draw's rows, prices and refusals.
#include <gtest/gtest.h>

#include <set>

#include "app/Utils.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/media/Label.h"
#include "engine/ui/ScrollView.h"
#include "gui/ArenaResultPanels.h"
#include "gui/BattleAccountPanel.h"
#include "gui/BattleResultPanel.h"
#include "gui/Button.h"
#include "gui/LoadingLayer.h"
#include "gui/LottoPanel.h"
#include "gui/ResultsFixture.h"
#include "gui/RevivePanel.h"
#include "gui/ShadowLayer.h"
#include "gui/WinPanel.h"
#include "battle/Level.h"
#include "battle/LevelManager.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "info/LevelRecord.h"
#include "items/Item.h"
#include "resource/LevelTables.h"
#include "resource/TuningGlobals.h"

namespace zel::test {
namespace {

// Returns the first direct child of the wanted type, or null when there is none. It does not look
// into grandchildren, so the caller has to pass the node that really holds the panel.
template <class T>
T* childOf(const eng::Node* parent) {
    for (eng::Node* n : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
}

class ResultScreensTest : public ResultsFixture {};

TEST_F(ResultScreensTest, EachOutcomeAndLevelKindGetsItsScreenAndItsAnalyticsLine) {
    using R = BattleResultPanel;
    struct Case { int type; int level; R::Screen screen; const char* line; };
    // Levels 1 and 90 are ordinary, 2501 is an arena level and 50000 the endless one. In the
    // arena, a death and a timeout share the fail screen and differ only in the analytics line.
    const Case cases[] = {
        {R::RESULT_LOSE, 1, R::SCREEN_REVIVE, "missionFailed 1 hero die"},
        {R::RESULT_TIMEOUT, 1, R::SCREEN_TIMEOUT_REVIVE, "missionFailed 1 time out"},
        {R::RESULT_SUCCESS, 1, R::SCREEN_WIN, "missionCompleted 1"},
        {R::RESULT_SUCCESS, 90, R::SCREEN_WIN, "missionCompleted 90"},
        {R::RESULT_LOSE, 2501, R::SCREEN_ARENA_FAIL, "missionFailed 2501 hero die"},
        {R::RESULT_TIMEOUT, 2501, R::SCREEN_ARENA_FAIL, "missionFailed 2501 time out"},
        {R::RESULT_SUCCESS, 2501, R::SCREEN_ARENA_WIN, "missionCompleted 2501"},
        {R::RESULT_LOSE, 50000, R::SCREEN_REVIVE, "missionFailed 50000 hero die"},
        {R::RESULT_ACCOUNT, 50000, R::SCREEN_ACCOUNT, "missionCompleted 50000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        runBattle(c.level);
        // Cleared after the battle has started, so that the comparison below sees just what
        // creating and adding the panel reports.
        analyticsCalls->clear();
        // The choice is checked on its own first, then through the panel that is really built, so
        // a failure shows which of the two is wrong.
        EXPECT_EQ(R::screenFor(c.type, c.level), c.screen);
        R* panel = R::create(c.type);
        ASSERT_NE(panel, nullptr);
        battle->addChild(panel, 5);
        EXPECT_EQ(*analyticsCalls, std::vector<std::string>{c.line});
        switch (c.screen) {
            case R::SCREEN_REVIVE: ASSERT_NE(childOf<RevivePanel>(panel), nullptr); break;
            case R::SCREEN_TIMEOUT_REVIVE:
                ASSERT_NE(childOf<RevivePanel>(panel), nullptr);
                EXPECT_FALSE(childOf<RevivePanel>(panel)->isVisible()) << "shown after the banner";
                // The revive view exists from the start but hidden; 200 frames are enough for the
                // banner to finish and the view to show.
                frames(200);
                EXPECT_TRUE(childOf<RevivePanel>(panel)->isVisible());
                break;
            case R::SCREEN_ARENA_FAIL: EXPECT_NE(childOf<ArenaFailPanel>(panel), nullptr); break;
            // The one screen looked up on the battle: the arena win panel is not a child of the
            // result panel as the other screens are.
            case R::SCREEN_ARENA_WIN: EXPECT_NE(childOf<ArenaWinPanel>(battle), nullptr); break;
            case R::SCREEN_WIN: EXPECT_NE(childOf<WinPanel>(panel), nullptr); break;
            case R::SCREEN_ACCOUNT: EXPECT_NE(childOf<BattleAccountPanel>(panel), nullptr); break;
        }
    }
}

TEST_F(ResultScreensTest, TheArenaRewardClampsTheRanking) {
    // A ranking below 1 pays like rank 1: 0 and -7 both give 2640. From 2000 on, the reward is 0,
    // so 2400 gives the same as 2000, while 1999 still pays 60.
    const std::pair<int, int> cases[] = {{1, 2640}, {2000, 0}, {0, 2640}, {2400, 0}, {-7, 2640}, {1999, 60}};
    for (auto [ranking, gold] : cases) EXPECT_EQ(ArenaWinPanel::rewardFor(ranking), gold) << ranking;
}

TEST_F(ResultScreensTest, ArenaPanelsLeaveForTheMenuOnTheFirstTapOnly) {
    runBattle(2501);
    auto* fail = ArenaFailPanel::create();
    battle->addChild(fail, 100);
    frames(1);
    tap(100, 100);
    // The battle pointer is cleared by the first tap itself; the scene change follows within the
    // next frames. The second tap therefore falls in the gap between the two.
    EXPECT_EQ(GameContext::battleScene, nullptr);
    tap(100, 100);  // the menu is not switched to twice
    frames(2);
    EXPECT_EQ(director().getRunningScene(), GameContext::menuScene_.get());
}

TEST_F(ResultScreensTest, TheEndlessRestartStartsOnce) {
    // A real endless battle, ended in its settlement; BtnStart (300, 50) tapped twice.
    runPlainScene();
    GameContext::switchToBattleScene(50000, false);
    frames(30);
    BattleScene* first = GameContext::battleScene;
    ASSERT_NE(first, nullptr);
    // Enough energy for more than one restart, so a second charge would be visible and not hidden
    // by a refusal.
    account().setEnergy(100);
    auto* panel = BattleAccountPanel::create();
    ASSERT_NE(panel, nullptr);
    first->addChild(panel, 5);
    frames(1);
    tap(300, 50);
    // The cost is taken at the tap. The same figure after the second tap shows that no further
    // restart was paid for.
    EXPECT_EQ(account().energy, 100 - option::levelEnergy);
    tap(300, 50);
    EXPECT_EQ(account().energy, 100 - option::levelEnergy) << "one restart";
    frames(60);
}

TEST_F(ResultScreensTest, AnEndlessRestartLeavesExactlyOneBattlesListeners) {
    // The settlement's BtnStart (300, 50) starts the level again behind the loading view; once
    // the new battle runs, the listeners registered are those of one battle, as before.
    runPlainScene();
    account().setEnergy(100);
    GameContext::switchToBattleScene(50000, false);
    frames(30);
    BattleScene* first = GameContext::battleScene;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(director().getRunningScene(), first);
    // The baseline is taken while a single battle is running, before the settlement panel adds
    // anything of its own.
    const auto oneBattle = director().getEventDispatcher()->listenerCounts();
    account().setEnergy(100);
    auto* panel = BattleAccountPanel::create();
    ASSERT_NE(panel, nullptr);
    first->addChild(panel, 5);
    frames(1);
    tap(300, 50);
    // Held by the test because the view is used again after many frames. The check that follows
    // also proves that the restart went through the loading view.
    eng::RefPtr<LoadingLayer> view(GameContext::loadingView_);
    ASSERT_TRUE(view);
    frames(8);
    // Reports the loading as done by hand. The frames after it let the view take this in before
    // the tap that continues.
    GameContext::enterLoadingView(GameContext::LOADING_LOADED, 2, 1);
    frames(30);
    view->continueTap();
    view.reset();  // the test's hold on the closed loading view goes
    frames(60);
    ASSERT_NE(GameContext::battleScene, first);
    ASSERT_EQ(director().getRunningScene(), GameContext::battleScene);
    // A listener left behind by the first battle would make these counts higher than the baseline,
    // and one not registered by the second would make them lower.
    EXPECT_EQ(director().getEventDispatcher()->listenerCounts(), oneBattle);
}

TEST_F(ResultScreensTest, AnEndlessRunBeyondTheBestIsStoredAndMarkedNewAndAnEqualOneIsNot) {
    // Score and wave are judged separately, against a best of 100 points and wave 5. With 100
    // points and wave 6, the score only equals the best and is not new, but the wave is.
    struct Case { int score, wave; bool newScore, newWave; } cases[] = {
        {101, 6, true, true}, {100, 5, false, false}, {99, 4, false, false}, {100, 6, false, true}, {101, 5, true, false}};
    runPlainScene();
    GameContext::switchToBattleScene(50000, false);
    frames(30);
    BattleScene* battle = GameContext::battleScene;
    ASSERT_NE(battle, nullptr);
    // The score and the wave are members of the endless level, so the running level has to be of
    // that type for the cases to be set up.
    auto* level = dynamic_cast<EndlessDungeonLevel*>(LevelManager::instance().getLevel());
    ASSERT_NE(level, nullptr);
    for (const Case c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " " + std::to_string(c.wave));
        DataCenter& dc = DataCenter::instance();
        // Written again for each case, because creating the panel replaces the stored best when
        // the run beats it. Without this, the second case would be compared with the 101 points of
        // the first.
        dc.setGlobalBase("HighScore", eng::Value(100));  // the best run before: 100 points, wave 5
        dc.setGlobalBase("HighWaveNum", eng::Value(5));
        level->score = c.score;
        level->waveNum = c.wave;
        auto* panel = BattleAccountPanel::create();
        ASSERT_NE(panel, nullptr);
        battle->addChild(panel, 5);
        const auto& base = *dc.getCacheDoc(DataCenter::G_BASE);
        // Read right after create and without a frame in between: the best values are stored while
        // the panel is being built.
        EXPECT_EQ(base["HighScore"].GetInt(), c.newScore ? c.score : 100);
        EXPECT_EQ(base["HighWaveNum"].GetInt(), c.newWave ? c.wave : 5);
        // The image numbers run against the order of the fields: ImgNew2 marks the score and
        // ImgNew1 the wave.
        EXPECT_EQ(eng::ui::findWidget(panel->getRoot(), "ImgNew2")->isVisible(), c.newScore);
        EXPECT_EQ(eng::ui::findWidget(panel->getRoot(), "ImgNew1")->isVisible(), c.newWave);
        panel->removeFromParent();
    }
}

TEST_F(ResultScreensTest, StarsFollowTheTwoConditionsAndExperienceTheGrade) {
    // A win is worth one star, and either condition adds one, so the range is 1 to 3.
    EXPECT_EQ(WinPanel::starsFor(false, false), 1);
    EXPECT_EQ(WinPanel::starsFor(true, false), 2);
    EXPECT_EQ(WinPanel::starsFor(false, true), 2);
    EXPECT_EQ(WinPanel::starsFor(true, true), 3);
    const std::pair<int, float> grades[] = {{0, 1.f}, {1, 0.75f}, {2, 0.5f}};
    for (auto [grade, factor] : grades) EXPECT_FLOAT_EQ(WinPanel::expFactor(grade), factor) << grade;

    struct Case { float elapsed; int stars; };  // level 1: finishTime 93, hero HP unknown: end HP 100%
    // 60 s is within the finish time of 93 and gets the full three stars. 120 s is over it and
    // loses that one star, while the end HP of 100% keeps the other.
    for (const Case c : {Case{60, 3}, Case{120, 2}}) {
        runBattle(1);
        results->battleStats.elapsedTime = c.elapsed;
        results->battleStats.endHpPercent = 100;
        WinPanel* win = WinPanel::create();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->stars, c.stars) << c.elapsed;
    }
}

TEST_F(ResultScreensTest, TheGainedItemsRowHasRoomForEachMaterialPickedUp) {
    struct Case { int stones; int potions; float width; };  // five drops, 70 points a slot
    // A material takes one slot however many were picked up. Three stones and two potions add two
    // slots: (5 + 2) * 70 = 490. Two potions alone add one: (5 + 1) * 70 = 420.
    for (const Case c : {Case{0, 2, 420}, Case{3, 0, 420}, Case{3, 2, 490}, Case{0, 0, 350}}) {
        runBattle(1);
        // The loot and the counts go into the battle's stats before the panel is created, so it is
        // built from them.
        results->battleStats.lootItemIds = {10210, 10210, 10210, 10210, 10210};
        results->battleStats.item21002Picked = c.stones;
        results->battleStats.potionsPicked = c.potions;
        WinPanel* win = WinPanel::create();
        ASSERT_NE(win, nullptr);
        // Called directly, so the row is filled without waiting for the panel's animation.
        win->addEqu();
        auto* list = dynamic_cast<eng::ui::ScrollView*>(eng::ui::findWidget(win->getRoot(), "RGrpList"));
        ASSERT_NE(list, nullptr);
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, c.width) << c.stones << " " << c.potions;
    }
}

TEST_F(ResultScreensTest, AWinRunsThroughTheVictoryPanelAndOneFreeCardBackToTheMenu) {
    // Design positions (scripts/gen_layouts_results.py): the first free card (100, 327), BtnExit (720, 40).
    runBattle(1);
    // The starting gold; the sum at the end is checked against it, the victory gold and the card's
    // reward.
    const int gold0 = account().getMoney();
    auto* overlay = ShadowLayer::create(ShadowLayer::SHADOW_SUCCESS);
    battle->addChild(overlay, 5);
    frames(60);  // the fade, then the result panel and the victory panel
    ASSERT_NE(overlay->getResultPanel(), nullptr);
    WinPanel* win = childOf<WinPanel>(overlay->getResultPanel());
    ASSERT_NE(win, nullptr);
    // Copied while the panel is certainly there. The hand-over to the card draw follows, and the
    // amount is needed after it.
    const int paid = win->goldPaid;
    EXPECT_EQ(*analyticsCalls, std::vector<std::string>{"missionCompleted 1"});
    frames(90);  // the stars
    // Taps count only once the stars are done. Asserting it here keeps an early tap from looking
    // like a broken hand-over.
    ASSERT_TRUE(win->tapEnabled);
    tap(400, 240);
    tap(400, 240);  // one hand-over only
    frames(40);
    // Gathers the card draws instead of stopping at the first, because two taps must still give
    // exactly one.
    std::vector<LottoPanel*> lottos;
    for (eng::Node* n : battle->getChildren())
        if (auto* l = dynamic_cast<LottoPanel*>(n)) lottos.push_back(l);
    ASSERT_EQ(lottos.size(), 1u);
    LottoPanel* lotto = lottos.front();
    tap(400, 240);  // the first tap only shuffles
    EXPECT_FALSE(lotto->isFlipped(true, 0));
    frames(150);
    tap(100, 327);
    EXPECT_TRUE(lotto->isFlipped(true, 0));
    int credited = 0;
    // Rewards with ids from 99994 to 99999 go to the gold balance; other items do not change it.
    // So the expected gold depends on what the card drew, and this sum covers both outcomes.
    for (const Items& it : lotto->rewards(true))
        if (it.taken && it.reward.itemId >= 99994 && it.reward.itemId <= 99999) credited += it.reward.count;
    // The first free flip has no price, so nothing is subtracted here.
    EXPECT_EQ(account().getMoney(), gold0 + paid + credited);
    frames(70);
    ASSERT_TRUE(lotto->getExitButton()->isVisible());
    // Two taps on the exit; the game must still end up in the menu, with no second exit getting in
    // the way.
    tap(720, 40);
    tap(720, 40);
    frames(2);
    EXPECT_EQ(director().getRunningScene(), GameContext::menuScene_.get());
}

// What a kill of the game would leave: the stored text of a document.
int storedInt(const char* key, const char* member) {
    rapidjson::Document doc;
    if (!eng::json::parse(DataCenter::instance().getDB(key), doc) || !doc.IsObject()) return -99999;
    return eng::json::getInt(doc, member, -99999);
}
// True when the stored text has a record with this id. Unreadable text or an absent list counts as
// no record, which is what the test expects before the win.
bool storedRecord(int levelId) {
    rapidjson::Document doc;
    if (!eng::json::parse(DataCenter::instance().getDB(DataCenter::G_LEVELRECORD), doc)) return false;
    const auto* records = eng::json::arrayMember(doc, "records");
    if (!records) return false;
    for (const auto& r : records->GetArray())
        if (r.IsObject() && eng::json::getInt(r, "id", -1) == levelId) return true;
    return false;
}

// The win is written when it is accounted: from the victory panel on, a kill keeps the level's
// progress, record and gold; each card adds only its own reward, kept at once; the exit pays
// nothing twice.
TEST_F(ResultScreensTest, AWinIsKeptFromTheVictoryPanelOnAndPaidOnce) {
    runBattle(1);
    // The level must start out uncleared, in memory and in the store; otherwise the checks after
    // the win would pass without anything having been written.
    ASSERT_EQ(account().levelProgress, 0);
    ASSERT_FALSE(storedRecord(1));
    const int gold0 = account().getMoney();
    GameContext::charInfo->updateLevelRecord(1, 0, 12, 50.f);  // the battle's completion
    auto* overlay = ShadowLayer::create(ShadowLayer::SHADOW_SUCCESS);
    battle->addChild(overlay, 5);
    frames(60);
    ASSERT_NE(overlay->getResultPanel(), nullptr);
    WinPanel* win = childOf<WinPanel>(overlay->getResultPanel());
    ASSERT_NE(win, nullptr);
    // With no gold paid, the stored amount would equal the starting one and the check below would
    // prove nothing.
    ASSERT_GT(win->goldPaid, 0);
    // Checked before the first tap on the panel, so the progress, the gold and the record have
    // been stored by the time it appears.
    EXPECT_EQ(storedInt(DataCenter::G_BASE, "levelProgress"), 1);
    EXPECT_EQ(storedInt(DataCenter::G_BASE, "money"), gold0 + win->goldPaid);
    EXPECT_TRUE(storedRecord(1));

    frames(90);
    tap(400, 240);
    frames(40);
    LottoPanel* lotto = childOf<LottoPanel>(battle);
    ASSERT_NE(lotto, nullptr);
    tap(400, 240);
    frames(150);
    tap(100, 327);
    ASSERT_TRUE(lotto->isFlipped(true, 0));
    const int afterCard = account().getMoney();
    // The amount in memory and the stored one agree straight after the flip, without waiting for
    // the exit.
    EXPECT_EQ(storedInt(DataCenter::G_BASE, "money"), afterCard);
    frames(70);
    tap(720, 40);
    frames(2);
    EXPECT_EQ(account().getMoney(), afterCard) << "the exit pays nothing more";
    EXPECT_EQ(storedInt(DataCenter::G_BASE, "money"), afterCard);
}

class WinPanelTest : public ResultsFixture {
protected:
    static constexpr int FIRST_CLEAR_LOTTO = 7101;  // 21002 x3 and 20001 x2, both always drawn
    void SetUp() override {
        // The base set-up runs first, as the level data changed below has to be loaded by then.
        ResultsFixture::SetUp();
        // Level 1's last scene grants first-clear rewards in this fixture.
        scene = const_cast<SceneData*>(ResourceManager::instance().getLevelData(1)->scenes.rbegin()->second.get());
        // Changes the shared level table, not a copy, so battles of level 1 started by these tests
        // see the first-clear table.
        scene->lottoId = FIRST_CLEAR_LOTTO;
    }
    // A won battle of level 1: the level record the battle flow stores, then the panel.
    WinPanel* win(bool doubleMoney = false) {
        // The order matters: the battle comes first, then the record of the finished level, and
        // last the panel, which is created over both.
        runBattle(1);
        LevelRecord record;
        record.id = 1;
        record.grade = 0;
        record.time = 50;
        dc().setCharLevelRecord(record);
        GameContext::isDoubleMoney = doubleMoney;  // set by the battle's double-gold offer
        WinPanel* panel = WinPanel::create();
        // Reset as soon as the panel is created, which is when the flag has its effect. It is
        // global, so leaving it set would double the gold of a later win.
        GameContext::isDoubleMoney = false;
        // A failed create is handed back as null for the caller to assert on; it is just not added
        // to the battle.
        if (panel) battle->addChild(panel);
        return panel;
    }
    // Adds up the matching stacks, so an item spread over several slots is counted in full. An
    // item not in the bag gives 0.
    int bagCount(int id) const {
        int n = 0;
        for (const auto& [item, num] : bagView()) n += item == id ? num : 0;
        return n;
    }
    SceneData* scene = nullptr;
};

TEST_F(WinPanelTest, FirstClearRewardsArePaidOncePerLevelAndGoldOncePerBattle) {
    const int gold0 = account().getMoney();
    const int stones0 = bagCount(21002), potions0 = bagCount(20001);
    WinPanel* first = win();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->firstClearRewards.size(), 2u);
    EXPECT_EQ(bagCount(21002), stones0 + 3);
    EXPECT_EQ(bagCount(20001), potions0 + 2);
    // One entry for each reward, whatever its count: three of 21002 and two of 20001 make two
    // entries, not five.
    EXPECT_EQ(results->battleStats.lootItemIds, (std::vector<int>{21002, 20001}));
    EXPECT_EQ(account().getMoney(), gold0 + scene->gold);

    // Built without starting another battle, so the record of what has been paid belongs to the
    // battle and not to the panel.
    WinPanel* again = WinPanel::create();  // a second panel of the same battle
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(account().getMoney(), gold0 + scene->gold) << "the battle's gold is paid once";

    WinPanel* second = win();  // the second clear of the level
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->firstClearRewards.empty());
    EXPECT_EQ(bagCount(21002), stones0 + 3);
    // Two battles and three panels, yet twice the scene's gold: the panel in the middle added
    // none. The stones stay at three more than at the start.
    EXPECT_EQ(account().getMoney(), gold0 + 2 * scene->gold);
}

TEST_F(WinPanelTest, TheDoubleMoneyFlagDoublesTheVictoryGold) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        // Read again for each pass, because the first one has already paid. The first-clear items
        // of that pass are no gold, so they do not disturb the sum.
        const int gold0 = account().getMoney();
        WinPanel* panel = win(doubled);
        ASSERT_NE(panel, nullptr);
        const int gold = scene->gold * (doubled ? 2 : 1);
        EXPECT_EQ(panel->goldPaid, gold);
        EXPECT_EQ(account().getMoney(), gold0 + gold);
    }
}

TEST_F(WinPanelTest, AFullBagListsOnlyTheRewardsReceivedAndSaysSo) {
    std::vector<ItemCfg> full;
    for (int i = 0; i < 4; ++i) full.push_back({10210, 1});
    // Four slots holding four items leave no free slot, and neither reward has a stack to join.
    setBag(4, full);
    clearPrompts();
    WinPanel* panel = win();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->firstClearRewards.empty());
    EXPECT_TRUE(results->battleStats.lootItemIds.empty()) << "nothing is listed that was not received";
    // Two rewards are refused, but the player sees a single prompt.
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(313)});
}

class CardDrawTest : public ResultsFixture {
protected:
    // The panel of level 1 (free row 6001, diamond row 6101), past the first tap and the shuffle.
    LottoPanel* openShuffled() {
        runBattle(1);
        LottoPanel* panel = LottoPanel::create();
        battle->addChild(panel, 20);
        frames(1);
        // The first tap starts the shuffle and flips nothing. The 150 frames after it let the
        // shuffle end, so that the tests can flip at once.
        tap(400, 470);
        frames(150);
        return panel;
    }
    // Finds the reward a flip has taken by comparing with a snapshot from before it. The tests do
    // not rely on card k giving reward k. -1 means that nothing new was taken.
    static int takenAt(const LottoPanel& p, bool isFree, const std::array<bool, 5>& before) {
        for (int i = 0; i < 5; ++i)
            if (p.rewards(isFree)[i].taken && !before[i]) return i;
        return -1;
    }
    // Returns a copy of the flags, so later flips do not change the snapshot.
    static std::array<bool, 5> takenNow(const LottoPanel& p, bool isFree) {
        std::array<bool, 5> t{};
        for (int i = 0; i < 5; ++i) t[i] = p.rewards(isFree)[i].taken;
        return t;
    }
};

TEST_F(CardDrawTest, CardNamesSpaceTheirCountFromTheName) {
    struct Case { Reward reward; std::string suffix; };
    const Case cases[] = {
        {{99999, 310, 1}, " x310"},  // gold: "Gold Coins x310", not "Gold Coinsx310"
        {{21002, 20, 1}, " x20"},
        {{20001, 1, 1}, ""},  // a single item: its name alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.itemId);
        const std::string name = Item::getName(c.reward.itemId);
        // An empty name would make the next check pass on the suffix alone.
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(LottoPanel::rewardText(c.reward), name + c.suffix);
    }
    runBattle(1);
    LottoPanel* panel = LottoPanel::create();
    battle->addChild(panel, 20);
    int labelled = 0;
    for (bool isFree : {true, false})
        for (const Items& it : panel->rewards(isFree)) {
            // Rewards without a label are skipped, which is why the number of labelled ones is
            // checked after the loop: with none at all, the loop would have tested nothing.
            if (!it.label) continue;
            ++labelled;
            EXPECT_EQ(it.label->getString(), LottoPanel::rewardText(it.reward));
        }
    EXPECT_GT(labelled, 0);
}

TEST_F(CardDrawTest, RowsDrawTheirPreviewWithoutEndlessRedrawsOrEmptyResults) {
    struct Case { int table; bool exists; int distinct; int empty; bool allDifferent; };
    const Case cases[] = {
        {0, false, 0, 5, false},     // no table: five empty cards
        {6201, true, -1, 0, false},  // 3 entries: five separate draws among the three
        {6202, true, 5, 0, true},    // 5 distinct rewards
        {6203, true, 5, 0, true},    // 10 distinct rewards
        {6204, true, 3, 2, true},    // 5 pairs, 3 of them drawable: the rest show empty
    };
    for (const Case& c : cases) {
        // The table number names the failing case in the output.
        SCOPED_TRACE(c.table);
        std::array<Items, 5> row;
        EXPECT_EQ(LottoPanel::drawRow(c.table, row), c.exists);
        std::set<std::pair<int, int>> pairs;
        int empty = 0;
        for (const Items& it : row) {
            // An item id of 0 marks an empty card; it is counted and kept out of the set of pairs.
            if (it.reward.itemId == 0) {
                ++empty;
                continue;
            }
            // Two cards are the same only if both the item and the count agree, so one item in two
            // amounts counts as two rewards.
            pairs.emplace(it.reward.itemId, it.reward.count);
        }
        // For table 6204, three drawn pairs and two empty cards make up the five places.
        EXPECT_EQ(empty, c.empty);
        // -1 leaves the number open: separate draws from three entries may repeat, so table 6201
        // can give one, two or three different rewards. For it, only the items themselves are
        // checked.
        if (c.distinct >= 0) EXPECT_EQ(static_cast<int>(pairs.size()), c.distinct);
        if (c.table == 6201)
            for (const auto& p : pairs) EXPECT_TRUE(p.first == 21002 || p.first == 20001 || p.first == 99999);
    }
}

TEST_F(CardDrawTest, FreeFlipsCost0Then100Then500AndAFourthDoesNothing) {
    LottoPanel* panel = openShuffled();
    ASSERT_FALSE(panel->isShuffling());
    // Covers the whole row of prices, 0 + 100 + 500 = 600, so no flip is refused for lack of gold.
    account().setMoney(1000);
    const int prices[] = {0, 100, 500};
    for (int k = 0; k < 3; ++k) {
        const int before = account().getMoney();
        const auto taken = takenNow(*panel, true);
        ASSERT_TRUE(panel->flipCard(k, true)) << k;
        const int won = takenAt(*panel, true, taken);
        ASSERT_GE(won, 0);
        const Reward r = panel->rewards(true)[won].reward;
        // A gold reward goes straight back to the balance that pays the price. A flip at 100 from
        // 1000 leaves 900 with an item, or 1210 if the card gives 310 gold.
        const int credited = r.itemId >= 99994 && r.itemId <= 99999 ? r.count : 0;
        EXPECT_EQ(account().getMoney(), before - prices[k] + credited) << "flip " << k + 1;
    }
    // Three flips use up the row, so the fourth is refused although a card is still closed.
    EXPECT_FALSE(panel->flipCard(3, true));
    EXPECT_EQ(panel->flipsLeft(true), 0);
}

TEST_F(CardDrawTest, AFlipWithoutTheMoneyIsRefusedAndChangesNothing) {
    LottoPanel* panel = openShuffled();
    // 15 pays for the first flip at 10 and leaves 5, too little for the second at 20.
    account().setCash(15);
    ASSERT_TRUE(panel->flipCard(0, false));  // 10 diamonds
    clearPrompts();
    EXPECT_FALSE(panel->flipCard(1, false));  // 20 diamonds
    EXPECT_EQ(account().getCash(), 5);
    // A row starts with three flips. The refused one does not count, so two are left after the one
    // that was paid.
    EXPECT_EQ(panel->flipsLeft(false), 2);
    EXPECT_FALSE(panel->isFlipped(false, 1));
    EXPECT_EQ(prompts().size(), 1u);

    // The free row has its own flips and prices: its first flip still costs nothing after one in
    // the diamond row.
    ASSERT_TRUE(panel->flipCard(0, true));  // free
    // Set after the free flip, whose reward may itself have been gold, so that the balance is
    // surely below the price of 100.
    account().setMoney(50);
    EXPECT_FALSE(panel->flipCard(1, true));  // 100 gold
    EXPECT_EQ(account().getMoney(), 50);
    EXPECT_EQ(panel->flipsLeft(true), 2);
}

TEST_F(CardDrawTest, AFlipWhoseItemDoesNotFitChargesNothingAndTheExitStillShows) {
    std::vector<ItemCfg> full;
    for (int i = 0; i < 4; ++i) full.push_back({10210, 1});
    // The bag is filled before the battle and the panel exist, so no slot is free when the first
    // card is turned.
    setBag(4, full);
    LottoPanel* panel = openShuffled();
    account().setMoney(1000);
    // Flip until a bag item is drawn (gold rewards still fit): every refusal charges nothing.
    for (int k = 0; k < 3 && panel->flipsLeft(true) > 0; ++k) {
        const int before = account().getMoney();
        const int left = panel->flipsLeft(true);
        clearPrompts();
        // The draw is random, so a flip may succeed with gold. Only refusals are checked, and each
        // must leave the gold and the flips as they were.
        if (!panel->flipCard(k, true)) {
            EXPECT_EQ(account().getMoney(), before);
            EXPECT_EQ(panel->flipsLeft(true), left);
            EXPECT_EQ(prompts(), std::vector<std::string>{lang(313)});
        }
    }
    // A touch end on a free card opens the way out even when its flip is refused.
    eng::ui::Widget* card = panel->card(true, 4);
    ASSERT_NE(card, nullptr);
    // The card's position is relative to its parent, while a tap needs a point in the scene.
    const eng::Vec2 at = card->getParent()->convertToWorldSpace(card->getPosition());
    tap(at.x, at.y);
    frames(70);
    EXPECT_TRUE(panel->getExitButton()->isVisible());
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

class ResultCountTest : public ResultsFixture {};

TEST_F(ResultCountTest, TheCountUpRollsEachValueToItsTargetThenClosesOnce) {
    runBattle(1);
    // These four values are the targets of the counters: 30 s, 50%, a combo of 9 and 4 kills.
    results->battleStats.elapsedTime = 30.f;
    results->battleStats.endHpPercent = 50;
    results->battleStats.maxCombo = 9;
    results->battleStats.kills = 4;
    int exits = 0;
    // The callback writes to a local variable. That variable is declared before the reference to
    // the panel, so it outlives the panel at the end of the test.
    eng::RefPtr<BattleResultPanel> panel(BattleResultPanel::create(BattleResultPanel::RESULT_LOSE, [&] { ++exits; }));
    ASSERT_TRUE(panel);
    battle->addChild(panel.get(), 5);
    // The updates are called by hand, so the number of steps is exact and does not depend on
    // frames being run.
    panel->update(1.f / 60.f);
    EXPECT_EQ(panel->counters[BattleResultPanel::COUNT_TIME].shown, 0) << "nothing counts before it starts";
    panel->startNumberCount();
    ASSERT_TRUE(panel->countingUp);
    panel->update(1.f / 60.f);
    using C = BattleResultPanel;
    // The step of each counter per update. With 6 a time, 30 s takes five updates; the second
    // count reaches 4 after four. The close comes with the fifth, when the percentage stands at 5
    // * 2 = 10.
    const int steps[] = {6, 2, 3, 1};
    for (int k = 0; k < C::COUNT_KINDS; ++k) EXPECT_EQ(panel->counters[k].shown, steps[k]) << k;
    EXPECT_EQ(panel->counters[C::COUNT_TIME].label->getString(), makeTimeStr(6));
    EXPECT_EQ(panel->counters[C::COUNT_PERCENT].label->getString(), "2%");
    // Three more updates make four in all: the time stands at 24 s, so the callback must not have
    // run yet.
    for (int i = 0; i < 3; ++i) panel->update(1.f / 60.f);
    EXPECT_EQ(exits, 0);
    panel->update(1.f / 60.f);  // the time reaches 30 s; the second count was there already
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(panel->counters[C::COUNT_SECOND].shown, 4);
    EXPECT_EQ(panel->counters[C::COUNT_FIRST].shown, 9) << "clamped to its target";
    EXPECT_FALSE(panel->countingUp);
    // Half a second of further updates: the callback stays at one call and the percentage no
    // longer moves.
    for (int i = 0; i < 30; ++i) panel->update(1.f / 60.f);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(panel->counters[C::COUNT_PERCENT].shown, 10) << "it stopped with the close";
    frames(2);
    EXPECT_EQ(director().getRunningScene(), GameContext::menuScene_.get()) << "starting the count returns to the menu";
}

TEST_F(ResultCountTest, TheOnlyDrawSlidesItsCardAndOffersTheWayBackOnce) {
    runBattle(1);
    int exits = 0;
    eng::RefPtr<BattleResultPanel> panel(BattleResultPanel::create(BattleResultPanel::RESULT_LOSE, [&] { ++exits; }));
    battle->addChild(panel.get(), 5);
    // The distance depends on the argument and does not grow evenly: 0 lies halfway between the
    // values for 1 and 2.
    EXPECT_FLOAT_EQ(BattleResultPanel::drawSlideX(2), -330.f);
    EXPECT_FLOAT_EQ(BattleResultPanel::drawSlideX(1), -260.f);
    EXPECT_FLOAT_EQ(BattleResultPanel::drawSlideX(0), -295.f);
    // Uses up the single draw. The label and the menu button are created within the call, so they
    // can be checked before a frame has run.
    panel->enterLotto(nullptr);
    EXPECT_EQ(panel->drawsLeft, 0);
    ASSERT_NE(panel->drawLabel, nullptr);
    EXPECT_EQ(panel->drawLabel->getString(), ResourceManager::instance().getLangData(103));
    // The label starts at four times its size and has shrunk to 1 by the check half a second
    // later.
    EXPECT_FLOAT_EQ(panel->drawLabel->getScale(), 4.f);
    ASSERT_NE(panel->menuButton, nullptr);
    frames(30);
    // The card ends at the value drawSlideX gives for 0, in line with no draws being left.
    EXPECT_FLOAT_EQ(panel->drawNode->getPositionX(), -295.f);
    EXPECT_FLOAT_EQ(panel->drawLabel->getScale(), 1.f);
    eng::Node* button = panel->menuButton;
    panel->enterLotto(nullptr);  // no draw left: nothing more
    // The same pointer shows that the refused second draw did not replace the button, and the
    // count below that it did not add one.
    EXPECT_EQ(panel->menuButton, button);
    int buttons = 0;
    for (eng::Node* c : panel->getChildren()) buttons += dynamic_cast<Button*>(c) != nullptr;
    EXPECT_EQ(buttons, 1);
    panel->reviveHandler();
    EXPECT_EQ(exits, 1);
    const eng::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    tap(at.x, at.y);
    // A wait of 2 s is 120 frames. After 100 the battle is still there; 40 more pass the mark and
    // the menu runs.
    frames(100);
    EXPECT_EQ(GameContext::battleScene, battle) << "the menu waits its 2 s";
    frames(40);
    EXPECT_EQ(director().getRunningScene(), GameContext::menuScene_.get());
}

TEST_F(WinPanelTest, TheSpareButtonsShowRestartAndHandOverEachOnce) {
    WinPanel* panel = win();
    ASSERT_NE(panel, nullptr);
    // The hand-over takes the panel out of the battle, and its handlers are called again after
    // that.
    eng::RefPtr<WinPanel> held(panel);
    auto* restart = eng::Node::create();
    auto* next = eng::Node::create();
    restart->setVisible(false);
    next->setVisible(false);
    // Plain hidden nodes take the place of the two buttons; showBtn has only to make them visible.
    panel->restartBtn = restart;
    panel->continueBtn = next;
    panel->showBtn();
    EXPECT_TRUE(restart->isVisible());
    EXPECT_TRUE(next->isVisible());

    panel->continueBtnHandle(nullptr, 0);  // only the end of a touch acts
    EXPECT_EQ(panel->getParent(), battle);
    panel->continueBtnHandle(nullptr, END);
    // The second call comes when the panel is already detached. It must neither fail nor add
    // another card draw.
    panel->continueBtnHandle(nullptr, END);
    EXPECT_EQ(panel->getParent(), nullptr);
    std::vector<LottoPanel*> lottos;
    for (eng::Node* n : battle->getChildren())
        if (auto* l = dynamic_cast<LottoPanel*>(n)) lottos.push_back(l);
    ASSERT_EQ(lottos.size(), 1u) << "one card draw";
    EXPECT_EQ(lottos.front()->getLocalZOrder(), 1000);
    // The panel has two ways to the card draw, the button and the tap. Both have to share the same
    // once-only rule, so the count is taken again after 40 frames.
    panel->showLotto();  // the tap hand-over after it gives no second draw
    frames(40);
    int after = 0;
    for (eng::Node* n : battle->getChildren()) after += dynamic_cast<LottoPanel*>(n) != nullptr;
    EXPECT_EQ(after, 1);

    account().setEnergy(100);
    panel->restartBtnHandle(nullptr, END);
    // The restart has its own once-only rule: it still works after the hand-over, and the second
    // call costs no more energy.
    panel->restartBtnHandle(nullptr, END);
    EXPECT_EQ(account().energy, 100 - option::levelEnergy) << "one restart";
    frames(60);
}

TEST_F(CardDrawTest, BackGivesTheVictoryPanelItsButtonsAndContinuePlaysTheLevelAgainOnce) {
    runBattle(1);
    eng::RefPtr<WinPanel> win(WinPanel::create());
    ASSERT_TRUE(win);
    battle->addChild(win.get());
    auto* restart = eng::Node::create();
    restart->setVisible(false);
    win->restartBtn = restart;
    // This card draw is a child of the victory panel, so going back means showing that panel's
    // buttons. The one further down sits directly on the battle.
    eng::RefPtr<LottoPanel> inWin(LottoPanel::create());
    win->addChild(inWin.get());
    inWin->backHandle(nullptr, END);
    // The handler reaches into its parent, shows the hidden restart button and then takes the card
    // draw away.
    EXPECT_TRUE(restart->isVisible());
    EXPECT_EQ(inWin->getParent(), nullptr);

    eng::RefPtr<LottoPanel> alone(LottoPanel::create());
    battle->addChild(alone.get(), 20);
    // A phase other than the end of a touch does nothing, so the panel keeps its parent.
    alone->backHandle(nullptr, 0);
    EXPECT_EQ(alone->getParent(), battle);
    account().setEnergy(100);
    alone->continueHandle(nullptr, END);
    // The first call has already removed the panel and paid for the new battle. The reference held
    // above makes the second call possible, and the energy shows that it had no effect.
    alone->continueHandle(nullptr, END);
    EXPECT_EQ(account().energy, 100 - option::levelEnergy) << "one new battle";
    EXPECT_EQ(alone->getParent(), nullptr);
    frames(60);
}

}  // namespace
}  // namespace zel::test
