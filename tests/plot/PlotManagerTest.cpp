// Story chapters over a running battle: each action kind while it plays and after, sections
// and the tap between them, leaving a battle in the middle of a chapter, refused starts.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Scheduler.h"
#include "gui/MenuScene.h"
#include "gui/ShadowLayer.h"
#include "plot/PlotFixture.h"
#include "plot/PlotPlay.h"
#include "plot/PlotTrigger.h"
#include "plot/ScrollDailog.h"
#include "plot/TalkDialog.h"

namespace zel::test {
namespace {

using Plot = PlotFixture;

// The fixture already places one enemy, so 1 means that a chapter created none and 2 that it
// created one.
int mobCount(const GameScene& g) {
    int n = 0;
    g.foreachMob([&](Mob*) { ++n; });
    return n;
}

// Each row starts a chapter, looks at the battle while it runs, then lets it end and checks that
// everything is handed back, recorded and not repeatable.
TEST_F(Plot, EveryActionKindTakesTheBattleOverAndGivesItBack) {
    struct Case {
        const char* what;
        int chapter;
        float at;    // when the running look is checked
        float ends;  // by when the chapter has ended
        std::function<void(Plot&)> during;
    };
    // Declared before the table because the camera row captures it by reference. The loop fills it
    // in after each SetUp(), so the lambda compares with the current battle's camera.
    float cameraX = 0.f;
    const Case cases[] = {
        {"0 create enemy", 100, 0.35f, 1.f,
         [](Plot& t) {
             EXPECT_EQ(mobCount(*t.game), 2);
             // The row's "700|200|0|-1": at x 700, map depth 200 (it stands at 400).
             t.game->foreachMob([&](Mob* m) {
                 // Skips the fixture's own enemy. The return leaves the lambda for this one mob
                 // only, and the visit goes on to the next.
                 if (m == t.mob) return;
                 EXPECT_FLOAT_EQ(m->pos.x, 700.f);
                 EXPECT_FLOAT_EQ(m->pos.z, 400.f);
             });
         }},
        {"1 talk dialog", 101, 0.3f, 1.f,
         [](Plot& t) {
             ASSERT_NE(t.layer()->getTalkDialog(), nullptr);
             EXPECT_TRUE(t.layer()->getTalkDialog()->isVisible());
         }},
        {"2 end of story drops the steps after it", 102, 0.05f, 0.1f, [](Plot&) {}},
        {"3 tutorial guide", 103, 0.2f, 1.f, [](Plot&) {}},
        {"4 enemy without the skill does not attack", 104, 0.2f, 1.f,
         [](Plot& t) {
             EXPECT_FALSE(t.mob->isAttacking());
             EXPECT_EQ(t.errorsWith("has no skill 9999"), 1u);
         }},
        {"5 enemy dies", 105, 0.2f, 1.f, [](Plot& t) { EXPECT_FALSE(t.mob->isAlive()); }},
        {"6 hide dialog", 106, 0.2f, 1.f,
         [](Plot& t) {
             if (TalkDialog* d = t.layer()->getTalkDialog()) {
                 EXPECT_FALSE(d->isVisible());
             }
         }},
        {"7 delay", 107, 0.2f, 1.f, [](Plot&) {}},
        {"9 transition", 109, 0.2f, 1.f, [](Plot& t) { EXPECT_TRUE(t.layer()->getFlashLayer()->isVisible()); }},
        {"10 talk scene", 110, 0.5f, 3.2f,
         [](Plot& t) {
             EXPECT_TRUE(t.layer()->getBlackCover()->isVisible());
             EXPECT_TRUE(t.layer()->getTalkScene()->isVisible());
             EXPECT_TRUE(t.layer()->getTalkScene()->isRunning());
         }},
        {"11 camera move", 111, 0.3f, 1.f, [&](Plot& t) { EXPECT_NE(t.game->camera->x, cameraX); }},
        {"12 scene effect without its skeleton", 112, 0.2f, 1.f, [](Plot&) {}},
        {"13 shake", 113, 0.2f, 1.f, [](Plot&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls SetUp() once per test, not once per row. Tearing down first and
        // setting up again gives each chapter a new battle with a living enemy and an empty error
        // list.
        TearDown();
        SetUp();
        cameraX = game->camera->x;
        int ended = 0;
        plots().startChapter(c.chapter, true, 0.f, [&] { ++ended; });
        seconds(c.at);
        // This chapter ends the story itself and may be over by now, so there is no running state
        // to check.
        if (c.chapter != 102) {
            expectTakenOver(true);
            c.during(*this);
        }
        // Runs on from the first look to the deadline. For the talk scene that is 30 frames up to
        // 0.5 s, then 162 more up to 3.2 s.
        seconds(c.ends - c.at);
        expectTakenOver(false);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(plots().isPloted(c.chapter));
        EXPECT_TRUE(recordSaved(c.chapter));
        EXPECT_EQ(plots().getChapterId(), -1);
        EXPECT_EQ(plots().getPlotPlay()->runningClip(), nullptr);
        // A played chapter never plays again.
        plots().startChapter(c.chapter, true, 0.f, [&] { ++ended; });
        // The refused start neither takes the battle over nor calls its callback, so a caller
        // can't wait for that callback on a chapter already played.
        EXPECT_FALSE(GameContext::isPloting);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(Plot, ToTheMenuRecordsTheChapterBeforeLeaving) {
    plots().startChapter(108, true, 0.f, nullptr);
    frame();
    // One frame after the start the battle scene is already gone, so the record has to be written
    // before the scene changes.
    EXPECT_TRUE(plots().isPloted(108));
    EXPECT_TRUE(recordSaved(108));
    EXPECT_FALSE(GameContext::isPloting);
    EXPECT_EQ(GameContext::battleScene, nullptr);
    // Gives the director time to complete the switch to the menu.
    frames(30);
    EXPECT_STREQ(director().getRunningScene()->getName().c_str(), MenuScene::NAME);
}

TEST_F(Plot, TheNextSectionWaitsForATapOnTheStoryLayer) {
    plots().startChapter(200, false, 0.f, nullptr);
    seconds(0.5f);
    EXPECT_EQ(plots().getSectionId(), 1);
    ASSERT_TRUE(layer()->isSectionEnded());
    // The wait has no time limit: two more seconds leave the story in section 1.
    seconds(2.f);  // nothing happens without a tap
    EXPECT_EQ(plots().getSectionId(), 1);
    EXPECT_TRUE(layer()->onTouchBegan());  // the tap is the story's
    EXPECT_EQ(plots().getSectionId(), 2);
    EXPECT_FALSE(layer()->isSectionEnded());
    EXPECT_TRUE(layer()->onTouchBegan());  // a tap while a section plays is swallowed
    EXPECT_EQ(plots().getSectionId(), 2);
    // The last section needs no tap: once its steps are done, the chapter ends by itself.
    seconds(0.5f);
    expectTakenOver(false);
    EXPECT_TRUE(plots().isPloted(200));
    // A chapter started without recording still counts as played in memory, but nothing about it
    // reaches the saved document.
    EXPECT_FALSE(recordSaved(200));  // started without recording
    EXPECT_FALSE(layer()->onTouchBegan());  // no story: the tap passes on
}

TEST_F(Plot, AResultOverlayTakesTheTapsDuringAStory) {
    plots().startChapter(200, false, 0.f, nullptr);
    seconds(0.5f);
    ASSERT_TRUE(layer()->isSectionEnded());
    battle->showReviveDialog();  // the hero fell during the story
    // Returning false lets the tap through to the overlay. The section stays at 1 even though it
    // has ended and a tap would normally move the story on.
    EXPECT_FALSE(layer()->onTouchBegan());
    EXPECT_EQ(plots().getSectionId(), 1);
}

TEST_F(Plot, StepsRunInAscendingIdOrderAndZeroDelaysInOneFrame) {
    const auto steps = ResourceManager::instance().getPlotByChapterIdAndSectionId(300, 1);
    ASSERT_EQ(steps.size(), 3u);
    // The list has its lowest id at the back and its highest at the front, so taking steps from
    // the back runs 30003 first and 30009 last. Sorting it the other way would play the story
    // backwards.
    EXPECT_EQ(steps.back()->id, 30003);
    EXPECT_EQ(steps.front()->id, 30009);
    int ended = 0;
    plots().startChapter(300, false, 0.f, [&] { ++ended; });
    // No frame runs between the start and this check, so the callback can come before
    // startChapter() returns. Whatever it uses must be ready before the call.
    EXPECT_EQ(ended, 1);  // three zero-delay steps end the chapter within the start
    expectTakenOver(false);
}

TEST_F(Plot, StepsLackingTheirFieldsAreSkippedWithAnErrorLine) {
    plots().startChapter(400, true, 0.f, nullptr);
    // The text is matched as a substring, so it counts the rows whose ids begin with 400.
    EXPECT_EQ(errorsWith("plot.json: row 400"), 3u);
    EXPECT_EQ(mobCount(*game), 1);
    EXPECT_TRUE(mob->isAlive());
    // Skipped steps must not stall the chapter: it still reaches its end and counts as played.
    seconds(0.5f);
    EXPECT_TRUE(plots().isPloted(400));
}

TEST_F(Plot, ASecondStartWhilePendingIsRefused) {
    int first = 0, second = 0;
    plots().startChapter(107, true, 1.f, [&] { ++first; });
    // During the delay the battle goes on as usual, but the chapter id is already taken, and that
    // is what turns the next start away.
    EXPECT_FALSE(GameContext::isPloting);
    plots().startChapter(105, true, 0.f, [&] { ++second; });
    EXPECT_EQ(errorsWith("chapter 107 is pending; chapter 105 is not started"), 1u);
    EXPECT_EQ(plots().getChapterId(), 107);
    seconds(2.f);
    EXPECT_EQ(first, 1);
    // The refused chapter is dropped, not queued: its callback stays silent even after the first
    // one has ended. Chapter 105 kills the enemy, so a living mob also shows that none of its
    // steps ran.
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(plots().isPloted(107));
    EXPECT_FALSE(plots().isPloted(105));
    EXPECT_TRUE(mob->isAlive());
}

TEST_F(Plot, LeavingTheBattleMidChapterDropsIt) {
    struct Case {
        const char* what;
        float delay;  // pending or playing when the battle goes
    } const cases[] = {{"playing", 0.f}, {"pending", 5.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        int ended = 0;
        plots().startChapter(500, true, c.delay, [&] { ++ended; });
        // After 0.2 s the first case is in the middle of its chapter, and the second is still
        // waiting out its 5 s delay.
        seconds(0.2f);
        // The pointer is cleared before the model is destroyed, because frame() updates the model
        // only while this pointer is set.
        GameContext::gameScene = nullptr;
        game.reset();  // the battle's teardown
        EXPECT_FALSE(GameContext::isPloting);
        EXPECT_FALSE(GameContext::isStopMobMove);
        EXPECT_FALSE(GameContext::isLockCamera);
        EXPECT_FALSE(plots().isBusy());
        EXPECT_EQ(plots().getPlotPlay()->pendingSteps(), 0u);
        EXPECT_EQ(plots().getPlotPlay()->runningClip(), nullptr);
        eng::Scheduler* s = PlotManager::scheduler();
        EXPECT_FALSE(s->isScheduled("delayStartChapter", &plots()));
        EXPECT_FALSE(s->isScheduled("stopHeroMove", &plots()));
        // The director keeps running without a battle model, far beyond the 5 s delay. A timer
        // left behind would fire in this time and call the callback or mark the chapter as played.
        seconds(40.f);
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(plots().isPloted(500));
        // The next chapter starts.
        game = std::make_unique<GameScene>(0, battle);
        GameContext::gameScene = game.get();
        // Chapter 107 is a plain delay, so it runs in this bare new model and shows that the
        // manager was not left busy.
        plots().startChapter(107, false, 0.f, nullptr);
        EXPECT_TRUE(GameContext::isPloting);
        seconds(1.f);
        EXPECT_FALSE(GameContext::isPloting);
    }
}

TEST_F(Plot, TriggersStartTheirChapterOnceLoopingOnesUnsaved) {
    PlotTrigger::checkTrigger(TRIGGER_BATTLE_BUILT, 7001);
    EXPECT_EQ(plots().getChapterId(), 200);
    // A trigger has to match in both kind and id; 7001 belongs to the other kind.
    PlotTrigger::checkTrigger(TRIGGER_SCENE_CHANGED, 7001);  // another kind: nothing
    // Ending a chapter early still counts it as played and saves it.
    plots().quitPlot();
    EXPECT_TRUE(recordSaved(200));
    PlotTrigger::checkTrigger(TRIGGER_SCENE_CHANGED, 7002);
    // Chapter 300 has only zero-delay steps, so it is already over when checkTrigger() returns.
    EXPECT_TRUE(plots().isPloted(300));
    EXPECT_FALSE(recordSaved(300));
    // A new run forgets the looping one and keeps the saved one.
    plots().reset();
    // init() after reset() restores only what was saved, so 200 is still played while 300 can be
    // triggered again.
    plots().init();
    EXPECT_TRUE(plots().isPloted(200));
    EXPECT_FALSE(plots().isPloted(300));
}

TEST_F(Plot, ALateCompletionAfterTheEndChangesNothing) {
    plots().startChapter(107, false, 0.f, nullptr);
    // Held by a reference so that the clip can still be used after quitPlot() has let go of it.
    eng::RefPtr<ActionClip> clip(plots().getPlotPlay()->runningClip());
    ASSERT_TRUE(clip);
    plots().quitPlot();
    clip->doActionComplete(0.f);  // its callback is gone
    // The late signal is sent both ways, through the clip itself and straight to the player of the
    // steps, and neither may restart or advance an ended story.
    plots().getPlotPlay()->actionComplete(clip.get());
    plots().quitPlot();  // a second end does nothing
    EXPECT_FALSE(GameContext::isPloting);
    EXPECT_TRUE(plots().isPloted(107));
}

}  // namespace
}  // namespace zel::test
