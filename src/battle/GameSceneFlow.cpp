// The battle flow carried out by the battle model: only what the objects call so far. The
// start with the hero, completion with grading and zoom, death and revive, and the HUD
// relays' full behaviour come with the battle flow; these bodies count kills, keep the combo
// and hand bar values to the HUD and the controls when they exist.
#include <algorithm>

#include "app/ActionCaster.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "gui/BattleUILayer.h"
#include "gui/InputLayer.h"
#include "objects/Mob.h"
#include "objects/Player.h"

namespace zel {

void GameScene::battleStart() { battlePhase = 1; }

void GameScene::battlePause(bool withSnapshot) {
    if (battleScene) battleScene->battlePause(withSnapshot);
}

void GameScene::battleResume() {
    if (battleScene) battleScene->clearPause();
}

void GameScene::unitDie(Unit* unit) {
    if (battlePhase != 1 || !unit || unit->type != Object::TYPE_MOB) return;
    if (hero ? unit->camp == hero->camp : unit->camp == Object::CAMP_HERO) return;
    auto* mob = static_cast<Mob*>(unit);
    ++battleStats.kills;
    LevelManager& level = LevelManager::instance();
    level.mobDie(mob->instanceId, static_cast<int>(mob->mobId));
    if (level.updateFinishCondition(static_cast<int>(mob->mobId))) {
        battlePhase = 2;
        killMobs();
        if (battleScene) battleScene->battleEnd();
    }
}

void GameScene::incComboNumber(int camp) {
    if (battlePhase != 1 || camp != Object::CAMP_HERO) return;
    lastHitTime = battleStats.elapsedTime;
    ++comboCount;
    ActionCaster::instance().castCombo(comboCount, false);
    battleStats.maxCombo = std::max(battleStats.maxCombo, comboCount);
}

void GameScene::updateComboNumber() {
    if (comboCount == 0 || battleStats.elapsedTime <= lastHitTime + COMBO_TIMEOUT) return;
    comboCount = 0;
    lastHitTime = battleStats.elapsedTime;
    ActionCaster::instance().castCombo(0, true);
}

void GameScene::updateBloodBar(int type, int before, int after) {
    BattleUILayer* h = hud();
    if (type == Object::TYPE_PLAYER) {
        if (h) h->setHeroHp(before, after);
    } else if (type == Object::TYPE_MOB) {
        if (h && mobHpBarTime <= 0.f) h->setMobHpVisible(true);
        mobHpBarTime = MOB_HP_BAR_TIME;
        if (h) h->setMobHp(before, after);
    }
}

void GameScene::updateSpBar(int before, int after) {
    if (BattleUILayer* h = hud()) h->setHeroSp(before, after);
}

void GameScene::updateSpBtn(int sp) {
    if (battleScene && battleScene->getInputLayer()) battleScene->getInputLayer()->updateSpView(sp);
}

void GameScene::enableWarning(bool on) {
    if (battleScene) battleScene->enableWarning(on);
}

void GameScene::playCharming() {
    if (battleScene) battleScene->playCharming();
}

}  // namespace zel
