// The Zava'r Irar road: stages and chests by progress and "isGetBox", stage 2 on a fresh save,
// a stage starting level 80000 + s, no arrow at progress 24, one arrow after a reset, the daily
// free reset and the bought reset refused without 100 diamonds, the map's drag limits.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "engine/scene/Event.h"
#include "gui/BattlePrePanel.h"
#include "gui/panels/KingRoadPanel.h"
#include "gui/panels/ModesFixture.h"
#include "progress/LottoManager.h"
#include "resource/LevelTables.h"

namespace zel::test {
namespace {

// Drives a KingRoadPanel through its handlers with no simulated taps, then reads back widgets,
// account, bag and save. Each test sets the progress and the chest flag first, opens a panel on
// the fixture's scene and calls missionHandler, chestHandler or resetTimeHandler with a phase.
// Results show up as visible images, as toasts in prompts(), or as a BattlePrePanel added under
// the panel. The tests hold the panel in a RefPtr, so it outlives removeFromParent and can still
// be queried.
class KingRoadPanelTest : public ModesFixture {
protected:
    void SetUp() override {
        ModesFixture::SetUp();
        auto& rm = ResourceManager::instance();
        rm.loadLevelDescData();
        rm.loadLottoData();
        rm.loadBuffData();
        // With every draw fixed at 0 a chest's reward is the same on each run; the +300 of item
        // 21002 expected from chest 2 depends on it.
        LottoManager::setRandomSource([] { return 0L; });
    }
    void TearDown() override {
        // The source is static and would otherwise carry over into tests that run later in the
        // same process.
        LottoManager::setRandomSource(nullptr);
        ModesFixture::TearDown();
    }
    KingRoadPanel* open(int progress, bool getBox) {
        // Progress and flag are written before create, so the panel is built from them; the stored
        // reset count is left as it was.
        account().setKRProgresss(progress);
        setStoredBool(DataCenter::G_KINGROAD, "isGetBox", getBox);
        KingRoadPanel* p = KingRoadPanel::create();
        if (p) scene->addChild(p);
        return p;
    }
    // Skips the "Img" prefix, so a visible ImgPassed gives "Passed". Two images visible at once
    // run together as "NormalPassed" and none gives an empty string, so a comparison with one name
    // also proves that the others are hidden.
    static std::string state(eng::Node* w) {
        std::string out;
        for (const char* name : {"ImgNormal", "ImgPassed", "ImgOpened"})
            if (eng::Node* n = eng::ui::findWidget(w, name); n && n->isVisible()) out += name + 3;
        return out;
    }
    static BattlePrePanel* prePanel(KingRoadPanel& p) {
        for (eng::Node* c : p.getChildren())
            if (auto* pre = dynamic_cast<BattlePrePanel*>(c)) return pre;
        return nullptr;
    }
    // The marker sprites on the road's pages.
    static size_t arrows(KingRoadPanel& p) {
        size_t n = 0;
        for (eng::Node* page : p.getMap()->getChildren())
            for (eng::Node* c : page->getChildren()) n += dynamic_cast<eng::Sprite*>(c) != nullptr;
        return n;
    }
};

TEST_F(KingRoadPanelTest, StagesAndChestsFollowTheProgress) {
    struct Case {
        int progress;
        bool getBox;
        const char* chests;  // chests 1 to 3
        int stageToTry;
        bool opens;
    };
    // The flag speaks only for the latest chest reached: at progress 4 it decides whether chest 2
    // is Passed or Opened, while chest 1 is Opened either way. An untaken chest blocks the next
    // stage at progress 2 and 4, but not at 3.
    const Case cases[] = {
        {0, false, "Normal Normal Normal", 1, true},
        {1, false, "Normal Normal Normal", 2, true},   // a fresh save reaches stage 2
        {2, false, "Passed Normal Normal", 3, false},  // chest 1 first
        {2, true, "Opened Normal Normal", 3, true},
        {3, false, "Passed Normal Normal", 4, true},   // h = 1: chest 1 ready until taken
        {3, true, "Opened Normal Normal", 4, true},
        {4, false, "Opened Passed Normal", 5, false},
        {4, true, "Opened Opened Normal", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress * 10 + c.getBox);
        eng::RefPtr<KingRoadPanel> panel(open(c.progress, c.getBox));
        ASSERT_TRUE(panel);
        std::string chests;
        for (int k = 1; k <= 3; ++k) chests += (k > 1 ? " " : "") + state(panel->chest(k));
        EXPECT_EQ(chests, c.chests);
        for (int s = 1; s <= 24; ++s) EXPECT_EQ(state(panel->stage(s)), s <= c.progress ? "Passed" : "Normal") << s;
        ASSERT_NE(panel->getArrow(), nullptr);
        // The arrow must sit on the same page as the next stage, which at progress 4 is stage 5.
        EXPECT_EQ(panel->getArrow()->getParent(), panel->stage(c.progress + 1)->getParent());
        clearPrompts();
        panel->missionHandler(panel->stage(c.stageToTry), END);
        BattlePrePanel* pre = prePanel(*panel);
        EXPECT_EQ(pre != nullptr, c.opens);
        if (pre) EXPECT_EQ(pre->getLevelId(), 80000 + c.stageToTry);
        if (!c.opens) EXPECT_EQ(prompts(), std::vector<std::string>{lang(267)});
        panel->removeFromParent();
    }
}

TEST_F(KingRoadPanelTest, APressGrowsAStageOrChestOverItsOwnScaleAndGivesItBack) {
    eng::RefPtr<KingRoadPanel> panel(open(4, true));
    // The starting scales differ from 1, so a handler that grew or restored to a fixed size would
    // fail: 0.8 must become 0.9 and then 0.8 again. The second case ends with phase 3 instead of
    // END and must restore the scale too.
    struct Case { eng::ui::Widget* w; float scale; int endPhase; } const cases[] = {
        {panel->stage(3), 0.8f, END}, {panel->stage(6), 1.3f, 3}, {panel->chest(1), 0.6f, END}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w->getTag());
        c.w->setScale(c.scale);
        if (c.w->getTag() > KingRoadPanel::STAGE_TAG)
            panel->missionHandler(c.w, 0);
        else
            panel->chestHandler(c.w, 0);
        // Growth is given frames to finish, whereas the scale is checked right after the ending
        // phase, so it has to return at once.
        frames(12);
        EXPECT_NEAR(c.w->getScale(), c.scale + 0.1f, 1e-4f);
        if (c.w->getTag() > KingRoadPanel::STAGE_TAG)
            panel->missionHandler(c.w, c.endPhase);
        else
            panel->chestHandler(c.w, c.endPhase);
        EXPECT_FLOAT_EQ(c.w->getScale(), c.scale);
    }
}

TEST_F(KingRoadPanelTest, AStageWithoutItsLevelRowSaysSoAndStartsNothing) {
    auto& table = const_cast<std::map<int, std::unique_ptr<LevelData>>&>(ResourceManager::instance().levelTable());
    // Row 80005 belongs to stage 5, which progress 4 with the chest taken would otherwise open, so
    // the missing row is the only reason left to refuse.
    table.erase(80005);
    eng::RefPtr<KingRoadPanel> panel(open(4, true));
    clearPrompts();
    panel->missionHandler(panel->stage(5), END);
    EXPECT_EQ(prePanel(*panel), nullptr);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts().front(), lang(0));
    EXPECT_NE(prompts().front().find("80005"), std::string::npos) << prompts().front();
}

TEST_F(KingRoadPanelTest, StagesOutOfTurnAndChestsToastTheirTexts) {
    // Progress 4 with chest 2 untaken offers each refusal at once: stage 3 is passed, stage 7 lies
    // too far ahead, chest 1 is already opened and chest 3 is not reached.
    eng::RefPtr<KingRoadPanel> panel(open(4, false));
    const std::pair<eng::ui::Widget*, int> cases[] = {
        {panel->stage(3), 263}, {panel->stage(7), 5}, {panel->chest(1), 266}, {panel->chest(3), 5}};
    for (const auto& [w, text] : cases) {
        clearPrompts();
        if (w->getTag() > KingRoadPanel::STAGE_TAG)
            panel->missionHandler(w, END);
        else
            panel->chestHandler(w, END);
        EXPECT_EQ(prompts(), std::vector<std::string>{lang(text)}) << w->getTag();
    }
    // Taking chest 2 pays its draw into the bag, once.
    const int before = bag().getItemNum(21002);
    panel->chestHandler(panel->chest(2), END);
    EXPECT_EQ(bag().getItemNum(21002), before + 300);
    EXPECT_EQ(state(panel->chest(2)), "Opened");
    panel->chestHandler(panel->chest(2), END);
    EXPECT_EQ(bag().getItemNum(21002), before + 300);
    // The same panel must now open stage 5, without being rebuilt, because chest 2 has been taken.
    panel->missionHandler(panel->stage(5), END);
    EXPECT_NE(prePanel(*panel), nullptr);
}

TEST_F(KingRoadPanelTest, AtTheEndOfTheRoadNoArrowAndNothingMoves) {
    eng::RefPtr<KingRoadPanel> panel(open(24, true));
    EXPECT_EQ(panel->getArrow(), nullptr);
    frames(5);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(KingRoadPanelTest, AResetLeavesOneArrowAndABoughtResetNeedsTheDiamonds) {
    eng::RefPtr<KingRoadPanel> panel(open(5, false));
    ASSERT_EQ(panel->getResetCount(), 1);  // a fresh day
    panel->resetTimeHandler(nullptr, END);
    EXPECT_EQ(panel->getProgress(), 0);
    EXPECT_EQ(account().krProgress, 0);
    EXPECT_EQ(panel->getResetCount(), 0);
    EXPECT_EQ(stored(DataCenter::G_KINGROAD, "count"), 0);
    // The arrow for stage 6 must be gone when the one for stage 1 appears; a leftover would make
    // this 2.
    EXPECT_EQ(arrows(*panel), 1u);
    EXPECT_EQ(panel->getArrow()->getParent(), panel->stage(1)->getParent());

    // No reset left: the dialog, once however often the button is pressed.
    panel->resetTimeHandler(nullptr, END);
    panel->resetTimeHandler(nullptr, END);
    size_t dialogs = 0;
    for (eng::Node* c : panel->getChildren()) dialogs += c == panel->getResetDialog();
    EXPECT_EQ(dialogs, 1u);
    // One diamond short of the price: neither cash nor count may change. With 150 the purchase
    // leaves 50.
    account().setCash(99);
    panel->confirmHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), 99);
    EXPECT_EQ(panel->getResetCount(), 0);
    account().setCash(150);
    panel->confirmHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), 50);
    EXPECT_EQ(panel->getResetCount(), 1);
    EXPECT_EQ(stored(DataCenter::G_KINGROAD, "count"), 1);
    EXPECT_EQ(account().krProgress, 0);  // the bought reset still waits for the button
}

TEST_F(KingRoadPanelTest, TheFreeResetComesBackAtFiveInTheMorningUtcPlus8) {
    // kRecordsNow is 20:00 UTC+8.
    eng::RefPtr<KingRoadPanel> first(open(3, false));
    // Uses up the free reset, so the stored count is 0 when the later panels open.
    first->resetTimeHandler(nullptr, END);
    first->removeFromParent();
    const int64_t h = 3600;
    // The first time is 04:30 the next morning, still without a reset; the second is exactly
    // 05:00, which already counts as the new day.
    const std::pair<int64_t, int> cases[] = {{kRecordsNow + 8 * h + 1800, 0}, {kRecordsNow + 9 * h, 1}};
    for (const auto& [at, count] : cases) {
        clock.setUnixSeconds(at);
        eng::RefPtr<KingRoadPanel> panel(open(0, false));
        EXPECT_EQ(panel->getResetCount(), count) << at;
        panel->removeFromParent();
    }
}

TEST_F(KingRoadPanelTest, TheMapIsDraggedWithinItsPages) {
    eng::RefPtr<KingRoadPanel> panel(open(0, false));
    // Each pair is a drag distance and the map position expected after it, carried on from the
    // previous drag. From -300, a drag of -6000 would reach -6300 but stops at -4800; the next
    // +100 gives -4700, so the overshoot is not remembered.
    const std::pair<float, float> drags[] = {{200, 0}, {-300, -300}, {-6000, -4800}, {100, -4700}};
    float from = 0;
    for (const auto& [dx, x] : drags) {
        eng::Touch t(1, eng::Vec2(400, 240));
        ASSERT_TRUE(panel->onTouchBegan(&t, nullptr));
        t.moveTo(eng::Vec2(400 + dx, 240));
        panel->onTouchMoved(&t, nullptr);
        EXPECT_FLOAT_EQ(panel->getMap()->getPositionX(), x) << from << " by " << dx;
        from = x;
    }
}

TEST_F(KingRoadPanelTest, ALoadingBattleLocksTheRoad) {
    eng::RefPtr<KingRoadPanel> panel(open(0, false));
    event::post(event::LOADING_EVENT);
    EXPECT_TRUE(panel->locked());
    // Stage 1 opens at progress 0 when the road is not locked, so the absent panel is due to the
    // lock.
    panel->missionHandler(panel->stage(1), END);
    EXPECT_EQ(prePanel(*panel), nullptr);
}

}  // namespace
}  // namespace zel::test
