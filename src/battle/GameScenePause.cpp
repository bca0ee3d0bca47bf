// The battle's pauses by reason, the hero's death and the HUD relays of the fighters.
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "gui/BattleUILayer.h"

namespace zel {

void GameScene::pauseFor(PauseReason reason, bool withSnapshot) {
    const unsigned bit = 1u << reason;
    if (pauseReasons & bit) return;
    const bool first = pauseReasons == 0;
    pauseReasons |= bit;
    if (first && battleScene) battleScene->battlePause(withSnapshot);
}

void GameScene::resumeFor(PauseReason reason) {
    const unsigned bit = 1u << reason;
    if (!(pauseReasons & bit)) return;
    pauseReasons &= ~bit;
    if (pauseReasons == 0 && battleScene) battleScene->clearPause();
}

void GameScene::heroDie() { pauseFor(PAUSE_DEATH, true); }

void GameScene::updateBonus() {
    if (BattleUILayer* h = hud()) h->updateBonus(battleStats.goldGained, battleStats.lootCount);
}

void GameScene::updateBossBar(int before, int after, int max, const std::string& name) {
    if (BattleUILayer* h = hud()) h->setBossHp(before, after, max, name);
}

}  // namespace zel
