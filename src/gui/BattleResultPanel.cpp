/*
 * Turns a battle's result type and level id into side effects and a child screen. The init method
 * stores the result, lets one of three build methods create the panel, then reports to analytics.
 * The lose view asks screenFor which panel to use, so resultType has to be set before it runs.
 * Success also updates achievements and quests and pauses the battle model. A panel that can't be
 * created is skipped, and init still succeeds.
 */
#include "gui/BattleResultPanel.h"

#include <string>

#include "app/Analytics.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/EventDispatcher.h"
#include "gui/ArenaResultPanels.h"
#include "gui/BattleAccountPanel.h"
#include "gui/ResultLevel.h"
#include "gui/RevivePanel.h"
#include "gui/WinPanel.h"
#include "progress/AchievementManager.h"
#include "progress/ArenaManager.h"
#include "progress/QuestManager.h"

namespace zel {
namespace {

void post(const char* name) { eng::Director::instance().getEventDispatcher()->dispatchCustomEvent(name); }

}  // namespace

BattleResultPanel* BattleResultPanel::create(int resultType, std::function<void()> exitCallback) {
    return eng::createWith<BattleResultPanel>(resultType, std::move(exitCallback));
}

// A win counts as the arena's for ARENA_LEVEL and for ids above 80000, but a defeat only for
// ARENA_LEVEL itself: losing another level above 80000 gives SCREEN_REVIVE, while winning it gives
// SCREEN_ARENA_WIN.
BattleResultPanel::Screen BattleResultPanel::screenFor(int type, int levelId) {
    switch (type) {
        case RESULT_SUCCESS: return isArenaWin(levelId) ? SCREEN_ARENA_WIN : SCREEN_WIN;
        case RESULT_ACCOUNT: return SCREEN_ACCOUNT;
        case RESULT_TIMEOUT: return levelId == ARENA_LEVEL ? SCREEN_ARENA_FAIL : SCREEN_TIMEOUT_REVIVE;
        default: return levelId == ARENA_LEVEL ? SCREEN_ARENA_FAIL : SCREEN_REVIVE;
    }
}

bool BattleResultPanel::init(int type, std::function<void()> exit) {
    if (!eng::Node::init()) return false;
    resultType = type;
    exitCallback = std::move(exit);
    scheduleUpdate();
    const std::string mission = std::to_string(currentLevelId());
    switch (type) {
        case RESULT_LOSE:
            buildLoseView();
            analytics().missionFailed(mission, "hero die");
            break;
        case RESULT_SUCCESS:
            buildSuccessView();
            analytics().missionCompleted(mission);
            break;
        case RESULT_TIMEOUT:
            buildLoseView();
            analytics().missionFailed(mission, "time out");
            break;
        case RESULT_ACCOUNT:
            buildAccountView();
            analytics().missionCompleted(mission);
            break;
        default: break;
    }
    return true;
}

void BattleResultPanel::buildLoseView() {
    if (screenFor(resultType, currentLevelId()) == SCREEN_ARENA_FAIL) {
        post(event::ARENA_CHALLENGE_FAILED);
        if (auto* fail = ArenaFailPanel::create()) addChild(fail, 1000);
        return;
    }
    RevivePanel* revive = RevivePanel::create();
    if (!revive) return;
    addChild(revive, 0, REVIVE_NAME);
    if (resultType != RESULT_TIMEOUT) return;
    // The revive panel stays hidden while the banner drops in, holds and fades: 1 + 1.5 + 0.5 = 3
    // seconds.
    revive->setVisible(false);
    eng::Sprite* banner = eng::Sprite::create(TIME_OVER_IMAGE);
    if (!banner) {
        // Without a banner no action would reveal the panel, so it is shown at once.
        revive->setVisible(true);
        return;
    }
    banner->setPosition(eng::Vec2(400, 550));
    addChild(banner, 100);
    banner->runAction(eng::Sequence::create(
        eng::EaseBackOut::create(eng::MoveTo::create(1.f, eng::Vec2(400, 240))), eng::DelayTime::create(1.5f),
        eng::FadeOut::create(0.5f), eng::CallFunc::create([this] {
            // Looked up by name when the banner ends, because the panel may have been removed in
            // the meantime and a captured pointer would then dangle.
            if (eng::Node* panel = getChildByName(REVIVE_NAME)) panel->setVisible(true);
        })));
}

void BattleResultPanel::buildSuccessView() {
    const int levelId = currentLevelId();
    AchievementManager::instance().onCarBonWin(levelId);
    if (GameScene* model = GameContext::gameScene) {
        model->resetSlowMotion();
        model->pauseFor(GameScene::PAUSE_DIALOG, true);
    }
    if (isArenaWin(levelId)) {
        post(event::ARENA_CHALLENGE_WIN);
        // Ids above 80000 share the event and the panel, but the quest and the arena achievement
        // advance only in the arena level.
        if (levelId == ARENA_LEVEL) {
            QuestManager::getInstance().update(7, 1, false);
            AchievementManager::instance().onArenaWin(ArenaManager::getInstance().replaceRank, false);
        }
        // The arena panel hangs on the running scene, so removing this node doesn't take it away.
        eng::Scene* running = eng::Director::instance().getRunningScene();
        if (auto* win = ArenaWinPanel::create(); win && running) running->addChild(win, 100);
        return;
    }
    // Ids 1000 to 1999 pass 9 to the quest manager, others pass 1: level 1500 gives 9, level 2000
    // gives 1.
    QuestManager::getInstance().update(levelId >= 1000 && levelId <= 1999 ? 9 : 1, 1, false);
    if (auto* win = WinPanel::create()) addChild(win, 10);
}

void BattleResultPanel::buildAccountView() {
    if (auto* account = BattleAccountPanel::create()) addChild(account, 0);
}

}  // namespace zel
