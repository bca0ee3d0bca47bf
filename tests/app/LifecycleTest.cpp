// The application's background and foreground handlers, the loading view's state machine and
// the battle world's scheduler.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppDelegate.h"
#include "app/AppEntry.h"
#include "app/GameNode.h"
#include "app/PlatformInterface.h"
#include "app/ShellFixture.h"
#include "engine/scene/Scheduler.h"
#include "gui/LoadingLayer.h"
#include "gui/MenuScene.h"

namespace zel::test {
namespace {

class LifecycleTest : public ShellFixture {
protected:
    // Counts by tag among direct children only. Each comparison adds 0 or 1, so a second pause
    // menu would show as 2.
    static size_t pauseLayers(const eng::Node* scene) {
        size_t n = 0;
        for (const eng::Node* c : scene->getChildren()) n += c->getTag() == GameContext::PAUSE_LAYER_TAG;
        return n;
    }
    // Marks a document changed, goes to the background, and tells whether it was written.
    bool backgroundFlushes(AppDelegate& app) {
        // Marking first makes the result meaningful on repeated calls: a flag cleared afterwards
        // can only come from this trip to the background.
        dc().setDirty(DataCenter::G_BASE);
        app.applicationDidEnterBackground();
        return !dc().isDirty(DataCenter::G_BASE);
    }
    // The loading view's parent, or null.
    static eng::Node* viewParent(const LoadingLayer* view) { return view ? view->getParent() : nullptr; }
};

// The start entry makes the application object and hands the analytics service the Java VM that
// loaded the library: none here, one under a JVM (the bridge test).
TEST_F(LifecycleTest, TheStartEntryHandsTheJavaVmToTheAnalyticsService) {
    // The "none" expected below depends on no VM having been set earlier in the process.
    ASSERT_EQ(PlatformInterface::javaVM(), nullptr);
    // Drops whatever the fixture's set-up recorded, so that the whole list can be compared.
    analyticsCalls->clear();
    std::unique_ptr<eng::Application> app(zel_create_application());
    ASSERT_NE(dynamic_cast<AppDelegate*>(app.get()), nullptr);
    EXPECT_EQ(*analyticsCalls, std::vector<std::string>{"setJavaVM none"});
    // The address of a local serves as a non-null VM. It is withdrawn before the final check,
    // since the stored pointer would otherwise outlive the variable.
    int host = 0;
    PlatformInterface::setJavaVM(&host);
    std::unique_ptr<eng::Application> again(zel_create_application());
    PlatformInterface::setJavaVM(nullptr);
    EXPECT_EQ(analyticsCalls->back(), "setJavaVM vm");
}

// The application's end lets go of what the context holds (scenes, overlays, the battle world's
// scheduler, the account) while the managers their teardown reaches still live.
TEST_F(LifecycleTest, TheApplicationsEndReleasesWhatTheContextHolds) {
    // Held by pointer so that the application can be destroyed in the middle of the test.
    auto app = std::make_unique<AppDelegate>();
    // These references of the test's own keep the menu and the scheduler alive past the
    // application's end, so their counts can still be read.
    const eng::RefPtr<MenuScene> menu(GameContext::getMenuScene());
    ASSERT_TRUE(menu);
    const eng::RefPtr<eng::Scheduler> world = GameContext::gameScheduler;
    ASSERT_TRUE(world);
    runPlainScene();
    GameContext::enterShield(0, false, 0);
    ASSERT_NE(GameContext::shieldLayer_, nullptr);
    // Taken after the last set-up step. A drop of exactly one means the context gave up its single
    // reference: no drop would be a leak, a larger one a release too many.
    const unsigned menuRefs = menu->refCount(), worldRefs = world->refCount();
    app.reset();
    EXPECT_EQ(menu->refCount(), menuRefs - 1);
    EXPECT_EQ(world->refCount(), worldRefs - 1);
    EXPECT_EQ(GameContext::menuScene_, nullptr);
    EXPECT_EQ(GameContext::gameScheduler, nullptr);
    EXPECT_EQ(GameContext::shieldLayer_, nullptr);
    EXPECT_EQ(GameContext::globalInfo, nullptr);
}

TEST_F(LifecycleTest, BackgroundInABattleAddsOnePauseMenuAndAlwaysSaves) {
    AppDelegate app;
    RecordingBattleScene* battle = runRecordingBattle();
    model->battlePhase = 1;  // the battle runs
    EXPECT_TRUE(backgroundFlushes(app));
    EXPECT_FALSE(director().isAnimating());
    // A second trip to the background with no return between them has to save the newly marked
    // document again, yet find the menu already there and add none.
    EXPECT_TRUE(backgroundFlushes(app));
    EXPECT_EQ(pauseLayers(battle), 1u);
    EXPECT_EQ(log, (CallLog{"scene.battlePause"}));  // the menu's own pause reason
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    // Lets frames run after the return, to show that coming back does not remove the menu by
    // itself.
    frames(2);
    EXPECT_EQ(pauseLayers(battle), 1u);  // stays until the player closes it
}

TEST_F(LifecycleTest, BackgroundDuringTheFadeIntoBattlePausesTheBattleSceneItself) {
    AppDelegate app;
    runPlainScene();
    GameContext::switchToBattleScene(1, false);
    // Two frames begin the 0.2 s fade without finishing it, so the next check finds the transition
    // still under way.
    frames(2);
    ASSERT_TRUE(director().isInTransition());
    BattleScene* battle = GameContext::battleScene;
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(GameContext::gameScene, nullptr);
    // Set by hand because the handler adds its menu only while the battle runs, and the fade has
    // not ended yet.
    GameContext::gameScene->battlePhase = 1;
    EXPECT_TRUE(backgroundFlushes(app));
    // The menu has to hang on the battle scene and not on the passing transition; the same count
    // after the fade proves that it survived.
    EXPECT_EQ(pauseLayers(battle), 1u);
    app.applicationWillEnterForeground();
    // Twenty frames are about 0.33 s, enough to complete the fade.
    frames(20);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), battle);
    EXPECT_EQ(pauseLayers(battle), 1u);
}

TEST_F(LifecycleTest, NoPauseMenuDuringAStoryAnOverlayOrOutsideBattle) {
    AppDelegate app;
    RecordingBattleScene* battle = runRecordingBattle();
    model->battlePhase = 1;
    // Each obstacle is lifted before the next is set up, so a missing menu has one cause at a
    // time. Saving is expected in every case, whether or not a menu may appear.
    GameContext::isPloting = true;
    EXPECT_TRUE(backgroundFlushes(app));
    GameContext::isPloting = false;
    battle->overlayUp = true;
    EXPECT_TRUE(backgroundFlushes(app));
    EXPECT_EQ(pauseLayers(battle), 0u);

    battle->overlayUp = false;
    // The scene is still a battle scene here, so the handler has to cope with a null model and
    // still save.
    GameContext::gameScene = nullptr;  // the model is gone
    EXPECT_TRUE(backgroundFlushes(app));
    EXPECT_EQ(pauseLayers(battle), 0u);

    GameContext::battleScene = nullptr;
    director().replaceScene(eng::Scene::create());
    // The replacement takes effect with the next frame; until then the old scene would still be
    // the running one.
    frames(1);
    EXPECT_TRUE(backgroundFlushes(app));
    EXPECT_EQ(pauseLayers(director().getRunningScene()), 0u);
}

TEST_F(LifecycleTest, LoadingViewOpensAfterTheCoverAndContinuesOnceLoadedAndShown) {
    eng::Scene* scene = runPlainScene();
    // Marking and closing without a view do nothing.
    GameContext::enterLoadingView(GameContext::LOADING_LOADED, 2, 1);
    GameContext::enterLoadingView(GameContext::LOADING_CLOSE, 2, 1);
    EXPECT_EQ(GameContext::loadingView_, nullptr);

    int handled = 0;
    GameContext::enterLoadingView(GameContext::LOADING_OPEN, 2, 1);
    // Opening sets the context's pointer at once but attaches only a cover to the scene. The
    // test's own reference keeps the view valid after it closes, so its parent can still be read.
    eng::RefPtr<LoadingLayer> view(GameContext::loadingView_);
    ASSERT_TRUE(view);
    view->setLoadHandler([&] { ++handled; });
    EXPECT_EQ(viewParent(view.get()), nullptr);
    ASSERT_NE(scene->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getChildren().back()->getLocalZOrder(), GameContext::Z_LOADING_COVER);
    // Seven frames would be 0.117 s and fall short, so eight is the smallest count that passes the
    // delay.
    frames(8);  // 0.133 s: past the 0.12 s delay
    EXPECT_EQ(viewParent(view.get()), scene);
    EXPECT_EQ(view->getLocalZOrder(), GameContext::Z_LOADING_VIEW);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the cover removed itself

    // Not loaded: never ready, however long it is up; a tap changes nothing.
    frames(120);
    // A tap before loading is done must neither run the handler nor close the view.
    view->continueTap();
    EXPECT_FALSE(view->isReady());
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(GameContext::loadingView_, view.get());

    GameContext::enterLoadingView(GameContext::LOADING_LOADED, 2, 1);
    // Readiness is worked out as frames run, not when the load is marked. The view has been up
    // about two seconds by now, so a single frame is enough.
    frames(1);
    EXPECT_TRUE(view->isReady());
    // An accepted tap runs the handler once, clears the context's pointer and takes the view off
    // the scene.
    view->continueTap();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(GameContext::loadingView_, nullptr);
    EXPECT_EQ(viewParent(view.get()), nullptr);
}

TEST_F(LifecycleTest, ALoadFinishedEarlyMakesTheViewReadyAtHalfASecond) {
    runPlainScene();
    GameContext::enterLoadingView(GameContext::LOADING_OPEN, 2, 1);
    eng::RefPtr<LoadingLayer> view(GameContext::loadingView_);
    frames(8);
    // Marked loaded while the view has only just appeared, so the time shown is the one condition
    // left to meet.
    GameContext::enterLoadingView(GameContext::LOADING_LOADED, 2, 1);
    frames(1);
    EXPECT_FALSE(view->isReady());
    while (view->getShownTime() < LoadingLayer::LAST_TIME - 1e-4f) frames(1);
    // The loop stops a hair below the limit to allow for rounding in the summed frame times; this
    // extra frame carries the view over it.
    frames(1);
    EXPECT_TRUE(view->isReady());
}

TEST_F(LifecycleTest, ASecondOpenWithinTheDelayAddsOnlyTheNewView) {
    eng::Scene* scene = runPlainScene();
    GameContext::enterLoadingView(GameContext::LOADING_OPEN, 2, 1);
    eng::RefPtr<LoadingLayer> first(GameContext::loadingView_);
    // Three frames are 0.05 s, so the first view is still waiting for its delay when the second
    // open replaces it.
    frames(3);
    GameContext::enterLoadingView(GameContext::LOADING_OPEN, 2, 1);
    eng::RefPtr<LoadingLayer> second(GameContext::loadingView_);
    ASSERT_NE(first.get(), second.get());
    // Twelve more frames, 0.2 s, outlast both delays. If the first open's pending step still added
    // its view, it would have done so by now.
    frames(12);
    EXPECT_EQ(viewParent(first.get()), nullptr);
    EXPECT_EQ(viewParent(second.get()), scene);
    size_t views = 0;
    for (const eng::Node* c : scene->getChildren()) views += dynamic_cast<const LoadingLayer*>(c) != nullptr;
    EXPECT_EQ(views, 1u);
    // A higher count would mean that the cancelled open still holds the view somewhere.
    EXPECT_EQ(first->refCount(), 1u);  // only the test's reference is left
}

TEST_F(LifecycleTest, BattleEntryThroughTheLoadingView) {
    runPlainScene();
    account().setEnergy(50);
    GameContext::switchToBattleScene(1, true);
    // The entry costs 10 energy, taken when the loading view opens and not when the battle is
    // built.
    EXPECT_EQ(account().energy, 40);
    EXPECT_EQ(GameContext::battleScene, nullptr);  // built on the continue tap
    eng::RefPtr<LoadingLayer> view(GameContext::loadingView_);
    ASSERT_TRUE(view);
    frames(8);
    GameContext::enterLoadingView(GameContext::LOADING_LOADED, 2, 1);
    // Thirty frames are 0.5 s, the time the view must be shown before a tap is accepted.
    frames(30);
    view->continueTap();
    ASSERT_NE(GameContext::battleScene, nullptr);
    EXPECT_EQ(GameContext::gameScene->levelId, 1);
    EXPECT_EQ(GameContext::loadingView_, nullptr);
    frames(20);  // the 0.2 s fade
    EXPECT_EQ(director().getRunningScene(), GameContext::battleScene);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(LifecycleTest, TheBattleSchedulerTicksFirstWithTheSameStep) {
    std::vector<std::pair<std::string, float>> ticks;
    int rootTarget = 0, gameTarget = 0;
    // Even a root target with the very early priority -1000 has to run after the battle scheduler,
    // so root updates see a battle world already advanced for this frame.
    GameContext::rootScheduler->scheduleUpdate(&rootTarget, -1000, false,
                                               [&](float dt) { ticks.emplace_back("root", dt); });
    GameContext::gameScheduler->scheduleUpdate(&gameTarget, 0, false,
                                               [&](float dt) { ticks.emplace_back("game", dt); });
    frames(1);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].first, "game");
    EXPECT_EQ(ticks[1].first, "root");
    EXPECT_FLOAT_EQ(ticks[0].second, ticks[1].second);
    // Both targets are addresses of locals and the callbacks capture locals by reference, so they
    // must be removed before the test returns.
    GameContext::rootScheduler->unscheduleUpdate(&rootTarget);
    GameContext::gameScheduler->unscheduleUpdate(&gameTarget);
}

TEST_F(LifecycleTest, GameNodeSubtreesPauseWithTheBattleWhileTheHudRuns) {
    eng::Scene* scene = runPlainScene();
    GameNode* world = GameNode::create();
    eng::Node* unit = eng::Node::create();
    eng::Node* deep = eng::Node::create();
    eng::Node* hud = eng::Node::create();
    scene->addChild(world);
    unit->addChild(deep);  // a subtree built first, then handed to the battle world
    // Adding the unit has to hand the battle scheduler down the whole subtree: "deep" was attached
    // earlier and is never added to the world directly.
    world->addChild(unit, 0, 7);
    scene->addChild(hud);
    int unitTicks = 0, deepTicks = 0, hudTicks = 0, lateTicks = 0;
    unit->schedule([&](float) { ++unitTicks; }, 0.f, "tick");
    deep->schedule([&](float) { ++deepTicks; }, 0.f, "tick");
    hud->schedule([&](float) { ++hudTicks; }, 0.f, "tick");
    EXPECT_EQ(world->getScheduler(), GameContext::gameScheduler);
    EXPECT_EQ(unit->getScheduler(), GameContext::gameScheduler);
    EXPECT_EQ(deep->getScheduler(), GameContext::gameScheduler);
    frames(3);
    EXPECT_EQ(unitTicks, 3);
    EXPECT_EQ(deepTicks, 3);

    // Pauses the targets registered at this moment and returns them, so that exactly these can be
    // resumed later. Nodes that join during the pause are not held.
    const auto paused = GameContext::gameScheduler->pauseAllTargets();
    eng::Node* late = eng::Node::create();
    // The timer is set before the node joins the world, so it has to move to the battle scheduler
    // along with the node.
    late->schedule([&](float) { ++lateTicks; }, 0.f, "tick");
    world->addChild(late, 0, "late");
    frames(3);
    EXPECT_EQ(unitTicks, 3);
    EXPECT_EQ(deepTicks, 3);
    EXPECT_EQ(lateTicks, 3);
    // The HUD ticked in all six frames, as it hangs on the scene and not on the battle world.
    EXPECT_EQ(hudTicks, 6);

    // Slow motion scales the root scheduler, and so the battle world with it.
    GameContext::gameScheduler->resumeTargets(paused);
    GameContext::rootScheduler->setTimeScale(0.5f);
    float seen = 0.f;
    // "seen" starts at 0, so the comparison also proves that the resumed unit ticked at all.
    unit->schedule([&](float dt) { seen = dt; }, 0.f, "dt");
    frames(1);
    EXPECT_FLOAT_EQ(seen, kDt * 0.5f);
}

}  // namespace
}  // namespace zel::test
