// The battle flow carried out by the battle model: the start with the hero, kills, completion
// with grading and the slow-motion zoom, death and revive, the endless settlement, the combo
// counter and the HUD relays.
#include <algorithm>
#include <string>

#include "app/ActionCaster.h"
#include "app/Analytics.h"
#include "app/GameContext.h"
#include "app/SlowMotion.h"
#include "app/VisibleRect.h"
#include "battle/BattleScene.h"
#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "app/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Actions.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "objects/BuffManager.h"
#include "objects/Mob.h"
#include "objects/Player.h"

namespace zel {

namespace {

// Prop numbers run from 1 and this table from 0, so prop 1 gives buff 1008 and prop 4 gives buff
// 1011.
constexpr int PROP_BUFF_IDS[4] = {1008, 1009, 1010, 1011};
constexpr float END_ZOOM_SCALE = 1.5f;
// Length of both the slow motion and the scale back to 1; END_WAIT_TIME then adds a hold, so the
// scene's battleEnd comes after 0.9 + 0.6 = 1.5 seconds of action time.
constexpr float END_ZOOM_TIME = 0.9f;
constexpr float END_WAIT_TIME = 0.6f;

// Works from the flags battleStart stored in the level, because the account's own props are
// already spent by then. The hero is passed as both units of the buff.
void givePropBuffs(Player* hero, const bool (&used)[4]) {
    if (!hero) return;
    for (int i = 0; i < 4; ++i)
        if (used[i]) BuffManager::addBattleBuff(PROP_BUFF_IDS[i], 1, hero, hero);
}

}  // namespace

// The phase turns 1 only as the last step, so kills, hits or a hero death reported during the
// set-up are ignored by unitDie, incComboNumber and heroDie.
void GameScene::battleStart() {
    LevelManager& levels = LevelManager::instance();
    // 1. The tutorial plays with a demonstration copy of the hero; the real record waits.
    isGuideLevel = LevelManager::isGuideLevel();
    // The test of savedCharInfo keeps a second start from saving the demonstration copy over the
    // real record. The swap must come before the record is read below, since the hero and the
    // reported level are taken from it.
    if (isGuideLevel && GameContext::charInfo && !savedCharInfo) {
        savedCharInfo = GameContext::charInfo;
        demoCharInfo = eng::RefPtr<CharInfo>::adopt(savedCharInfo->genFakeCharInfo());
        GameContext::charInfo = demoCharInfo.get();
    }
    // 2, 3. The hero enters at the map's hero spawn point; the camera follows it.
    CharInfo* record = GameContext::charInfo;
    auto* player = new Player(0);
    if (record && !player->init(record)) ENG_ERROR("battle %d: the hero could not be built from its record", levelId);
    const eng::Vec2 spawn = getHeroSpawnPoint();
    // The spawn point keeps a map depth, and objects stand at twice that: a spawn point of (300,
    // 120) puts the hero at x 300, height 0, depth 240.
    player->enterScene(this, {spawn.x, 0.f, spawn.y * 2.f});
    if (record) record->player = player;
    if (camera) {
        camera->setFocus(player);
        camera->relocate();
    }
    // 4. HUD and controls.
    if (battleScene) battleScene->battleStart();
    // 5. Analytics.
    analytics().missionBegin(std::to_string(levelId));
    analytics().onEvent("HeroState", {{"heroLevel", record ? record->level : 0}, {"mission", levelId}});
    // 6. Battle props: consumed now, given again after every revive.
    if (GlobalInfo* account = GameContext::globalInfo.get()) {
        Level* level = levels.getLevel();
        for (int i = 1; i <= 4; ++i) {
            const bool set = account->isPropSet(i);
            // Written for unset props too, so no flag of an earlier battle survives in the level.
            // Prop 3, for example, sets propsUsed[2] and gives buff 1010.
            if (level) level->propsUsed[i - 1] = set;
            if (!set) continue;
            BuffManager::addBattleBuff(PROP_BUFF_IDS[i - 1], 1, player, player);
            account->setProp(i, false);
        }
    }
    // 7. HUD values.
    if (battleScene) {
        battleScene->updateHeroHp();
        battleScene->setTimeMeterVisible(timeLimit > 0.f);
    }
    // 8.
    battlePhase = 1;
}

// Goes straight to the scene and records no pause reason; pauses that must be held by reason go
// through pauseFor.
void GameScene::battlePause(bool withSnapshot) {
    if (battleScene) battleScene->battlePause(withSnapshot);
}

// With both a death and a dialog holding the battle, this releases the death alone and the battle
// stays stopped. The direct call to the scene is for a pause made without a reason.
void GameScene::battleResume() {
    // What the revive and continue overlays paused; any other reason still holds the battle.
    if (isPausedFor(PAUSE_DEATH) || isPausedFor(PAUSE_TIMEOUT)) {
        resumeFor(PAUSE_DEATH);
        resumeFor(PAUSE_TIMEOUT);
    } else if (!isPaused() && battleScene) {
        battleScene->battleResume();
    }
}

void GameScene::timeOutContinue() { resumeFor(PAUSE_TIMEOUT); }

void GameScene::unitDie(Unit* unit) {
    if (battlePhase != 1 || !unit || unit->type != Object::TYPE_MOB) return;
    // Enemies on the hero's own side are no kills. Without a hero the fixed hero camp stands in
    // for the comparison.
    if (hero ? unit->camp == hero->camp : unit->camp == Object::CAMP_HERO) return;
    auto* mob = static_cast<Mob*>(unit);
    ++battleStats.kills;
    LevelManager& level = LevelManager::instance();
    level.mobDie(mob->instanceId, static_cast<int>(mob->mobId));
    if (level.updateFinishCondition(static_cast<int>(mob->mobId))) battleEnd();
}

// Grade and record are settled before the zoom starts, so nothing that happens during it changes
// them. Without a world node there is no zoom and the scene ends the battle at once.
void GameScene::battleEnd() {
    battleComplete();
    startSlowMotion(SlowMotion::LEVEL_2, END_ZOOM_TIME);
    eng::Node* world = battleScene ? battleScene->getBattleView() : nullptr;
    if (!world) {
        if (battleScene) battleScene->battleEnd();
        return;
    }
    const eng::Size savedSize = world->getContentSize();
    const eng::Vec2 savedAnchor = world->getAnchorPoint();
    const eng::Size mapSize = getCurrentMapSize();
    eng::Vec2 anchor(0.5f, 0.5f);  // the map's centre when the map has no size
    // The anchor is a fraction of the map: a hero at view x 1200 on a map 4800 wide gives 0.25.
    // Scaling then keeps the hero's point fixed on screen, which is why the content size must be
    // the map's meanwhile.
    if (hero && mapSize.width > 0.f && mapSize.height > 0.f)
        anchor = eng::Vec2(static_cast<float>(hero->getViewX()) / mapSize.width,
                           static_cast<float>(hero->getViewY()) / mapSize.height);
    world->setContentSize(mapSize);
    world->setAnchorPoint(anchor);
    world->setScale(END_ZOOM_SCALE);
    BattleScene* scene = battleScene;
    // The callback runs after this function has returned, so the saved values are captured by
    // copy. It needs no null test for the scene, since the world node came from it.
    world->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(END_ZOOM_TIME, 1.f), eng::DelayTime::create(END_WAIT_TIME),
         eng::CallFunc::create([world, savedSize, savedAnchor, scene] {
             world->setContentSize(savedSize);
             world->setAnchorPoint(savedAnchor);
             scene->battleEnd();
         })}));
}

void GameScene::battleComplete() {
    // Set before killMobs, so deaths from it that reach unitDie fail its phase test and can
    // neither add kills nor end the battle again.
    battlePhase = 2;
    const int maxHp = hero ? hero->maxHp() : 0;
    // Must be filled in before calcGrade, which receives these statistics. The result is cut to a
    // whole percent: 333 of 1000 gives 33.
    battleStats.endHpPercent = hero && maxHp > 0 ? hero->hp * 100 / maxHp : 0;
    LevelManager& levels = LevelManager::instance();
    grade = levels.calcGrade(battleStats);
    // Levels outside 0 to 99 keep the resultKind they had.
    if (levelId >= 0 && levelId <= 99) resultKind = grade == 0 ? 2 : 1;
    killMobs();
    if (GameContext::charInfo)
        GameContext::charInfo->updateLevelRecord(levelId, grade, battleStats.maxCombo, battleStats.elapsedTime);
    levels.finishLevel();
}

void GameScene::heroDie() {
    // After the win (a trap or projectile during the zoom) a death changes nothing.
    if (battlePhase != 1) return;
    ++battleStats.deaths;
    if (hero) hero->dieRemoveBuff();
    pauseFor(PAUSE_DEATH, true);
    if (battleScene) battleScene->showReviveDialog();
}

// The hero must stand again before the buffs are given, as death stripped its buffs through
// dieRemoveBuff.
void GameScene::heroRevive() {
    ++revives;
    if (hero) hero->revive();
    if (battleScene) battleScene->clearShadow();
    resumeFor(PAUSE_DEATH);
    if (Level* level = LevelManager::instance().getLevel()) givePropBuffs(hero, level->propsUsed);
}

// battleResume does not release this reason, so the battle stays stopped behind the settlement.
void GameScene::battleAccount() {
    pauseFor(PAUSE_ACCOUNT, true);
    if (battleScene) battleScene->battleAccount();
}

void GameScene::incComboNumber(int camp) {
    if (battlePhase != 1 || camp != Object::CAMP_HERO) return;
    lastHitTime = battleStats.elapsedTime;
    ++comboCount;
    ActionCaster::instance().castCombo(comboCount, false);
    battleStats.maxCombo = std::max(battleStats.maxCombo, comboCount);
}

void GameScene::updateComboNumber() {
    // Measured on the battle clock with a strict comparison: after a hit at 10 s the combo still
    // holds at 17 s and drops on the first frame past it. A count of 0 returns early, so the reset
    // is cast once.
    if (comboCount == 0 || battleStats.elapsedTime <= lastHitTime + COMBO_TIMEOUT) return;
    comboCount = 0;
    lastHitTime = battleStats.elapsedTime;
    ActionCaster::instance().castCombo(0, true);
}

// ---- HUD relays --------------------------------------------------------------------------

void GameScene::updateBloodBar(int type, int before, int after) {
    if (type == Object::TYPE_PLAYER) {
        if (battleScene) battleScene->setHeroHp(before, after);
    } else if (type == Object::TYPE_MOB) {
        // The bar is shown only if its time had run out, so this test must precede the line that
        // restarts the 5 seconds. Each further hit just extends the display.
        if (battleScene && mobHpBarTime <= 0.f) battleScene->setMobHpVisible(true);
        mobHpBarTime = MOB_HP_BAR_TIME;
        if (battleScene) battleScene->setMobHp(before, after);
    }
}

// Like the short relays after it, this does nothing without a battle scene, so the model can run
// with no HUD.
void GameScene::updateBossBar(int before, int after, int max, const std::string& name) {
    if (battleScene) battleScene->setBossHp(before, after, max, name);
}

void GameScene::updateSpBar(int before, int after) {
    if (battleScene) battleScene->setHeroSp(before, after);
}

void GameScene::updateSpBtn(int sp) {
    if (battleScene) battleScene->updateSpView(sp);
}

void GameScene::updateHeroLv(bool onlySet) {
    if (!battleScene) return;
    battleScene->setHeroLv();
    if (!onlySet) battleScene->updateHeroLv();
}

// Passes the battle's running totals, not the latest gain.
void GameScene::updateBonus() {
    if (battleScene) battleScene->updateBonus(battleStats.goldGained, battleStats.lootCount);
}

void GameScene::updateEquipString(const std::string& itemName, const eng::Color4B& colour) {
    if (battleScene) battleScene->setEquipGetString(itemName, colour);
}

void GameScene::updateBuffString(const std::string& text) {
    if (battleScene) battleScene->setBuffString(text);
}

void GameScene::updateLevelMSG(int progress) {
    if (battleScene) battleScene->updateLevelMSG(progress);
}

void GameScene::updateTitleNum(int wave) {
    if (battleScene) battleScene->setTitleNum(wave);
}

void GameScene::enableWarning(bool on) {
    if (battleScene) battleScene->enableWarning(on);
}

void GameScene::playCharming() {
    if (battleScene) battleScene->playCharming();
}

// Each volume is fully on or off; without an account both are silent.
void GameScene::resetMusicVolume() {
    const GlobalInfo* account = GameContext::globalInfo.get();
    Audio::setEffectsVolume(account && account->audioOn ? 1.f : 0.f);
    Audio::setBackgroundMusicVolume(account && account->musicOn ? 1.f : 0.f);
}

}  // namespace zel
