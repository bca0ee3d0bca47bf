// The UI observer's routing of flow and data codes, in battle and outside it.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "app/EventUI.h"
#include "app/ShellFixture.h"
#include "engine/scene/EventDispatcher.h"
#include "gui/ShadowLayer.h"

namespace zel::test {
namespace {

class UIObserverTest : public ShellFixture {};

TEST_F(UIObserverTest, FlowCodesInBattle) {
    // A row holds the entire log expected for its code, so an empty list says the code reaches
    // neither recorder. Codes -1 and 99 lie outside the run from 0 to 14 and have to be ignored.
    // Code 10 is the only one that sets mobsActive, and code 7 the only one that moves the cut
    // scene on.
    struct Case {
        int code;
        CallLog calls;
        int cutSceneSteps;
        int sceneChanges;
        bool mobsActive;
    } cases[] = {
        {0, {"model.battleStart"}, 0, 0, false},
        {1, {}, 0, 0, false},
        {2, {}, 0, 0, false},
        {3, {}, 0, 0, false},
        {4, {}, 0, 0, false},
        {5, {}, 0, 0, false},
        {6, {"model.heroRevive", "model.battleResume"}, 0, 0, false},
        {7, {}, 1, 0, false},
        {8, {}, 0, 0, false},
        {9, {}, 0, 0, false},
        {10, {"scene.battleCountEnd", "scene.showInputLayer"}, 0, 0, true},
        {11, {"model.heroRevive", "model.battleResume"}, 0, 0, false},
        {12, {}, 0, 1, false},
        {13, {}, 0, 0, false},
        {14, {}, 0, 0, false},
        {-1, {}, 0, 0, false},
        {99, {}, 0, 0, false},
    };
    runRecordingBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE("flow " + std::to_string(c.code));
        log.clear();
        // The rows share one scene and model, so what a code may change is put back first. The
        // waiting flag is set after the reset, which could otherwise undo it.
        LevelManager::instance().reset();
        LevelManager::instance().cutScene().waiting = true;
        model->mobsActive = false;
        postFlowEvent(c.code);
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(LevelManager::instance().cutScene().step, c.cutSceneSteps);
        // A cut scene step also ends the wait: code 7 leaves step 1 and waiting false, code 12
        // leaves step 0 and waiting true.
        EXPECT_EQ(LevelManager::instance().cutScene().waiting, c.cutSceneSteps == 0);
        EXPECT_EQ(LevelManager::instance().changeScenes, c.sceneChanges);
        EXPECT_EQ(model->mobsActive, c.mobsActive);
    }
}

TEST_F(UIObserverTest, TheTitleCardOfALeaderboardBattleStartsTheCount) {
    runRecordingBattle();
    // No row of the table test logs battleCountStart; the rank id set here is what adds it after
    // the model's start.
    LeaderboardManager::instance().currentRankId = 2;
    postFlowEvent(EventUI::FLOW_PRELOG_CLOSED);
    EXPECT_EQ(log, (CallLog{"model.battleStart", "scene.battleCountStart"}));
    EXPECT_FALSE(model->mobsActive);
}

TEST_F(UIObserverTest, AClosedGuideStepGoesOnToTheNext) {
    runPlainScene();
    GuideManager::instance().guideStart(22);
    ASSERT_NE(GameContext::modalOverlay_, nullptr);
    // Holding a reference keeps the first overlay alive once it is closed, so its parent can still
    // be read and its address can't be reused by the second overlay, which the last comparison
    // relies on.
    eng::RefPtr<ShadowLayer> first(GameContext::modalOverlay_);
    postFlowEvent(EventUI::FLOW_GUIDE_CLOSED);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(GuideManager::instance().curGuideId, 23);
    ASSERT_NE(GameContext::modalOverlay_, nullptr);
    EXPECT_NE(GameContext::modalOverlay_, first.get());
}

TEST_F(UIObserverTest, ARevivedHeroResumesOnlyABattleOnStage) {
    RecordingBattleScene* battle = runRecordingBattle();
    GameContext::pauseBattleScene();  // the pushed pause view covers the battle
    frames(1);
    EXPECT_FALSE(battle->isRunning());
    // The hero is revived, but no model.battleResume follows, because the covered battle scene
    // isn't running.
    postFlowEvent(EventUI::FLOW_TIMEOUT_CLOSED);
    EXPECT_EQ(log, (CallLog{"model.heroRevive"}));
}

TEST_F(UIObserverTest, EveryFlowCodeOutsideBattleDoesNothing) {
    runPlainScene();
    // Nothing is reset between these sixteen codes, so a step or scene change counted for one of
    // them would still show after the loop.
    for (int code = -1; code <= 14; ++code) postFlowEvent(code);
    EXPECT_EQ(LevelManager::instance().cutScene().step, 0);
    EXPECT_EQ(LevelManager::instance().changeScenes, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(UIObserverTest, GuideClosedClosesTheContextOverlay) {
    runPlainScene();
    GameContext::showMask();
    ASSERT_NE(GameContext::modalOverlay_, nullptr);
    postFlowEvent(EventUI::FLOW_GUIDE_CLOSED);
    EXPECT_EQ(GameContext::modalOverlay_, nullptr);
}

TEST_F(UIObserverTest, DataCodesRefreshTheMenuMoneyOnlyForTheCurrencies) {
    struct Case {
        const char* member;
        bool refresh;
    } cases[] = {{"money", true}, {"energy", true}, {"cash", true}, {"levelProgress", false}, {"nick", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // No menu scene: a refresh makes one.
        GameContext::menuScene_.reset();
        // No event is posted by hand: the write to the global field itself has to reach the
        // observer.
        dc().setGlobalBase(c.member, eng::Value(7));
        EXPECT_EQ(GameContext::menuScene_ != nullptr, c.refresh);
    }
}

TEST_F(UIObserverTest, APlainCustomEventUnderTheUINameIsIgnored) {
    GameContext::reset();
    UIObserver::instance().init();
    eng::Director::instance().getEventDispatcher()->dispatchCustomEvent(EventUI::EVENT_NAME);
    EXPECT_EQ(GameContext::menuScene_, nullptr);
    // Registering again keeps one observer listener.
    UIObserver::instance().init();
    // SetUp registered the observer too, so this is the count after three init calls.
    EXPECT_EQ(eng::Director::instance().getEventDispatcher()->listenerCount(EventUI::EVENT_NAME), 1u);
}

}  // namespace
}  // namespace zel::test
