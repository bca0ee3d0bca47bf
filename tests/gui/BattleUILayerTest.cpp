// The battle HUD: the boss bar and its trail over HP changes, the pickup log, the time meter,
// the objective's progress, the boss warning's flow event and each HUD's own listener.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "app/EventUI.h"
#include "app/ListenerHandle.h"
#include "app/ShellFixture.h"
#include "app/VisibleRect.h"
#include "engine/media/Label.h"
#include "engine/media/ProgressTimer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "gui/BattleUILayer.h"
#include "resource/ResourceManager.h"
#include "support/LayoutOverride.h"

namespace zel::test {
namespace {

// Each test gets a recording battle scene with level texts loaded and the battle phase set, then
// adds its HUDs itself. The battle pointer is borrowed, and the errors list comes from the base
// fixture, so a test that expects a quiet build ends by checking that it is empty.
class HudTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        battle = runRecordingBattle();
        VisibleRect::init(false);
        ResourceManager::instance().loadLevelDescData();
        model->battlePhase = 1;
    }
    // The scene holds the HUD after addChild, so the returned pointer is borrowed and ends with
    // the node. EXPECT_NE is used because ASSERT macros return without a value, which a function
    // with a result cannot do.
    BattleUILayer* addHud() {
        BattleUILayer* h = BattleUILayer::create();
        EXPECT_NE(h, nullptr);
        battle->addChild(h, 1);
        return h;
    }
    // The HUD queues its trail steps in setBossHp; this event is what makes it take up the next
    // waiting one.
    static void bossHpEvent() { director().getEventDispatcher()->dispatchCustomEvent(event::UPDATE_BOSS_HP); }
    RecordingBattleScene* battle = nullptr;
};

TEST_F(HudTest, BuildsFromItsLayoutWithoutErrors) {
    BattleUILayer* h = addHud();
    ASSERT_NE(h->getRoot(), nullptr);
    EXPECT_FALSE(h->getBossGroup()->isVisible());
    EXPECT_FLOAT_EQ(h->getHeroHpBar()->getPercent(), 100.f);
    EXPECT_EQ(h->getCoinNumText()->getString(), "0");
    ASSERT_NE(h->getBossBarTrail(), nullptr);
    EXPECT_EQ(h->getBossBarTrail()->getTag(), BattleUILayer::TRAIL_TAG);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// HP is split into whole bars and a rest, and the rest as a percentage loses its fraction. 2500 HP
// at 1000 per bar gives 2 bars and 500 left, so 50; 1700 at 800 gives 2 bars and 100 left, 12.5,
// shown as 12.
TEST_F(HudTest, BossBarSegmentsByHpPerBar) {
    BattleUILayer* h = addHud();
    struct Case {
        int hp, perBar;
        const char* count;  // "" hidden
        float bar;
    } cases[] = {
        {2500, 1000, "2", 50.f},
        {1000, 1000, "", 0.f},     // exactly one bar: count and x hidden, the bar reads 0
        {999, 1000, "", 99.f},
        {2500, 5000, "2", 50.f},   // bars above 999 HP count as 1000
        {800, 800, "", 0.f},
        {500, 800, "", 62.f},
        {1700, 800, "2", 12.f},
    };
    // Each case starts from the HP the previous one ended with, so the table also runs through
    // rises, such as 999 to 2500.
    int oldHp = 1200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        h->setBossHp(oldHp, c.hp, c.perBar, "Ogre");
        oldHp = c.hp;
        const bool shown = *c.count != 0;
        EXPECT_EQ(h->getBossBarCount()->isVisible(), shown);
        EXPECT_EQ(h->getBossX()->isVisible(), shown);
        if (shown) EXPECT_EQ(h->getBossBarCount()->getString(), c.count);
        EXPECT_FLOAT_EQ(h->getBossBar()->getPercent(), c.bar);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, ABossWithoutABarSizeHasOneBar) {
    BattleUILayer* h = addHud();
    h->setBossHp(1200, 600, 0, "Ogre");  // full HP before the first hit
    EXPECT_FLOAT_EQ(h->getBossBar()->getPercent(), 50.f);
    EXPECT_FALSE(h->getBossBarCount()->isVisible());
    // The full HP stays the 1200 remembered from the first hit: 300 of 1200 is 25. Taking the new
    // old value of 600 as full would give 50.
    h->setBossHp(600, 300, 0, "Ogre");
    EXPECT_FLOAT_EQ(h->getBossBar()->getPercent(), 25.f);
    EXPECT_EQ(h->getShownBarCount(), 0);
}

// The trail ends at the rest of the new HP within its bar: 2300 leaves 300 of 1000, so 30. Below
// one full bar there is no further bar to show behind, so the back is hidden at 800.
TEST_F(HudTest, TheTrailFollowsEachHitOneAfterAnotherAndARiseRestartsIt) {
    BattleUILayer* h = addHud();
    eng::ProgressTimer* trail = h->getBossBarTrail();
    struct Step {
        int oldHp, newHp;
        float trailAfter;  // the trail once the step has played
        bool backShown;  // the next bar's colour behind
    } steps[] = {
        {2500, 2300, 30.f, true},   // within a bar
        {2300, 800, 80.f, false},   // two bars crossed: ends on the last bar, its back hidden
        {800, 2500, 50.f, true},    // a rise into a higher bar: restarts from the new value
        {2500, 2400, 40.f, true},   // and the next hit still plays
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.newHp);
        h->setBossHp(s.oldHp, s.newHp, 1000, "Ogre");
        bossHpEvent();
        // 90 frames are 1.5 s, longer than the slow step of 2 x 0.5 s, so the step has finished
        // before the checks.
        frames(90);
        bossHpEvent();  // the step is over: nothing left to start
        EXPECT_FALSE(h->isStepRunning());
        EXPECT_NEAR(trail->getPercentage(), s.trailAfter, 0.01f);
        EXPECT_TRUE(h->getBossBar()->isVisible());
        EXPECT_EQ(h->getBossBarBack()->isVisible(), s.backShown);
    }
}

// A step plays fast while others wait behind it, and the last one plays at full length. The hits
// run from 5000 down to 4500, which leaves 500 of 1000 and a trail at 50.
TEST_F(HudTest, TenHitsInOneFramePlayFastWhileOthersWaitAndTheLastSlowly) {
    BattleUILayer* h = addHud();
    int hp = 5000;
    for (int i = 0; i < 10; ++i, hp -= 50) h->setBossHp(hp, hp - 50, 1000, "Ogre");
    int frameCount = 0;
    // The limit of 600 frames ends the loop if a step never finishes, so the test fails on the
    // count below instead of hanging. An event is sent each frame because a waiting step starts on
    // an event.
    while ((h->pendingStepCount() > 0 || h->isStepRunning()) && frameCount < 600) {
        bossHpEvent();
        frames(1);
        ++frameCount;
    }
    // Nine steps of at most 2 x 0.1 s and a last one of 2 x 0.5 s: well under 3 s, over 1 s.
    EXPECT_LT(frameCount, 180);
    EXPECT_GT(frameCount, 60);
    EXPECT_NEAR(h->getBossBarTrail()->getPercentage(), 50.f, 0.01f);
}

// Row 0 is the newest and each pickup pushes the older texts one row on. With six names for five
// rows the first, Axe, drops out.
TEST_F(HudTest, ThePickupLogKeepsFiveRowsNewestLowest) {
    BattleUILayer* h = addHud();
    const char* names[] = {"Axe", "Bow", "Cap", "Dirk", "Edge", "Fang"};
    for (const char* n : names) h->setEquipGetString(n, eng::Color4B(10, 200, 10, 255));
    EXPECT_FLOAT_EQ(h->getLogName(0)->getPositionY(), 180.f);
    const char* expected[5] = {"Fang", "Edge", "Dirk", "Cap", "Bow"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(h->getLogName(i)->getString(), expected[i]) << i;
        EXPECT_EQ(h->getLogGot(i)->getString(), "got") << i;
    }
    EXPECT_EQ(h->getLogName(0)->getTextColor(), eng::Color4B(10, 200, 10, 255));
    // updateShowTime adds one and returns the new count, so after 150 calls the next one returns
    // 151, the first value past the limit.
    for (int i = 0; i < 150; ++i) h->updateShowTime();
    EXPECT_EQ(h->updateShowTime(), 151) << "the battle scene clears the log past 150";
    // The reset blanks the rows and also restarts the count, which is why the next call returns 1.
    h->resetEquText();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h->getLogName(i)->getString(), " ");
    EXPECT_EQ(h->updateShowTime(), 1);
}

// The limit is inclusive: 10.01 stays white and 10 blinks. The blink state belongs to the HUD
// object, so a second HUD at 30 seconds keeps its own colour.
TEST_F(HudTest, TheTimeMeterBlinksRedAtTenSecondsAndBelowPerHud) {
    BattleUILayer* h = addHud();
    BattleUILayer* other = addHud();
    eng::Label* meter = h->getTimeMeter();
    ASSERT_NE(meter, nullptr);
    h->updateTimeMeter(10.01f);
    EXPECT_FALSE(h->isTimeBlinking());
    EXPECT_EQ(meter->getColor(), eng::Color3B(255, 255, 255));
    h->updateTimeMeter(10.f);
    EXPECT_TRUE(h->isTimeBlinking());
    EXPECT_EQ(meter->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_FALSE(other->isTimeBlinking()) << "each HUD blinks on its own";
    other->updateTimeMeter(30.f);
    EXPECT_EQ(other->getTimeMeter()->getColor(), eng::Color3B(255, 255, 255));
    // Lets the blink run until the opacity has dropped, so that the later check for 255 proves it
    // is restored.
    frames(20);
    EXPECT_LT(meter->getOpacity(), 255);
    // Time below zero is shown as zero, not as a negative number.
    h->updateTimeMeter(-0.4f);  // the time-out frame
    EXPECT_EQ(meter->getString(), "00'00\"00");
    // The last field counts sixtieths of a second: 65.5 s is 1 minute, 5 seconds and 30 sixtieths.
    h->updateTimeMeter(65.5f);
    EXPECT_FALSE(h->isTimeBlinking());
    EXPECT_EQ(meter->getOpacity(), 255);
    EXPECT_EQ(meter->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(meter->getString(), "01'05\"30");
}

// A HUD built without its layout or without "GrpCenterTxt" has no time meter, says so, and
// its time calls go on without one.
TEST_F(HudTest, WithoutTheTimeGroupTheMeterCallsGoOn) {
    for (const char* missing : {"", "GrpCenterTxt"}) {
        SCOPED_TRACE(missing);
        // Without this the errors of the first pass would satisfy the check in the second.
        errors.clear();
        // The override has to be in place before the HUD is created, since the HUD reads its
        // layout while it is built.
        LayoutOverride pack(BattleUILayer::LAYOUT, missing);
        BattleUILayer* h = addHud();
        EXPECT_EQ(h->getTimeMeter(), nullptr);
        EXPECT_FALSE(errors.empty());
        // One value above the blink limit, one inside it and one past the time-out, so each branch
        // of the meter runs without a label.
        for (const float t : {30.f, 9.f, -0.4f}) {
            h->setTimeMeterVisible(true);
            h->updateTimeMeter(t);
            frames(2);
        }
        h->setTimeMeterVisible(false);
        h->removeFromParent();
    }
}

TEST_F(HudTest, TheObjectiveCountsFromItsFirstDigitToTheSlash) {
    struct Case {
        int level;
        const char* before;
        int n;
        const char* after;
    } cases[] = {
        {102, "Survive 0/4 waves", 3, "Survive 3/4 waves"},
        {101, "Defeat 0/12 foes", 7, "Defeat 7/12 foes"},
        {1, "Defeat every foe", 5, "Defeat every foe"},  // no digit: the text stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameScene level(c.level, nullptr);
        // The HUD takes its level from this global. It points at a local object, so it is set back
        // to the model before that object goes out of scope.
        GameContext::gameScene = &level;
        BattleUILayer* h = addHud();
        ASSERT_NE(h->getObjectiveLabel(), nullptr);
        EXPECT_EQ(h->getObjectiveLabel()->getString(), c.before);
        h->updateLevelMSG(c.n);
        EXPECT_EQ(h->getObjectiveLabel()->getString(), c.after);
        h->removeFromParent();
        GameContext::gameScene = model.get();
    }
    GameScene endless(50000, nullptr);  // the endless level: a wave title, no objective
    GameContext::gameScene = &endless;
    BattleUILayer* h = addHud();
    EXPECT_EQ(h->getObjectiveLabel(), nullptr);
    EXPECT_EQ(h->getTitleText()->getString(), "Wave 1 reached");
    // There is no objective label here, so this call has to leave the HUD as it is; the title
    // changes through setTitleNum.
    h->updateLevelMSG(3);
    h->setTitleNum(4);
    EXPECT_EQ(h->getTitleText()->getString(), "Wave 4 reached");
    h->removeFromParent();
    GameContext::gameScene = model.get();
}

TEST_F(HudTest, TheBossWarningPostsItsFlowEventOnceWhenItEnds) {
    BattleUILayer* h = addHud();
    std::vector<int> flows;
    // The handle is declared after the vector its callback writes to, so it is destroyed first.
    ListenerHandle ui = ListenerHandle::add(EventListenerUI::create([&](EventUI* e) {
        if (e->eventType == EventUI::UI_EVENT_FLOW) flows.push_back(e->flowType);
    }));
    h->enableBossWarning();
    ASSERT_NE(h->getWarningNode(), nullptr);
    frames(150);  // 2.5 s
    EXPECT_TRUE(flows.empty());
    frames(30);
    EXPECT_EQ(flows, std::vector<int>{EventUI::FLOW_BOSS_WARNING_DONE});
    EXPECT_EQ(h->getWarningNode(), nullptr);
    // One more second shows that the event is not posted again once the warning node is gone.
    frames(60);
    EXPECT_EQ(flows.size(), 1u);
}

TEST_F(HudTest, TheGoArrowReplacesItself) {
    BattleUILayer* h = addHud();
    h->enableGo(true);
    eng::Node* first = h->getGoNode();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), eng::Vec2(720, 280));
    h->enableGo(true);
    EXPECT_NE(h->getGoNode(), first);
    h->enableGo(false);
    EXPECT_EQ(h->getGoNode(), nullptr);
    size_t goNodes = 0;
    // Each match adds one. A cleared pointer alone would not show an arrow left behind in the
    // children.
    for (eng::Node* n : h->getChildren()) goNodes += n->getPosition() == eng::Vec2(720, 280);
    EXPECT_EQ(goNodes, 0u);
}

TEST_F(HudTest, AnOldHudGoneLaterLeavesTheNewHudsBossListener) {
    // This reference keeps the old HUD alive past removeFromParent, so its destructor runs at a
    // chosen moment, after the new HUD has registered.
    eng::RefPtr<BattleUILayer> old(addHud());
    BattleUILayer* current = addHud();
    current->setBossHp(2500, 2300, 1000, "Ogre");
    old->removeFromParent();
    old = nullptr;  // destroyed after the new HUD listens
    // The old HUD must take away its own listener and no other. If it removed listeners by event
    // name, the waiting step would not start here.
    bossHpEvent();
    EXPECT_TRUE(current->isStepRunning());
}

}  // namespace
}  // namespace zel::test
