// The battle's pauses by reason: each reason is held at most once and held on the battle
// scene's per-reason pause, so the battle stops at the first and runs again at the last.
#include "battle/BattleScene.h"
#include "battle/GameScene.h"

namespace zel {

namespace {

BattleScene::PauseReason sceneReason(GameScene::PauseReason reason) {
    switch (reason) {
        case GameScene::PAUSE_MENU: return BattleScene::PAUSE_MENU;
        case GameScene::PAUSE_DEATH: return BattleScene::PAUSE_HERO_DEATH;
        case GameScene::PAUSE_TIMEOUT: return BattleScene::PAUSE_TIME_OUT;
        case GameScene::PAUSE_DIALOG: return BattleScene::PAUSE_DIALOG;
        case GameScene::PAUSE_CUT_IN: return BattleScene::PAUSE_PET_CUT_IN;
        case GameScene::PAUSE_STORY: return BattleScene::PAUSE_STORY;
        case GameScene::PAUSE_OFFER: return BattleScene::PAUSE_OFFER;
        case GameScene::PAUSE_ACCOUNT: return BattleScene::PAUSE_ACCOUNT;
    }
    return BattleScene::PAUSE_MENU;
}

}  // namespace

void GameScene::pauseFor(PauseReason reason, bool withSnapshot) {
    const unsigned bit = 1u << reason;
    if (pauseReasons & bit) return;
    pauseReasons |= bit;
    if (battleScene) battleScene->holdPause(sceneReason(reason), withSnapshot);
}

void GameScene::resumeFor(PauseReason reason) {
    const unsigned bit = 1u << reason;
    if (!(pauseReasons & bit)) return;
    pauseReasons &= ~bit;
    if (battleScene) battleScene->releasePause(sceneReason(reason));
}

}  // namespace zel
