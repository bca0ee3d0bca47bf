/*
 * Holds the game-wide state in static members and moves the player between the title, menu and
 * battle scenes. The switches to menu and battle first close the modal overlay and clear prompts,
 * then settle state, and only then ask the director to replace the scene. Scenes and panels in
 * RefPtr slots are kept alive here, while charInfo, gameScene and battleScene are plain pointers
 * that have to be cleared when their objects go. Guides and masks share one overlay slot, emptied
 * by payClose. init sets up the schedulers the battle runs on, and reset takes everything down
 * again.
 */
#include "app/GameContext.h"

#include "app/ActionCaster.h"
#include "app/SaveNotice.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/EventNames.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/LevelIds.h"
#include "battle/LevelManager.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "gui/BattleUILayer.h"
#include "gui/ConfirmPanel.h"
#include "gui/DebugPanel.h"
#include "gui/GuideTargets.h"
#include "gui/GiftPanel.h"
#include "gui/InputLayer.h"
#include "gui/LoadingLayer.h"
#include "gui/MainUILayer.h"
#include "gui/MenuScene.h"
#include "gui/ShadowLayer.h"
#include "gui/ShieldLayer.h"
#include "gui/WelcomeScene.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "objects/Player.h"
#include "progress/GuideManager.h"
#include "progress/LeaderboardManager.h"
#include "resource/MetaData.h"
#include "resource/PackageLoader.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"

namespace zel {

eng::RefPtr<GlobalInfo> GameContext::globalInfo;
// Not owned: it is cleared together with globalInfo so that it does not outlive the account data.
CharInfo* GameContext::charInfo = nullptr;
GameScene* GameContext::gameScene = nullptr;
BattleScene* GameContext::battleScene = nullptr;
// Ticked by rootScheduler through a callback that holds a plain pointer to it, so it must be
// unscheduled before it is released.
eng::RefPtr<eng::Scheduler> GameContext::gameScheduler;
eng::Scheduler* GameContext::rootScheduler = nullptr;
eng::RefPtr<WelcomeScene> GameContext::welcomeScene_;
eng::RefPtr<MenuScene> GameContext::menuScene_;
eng::RefPtr<LoadingLayer> GameContext::loadingView_;
eng::RefPtr<ShieldLayer> GameContext::shieldLayer_;
eng::RefPtr<ConfirmPanel> GameContext::quitPanel_;
eng::RefPtr<DebugPanel> GameContext::debugPanel_;
// The single slot for a guide or mask overlay; opening one closes the other.
eng::RefPtr<ShadowLayer> GameContext::modalOverlay_;
// The guide that was requested before its screen was ready, or -1 when none waits.
int GameContext::waitingGuide_ = -1;
Slot* GameContext::curSlot_ = nullptr;
int GameContext::curEquipId_ = 0;
int GameContext::curBuffProp_ = 0;
bool GameContext::isPloting = false;
bool GameContext::isLockCamera = false;
bool GameContext::isStopMobMove = false;
bool GameContext::isDoubleMoney = false;
bool GameContext::isRefine = false;
// Set once preLoadingStart has generated the shared sheets; init and reset clear it so that they
// are generated again.
bool GameContext::isMenuLoaded = false;

namespace {

eng::Director& director() { return eng::Director::instance(); }
eng::Scene* runningScene() { return director().getRunningScene(); }

// Empties a slot of the context and takes its node off the stage.
template <class T>
void dropRetained(eng::RefPtr<T>& slot) {
    // The slot is emptied before the node is removed, so code that runs during the removal already
    // finds it empty, and the local reference keeps the node alive until the removal is done.
    const eng::RefPtr<T> node = std::move(slot);
    if (node) node->removeFromParent();
}

// Unschedules and releases the battle world's scheduler.
void dropGameScheduler() {
    eng::Scheduler* root = GameContext::rootScheduler;
    // The remembered root is only compared, not used, until it proves to be the director's current
    // scheduler; a root that has been replaced is left alone.
    if (GameContext::gameScheduler && root && root == director().getScheduler())
        root->unscheduleUpdate(GameContext::gameScheduler.get());
    GameContext::gameScheduler.reset();
}

// Builds the battle scene and fades into it. A scene that cannot be built leaves the player
// where they are and gives back the energy the entry took.
void enterBattle(int level, int energyTaken) {
    // Reached directly or from the loading view's handler. energyTaken is what the entry really
    // deducted, so a failed build adds back that amount and no more.
    BattleScene* scene = BattleScene::create(level);
    if (!scene) {
        ENG_ERROR("the battle of level %d could not be built", level);
        if (GameContext::globalInfo && energyTaken != 0)
            GameContext::globalInfo->setEnergy(GameContext::globalInfo->energy + energyTaken);
        return;
    }
    director().replaceSceneWithFade(scene, GameContext::BATTLE_FADE);
    event::post(event::REMOVE_CHAPTER);
}

// A story level past the one after the progress, unless every level is free.
bool storyLocked(int level) {
    // Without an account the progress counts as 0, which leaves level 1 open. With progress 4,
    // level 5 is open and level 6 is locked; levels above LAST_STORY_LEVEL are not story levels
    // and are never locked here.
    const int progress = GameContext::globalInfo ? GameContext::globalInfo->levelProgress : 0;
    return option::dgnFree == 0 && level > addSaturated(progress, 1) && level <= GameContext::LAST_STORY_LEVEL;
}

void promptLevelLocked() {
    ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(GameContext::LANG_LEVEL_LOCKED),
                                        runningScene(), false);
}

}  // namespace

void GameContext::init() {
    setGlobalInfo(GlobalInfo::create());
    // The battle world's scheduler lives for the whole run; a second init (tests) replaces it.
    dropGameScheduler();
    rootScheduler = director().getScheduler();
    gameScheduler = eng::RefPtr<eng::Scheduler>::adopt(new eng::Scheduler());
    eng::Scheduler* game = gameScheduler.get();
    // The scheduler's own address is the key of the update, and dropGameScheduler unschedules by
    // the same address. Since the root passes its time step on, a time scale on the root also
    // reaches the battle.
    rootScheduler->scheduleUpdate(static_cast<void*>(game), eng::Scheduler::PRIORITY_SYSTEM, false,
                                  [game](float dt) { game->update(dt); });
    // The address of this static is a unique key for the save notice's update. The check below
    // keeps a second init from registering it twice, because dropGameScheduler does not remove it.
    static int saveNoticeTag;
    if (!rootScheduler->isUpdateScheduled(&saveNoticeTag))
        rootScheduler->scheduleUpdate(static_cast<void*>(&saveNoticeTag), 0, false, [](float) { savenotice::update(); });
    gameScene = nullptr;
    battleScene = nullptr;
    welcomeScene_.reset();
    menuScene_.reset();
    dropRetained(modalOverlay_);
    waitingGuide_ = -1;
    isMenuLoaded = false;
}

void GameContext::setGlobalInfo(GlobalInfo* info) {
    // A new account leaves charInfo as it was; only null clears it.
    globalInfo = info;
    if (!info) charInfo = nullptr;
}

void GameContext::initSelectedChar(int prof) {
    // A profession without a hero record keeps the store on the current hero's documents: the
    // current bag and equipment would otherwise be saved into the other hero's.
    if (globalInfo && !globalInfo->getCharInfo(prof)) {
        globalInfo->initSelectedChar(prof);  // the error line; the current hero stays
        return;
    }
    DataCenter::instance().initSelectedChar(prof);
    if (globalInfo) globalInfo->initSelectedChar(prof);
}

CharInfo* GameContext::accountHero() { return globalInfo ? globalInfo->curCharInfo : nullptr; }

// ---- scenes ----

WelcomeScene* GameContext::getWelcomeScene(int type) {
    // The title scene is kept and reused: a later call only switches its layer. If creation fails,
    // the slot stays null and the next call tries again.
    if (welcomeScene_) {
        welcomeScene_->switchLayer(type);
        return welcomeScene_.get();
    }
    welcomeScene_ = WelcomeScene::create(type);
    return welcomeScene_.get();
}

void GameContext::releaseWelecomeScene() { welcomeScene_.reset(); }

void GameContext::switchToWelcomeScene(int type) {
    WelcomeScene* scene = getWelcomeScene(type);
    // A title scene already on the stage is not replaced by itself; in that case only its layer
    // has changed.
    if (scene && runningScene() != scene) director().replaceScene(scene);
}

MenuScene* GameContext::getMenuScene() {
    if (menuScene_) return menuScene_.get();
    // The scene is the menu from the moment it is made: what its build asks for (the hub's first
    // VIP gold refreshes the money) finds it, without the layers it has not made yet.
    menuScene_ = eng::RefPtr<MenuScene>::adopt(new MenuScene());
    // On failure the half-built scene is released and null returned, so callers must check, and
    // the next call builds anew.
    if (!menuScene_->init()) {
        ENG_ERROR_LINE();
        menuScene_.reset();
        return nullptr;
    }
    return menuScene_.get();
}

// Asking for a layer builds the whole menu scene if there is none yet; the same holds for
// getHeroPropPanel and updateMenuUIMoney.
TipsUILayer* GameContext::getTipsUILayer() {
    MenuScene* menu = getMenuScene();
    return menu ? menu->getTipsUILayer() : nullptr;
}

HeroPropPanel* GameContext::getHeroPropPanel() {
    MenuScene* menu = getMenuScene();
    MainUILayer* main = menu ? menu->getMainUILayer() : nullptr;
    return main ? main->getHeroPropPanel() : nullptr;
}

// The menu is pushed on top, so the battle scene stays on the stack and resumeBattleScene can pop
// back to it. switchToMenuScene, by contrast, ends the battle and replaces the scene.
void GameContext::pauseBattleScene() {
    if (MenuScene* menu = getMenuScene()) director().pushScene(menu);
    Audio::pauseBackgroundMusic();
}

void GameContext::resumeBattleScene() {
    // Popping the only scene would end the application.
    if (director().sceneStackSize() > 1) director().popScene();
    Audio::resumeBackgroundMusic();
}

// The same two checks that switchToBattleScene makes before it takes any energy.
bool GameContext::canEnterLevel(int level) { return !storyLocked(level) && BattleScene::canCreate(level); }

// The order matters: both refusals come before the energy is taken, and the amount taken is known
// before any path that can reach enterBattle and its refund.
void GameContext::switchToBattleScene(int level, bool withLoading) {
    ActionCaster::instance().clearPrompt();
    ActionCaster::instance().clearFrameAnimation();
    Audio::playEffect(sound::BTN_ENTER_BATTLE);
    payClose(true, -1);

    if (storyLocked(level)) {
        promptLevelLocked();
        return;
    }
    // Refused before anything is taken: a battle that cannot be built.
    if (!BattleScene::canCreate(level)) {
        ENG_ERROR("level %d cannot be entered: the level tables cannot build it", level);
        promptLevelLocked();
        return;
    }

    int taken = 0;
    if (globalInfo) {
        const int before = globalInfo->energy;
        globalInfo->setEnergy(before - option::levelEnergy);
        // Measured from the energy after the change instead of assumed to be the full cost. If
        // setEnergy stopped at 0, an energy of 4 and a cost of 6 would give taken = 4, and a
        // refund would return 4, not 6.
        taken = before - globalInfo->energy;
    }
    preLoadingStart();

    if (withLoading) {
        PackageLoader::instance()->startLoad(2, level);  // opens the loading view
        // Set after startLoad, because opening a loading view replaces the one before it. The
        // handler runs after this function has returned, so it copies level and taken.
        if (loadingView_) loadingView_->setLoadHandler([level, taken] { enterBattle(level, taken); });
        return;
    }
    PackageLoader::instance()->startRealLoad(2, level);
    // No loading view runs the load before the battle: the enemies' skeletons are built with
    // the battle, so that its first frame does not build them.
    PackageLoader::instance()->buildMobSkeletons();
    enterBattle(level, taken);
}

// Picks the guide for a return to the menu without starting it. The second value says whether to
// skip a guide that was already seen: type 1 with progress 8 gives 501 once, progress 4 gives
// none, and type 2 gives 601 on each return while a pack is missing. Other types, such as the -1
// from the quit panel, give none.
GameContext::MenuGuide GameContext::menuGuideFor(int type, int levelProgress, bool ownsAllPacks) {
    if (type == 1) {
        switch (levelProgress) {
            case 1: return {101, true};
            case 2: return {201, true};
            case 3: return {301, true};
            case 8: return {501, true};
            case 10: return {401, true};
            default: return {};
        }
    }
    if (type == 2 && !ownsAllPacks) return {601, false};
    return {};
}

void GameContext::switchToMenuScene(int type) {
    payClose(true, -1);
    preLoadingStart();
    ActionCaster::instance().clearPrompt();
    // Slow motion scales the root scheduler; the menu runs at normal speed.
    if (rootScheduler) rootScheduler->setTimeScale(1.0f);

    // The battle is unwound while its objects can still be reached: the buffs are removed through
    // gameScene and the hero first, and only then are the pointers cleared.
    if (battleScene) {
        battleScene->clearPause();
        if (gameScene) {
            gameScene->endRemoveBuff();
            if (Player* hero = gameScene->heroUnit()) hero->dieRemoveBuff();
        }
        battleScene->battlePause(false);
        battleScene = nullptr;
    }
    gameScene = nullptr;
    // The hero's record stays in use after the battle, so its pointer to the battle's unit must
    // not remain.
    if (charInfo) charInfo->player = nullptr;
    LeaderboardManager::instance().endBattle();

    // Saved after the buffs are removed and the leaderboard's battle has ended, so changes made by
    // those steps come before the write.
    DataCenter::updateData();
    DataCenter::instance().flush(false);
    Audio::playBackgroundMusic(sound::MUSIC_MAIN, true);

    // All three packs are needed; missing one is enough for the type 2 guide.
    const bool allPacks = globalInfo && globalInfo->isVip && globalInfo->isMars && globalInfo->isPet;
    const MenuGuide guide = menuGuideFor(type, globalInfo ? globalInfo->levelProgress : 0, allPacks);
    if (guide.guideId != -1) {
        GuideManager& guides = GuideManager::instance();
        if (!guide.onlyIfNotGuided || !guides.isGuided(guide.guideId)) guides.guideStart(guide.guideId);
    }

    // If the menu cannot be built, the running scene stays.
    if (MenuScene* menu = getMenuScene()) director().replaceScene(menu);
}

// ---- loading view ----

void GameContext::enterLoadingView(int type, int loadType, int level) {
    // Opening is staged: a black cover goes up at once, the view follows after LOADING_ADD_DELAY,
    // and the load itself starts LOADING_START_DELAY after that. The loaded and close steps do
    // nothing when no view is held.
    switch (type) {
        case LOADING_OPEN: {
            dropRetained(loadingView_);
            LoadingLayer* view = LoadingLayer::create();
            if (!view) return;
            loadingView_ = view;
            eng::Scene* scene = runningScene();
            if (!scene) return;
            auto* cover = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
            scene->addChild(cover, Z_LOADING_COVER);
            // The cover removes itself after the same delay that brings in the view, so it bridges
            // just that gap.
            cover->runAction(eng::Sequence::create(eng::DelayTime::create(LOADING_ADD_DELAY), eng::RemoveSelf::create()));
            // The delayed add holds its own reference: a view replaced or closed in the meantime
            // is not added.
            eng::RefPtr<LoadingLayer> held(view);
            scene->runAction(eng::Sequence::create(
                eng::DelayTime::create(LOADING_ADD_DELAY), eng::CallFunc::create([scene, held, loadType, level] {
                    // Skips a view that is no longer the current one, or that already has a parent
                    // and cannot be added again.
                    if (held.get() != loadingView_ || held->getParent()) return;
                    held->setPosition(VisibleRect::getLayerOrigin());
                    scene->addChild(held.get(), Z_LOADING_VIEW);
                    // The second delay runs on the view itself and so counts from the moment it is
                    // added.
                    held->runAction(eng::Sequence::create(
                        eng::DelayTime::create(LOADING_START_DELAY), eng::CallFunc::create([loadType, level] {
                            PackageLoader::instance()->startRealLoad(loadType, level);
                        })));
                })));
            return;
        }
        case LOADING_LOADED:
            if (loadingView_) loadingView_->changeState();
            return;
        case LOADING_CLOSE:
            dropRetained(loadingView_);
            return;
        default:
            return;
    }
}

void GameContext::preLoadingStart() {
    // Both scene switches call this, so whichever comes first generates the sheets and later calls
    // return at once.
    if (isMenuLoaded) return;
    for (const char* sheet : {"PetImageBack", "Battle0", "SkillIcon0", "Input0", "BattleFinished", "talk"})
        PackageLoader::instance()->genUIPackage(sheet);
    isMenuLoaded = true;
}

// ---- overlays, shield, panels ----

void GameContext::payRequest(int type, bool /*flag*/) {
    // Closes the overlay without resuming, since the hero has to be revived first. Only types 4
    // and 13 revive; the last call then passes the type on, which lets payClose resume the battle.
    payClose(false, -1);
    if (type != 4 && type != 13) return;
    if (!gameScene) return;
    gameScene->heroRevive();
    payClose(true, type);
}

// Does two separate jobs: it closes the overlay, if there is one, and may resume the battle. A
// type of -1 means close only, so payClose(true, -1) never resumes.
void GameContext::payClose(bool resume, int type) {
    if (modalOverlay_) {
        // Closed from its own touch handler: it stays alive until the next frame.
        const eng::RefPtr<ShadowLayer> overlay = std::move(modalOverlay_);
        ActionCaster::instance().pushDelayNode(overlay.get());
        overlay->removeFromParent();
    }
    // The battle scene must be on the stage and have finished entering; otherwise the overlay
    // still closes but the battle is not resumed here.
    if (resume && gameScene && type != -1 && battleScene && battleScene->isRunning() && battleScene->isEntered())
        gameScene->battleResume();
}

// Closes the current overlay before any check, so a guide that has no row, no host or no ready
// screen still leaves the slot empty.
void GameContext::showMenuGuide(int guideId) {
    payClose(true, -1);
    const GuideData* row = ResourceManager::instance().getGuideData(guideId);
    if (!row) return;
    eng::Node* host = nullptr;
    // Scene 1 puts the guide on the battle, 2 on the menu, which is built if needed, and other
    // values on whatever scene is running.
    if (row->scene == 1)
        host = battleScene;
    else if (row->scene == 2)
        host = getMenuScene();
    else
        host = runningScene();
    if (!host) return;
    // A screen that is not ready parks the guide id; updateMenuGuide tries again later.
    if (!guide::screenReady(*row)) {
        waitingGuide_ = guideId;
        return;
    }
    waitingGuide_ = -1;
    ShadowLayer* overlay = ShadowLayer::create(ShadowLayer::SHADOW_GUIDE);
    if (!overlay) return;
    // The overlay keeps a pointer to the table row, so the row has to outlive it.
    overlay->guideData = row;
    overlay->setPosition(VisibleRect::getLayerOrigin());
    host->addChild(overlay, Z_MODAL_OVERLAY);
    modalOverlay_ = overlay;  // its host may go before the overlay is closed
}

void GameContext::updateMenuGuide() {
    if (waitingGuide_ == -1) return;
    // A waiting guide is dropped once the guide manager has moved on: if 201 waits and curGuideId
    // becomes 301, 201 is forgotten.
    if (GuideManager::instance().curGuideId != waitingGuide_) {
        waitingGuide_ = -1;
        return;
    }
    const GuideData* row = ResourceManager::instance().getGuideData(waitingGuide_);
    if (!row) {
        waitingGuide_ = -1;
        return;
    }
    // showMenuGuide clears the waiting id itself once the screen is ready.
    if (guide::screenReady(*row)) showMenuGuide(waitingGuide_);
}

// Uses the same slot as the guides, so a mask takes the place of an open guide.
void GameContext::showMask() {
    payClose(true, -1);
    eng::Scene* scene = runningScene();
    if (!scene) return;
    ShadowLayer* overlay = ShadowLayer::create(ShadowLayer::SHADOW_MASK);
    if (!overlay) return;
    overlay->setPosition(VisibleRect::getLayerOrigin());
    scene->addChild(overlay, Z_MODAL_OVERLAY);
    modalOverlay_ = overlay;
}

// Any earlier shield goes first, so there is at most one. With remove set, z and alpha are not
// used, which is why callers pass zeros.
void GameContext::enterShield(int z, bool remove, int alpha) {
    dropRetained(shieldLayer_);
    if (remove) return;
    eng::Scene* scene = runningScene();
    if (!scene) return;
    // Alpha is narrowed to 8 bits and should be 0 to 255; 256 would wrap to 0.
    ShieldLayer* shield = ShieldLayer::create(eng::Color4B(0, 0, 0, static_cast<uint8_t>(alpha)));
    if (!shield) return;
    shieldLayer_ = shield;
    shield->setPosition(VisibleRect::getLayerOrigin());
    scene->addChild(shield, z);
}

eng::Node* GameContext::shieldNode() { return shieldLayer_.get(); }

void GameContext::castGiftPanel(int type) {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    // No reference is kept here: the scene holds the panel, and the name given to it is the way to
    // find it again.
    if (GiftPanel* panel = GiftPanel::create(type)) scene->addChild(panel, Z_GIFT_PANEL, BattleScene::GIFT_PANEL_NAME);
}

void GameContext::openDebugPanel(bool open) {
    // Opening while a panel is up replaces it with a new one.
    dropRetained(debugPanel_);
    if (!open) return;
    eng::Scene* scene = runningScene();
    if (!scene) return;
    DebugPanel* panel = DebugPanel::create();
    if (!panel) return;
    debugPanel_ = panel;
    scene->addChild(panel, Z_DEBUG_PANEL);
}

// Asks before leaving the battle. The left button takes away the panel and the shield and stays;
// the right one does the same and then switches to the menu.
void GameContext::quitCheckConfirm() {
    dropRetained(quitPanel_);
    const auto& rm = ResourceManager::instance();
    ConfirmPanel* panel = ConfirmPanel::create(rm.getLangData(123), rm.getLangData(118), rm.getLangData(117));
    if (!panel) return;
    auto closePanel = [] { dropRetained(quitPanel_); };
    panel->setLeftEndListener([closePanel] {
        closePanel();
        enterShield(0, true, 0);
    });
    panel->setRightEndListener([closePanel] {
        // The pause view is closed before the switch, because switchToMenuScene clears
        // battleScene.
        if (battleScene) battleScene->closePauseView();
        closePanel();
        enterShield(0, true, 0);
        switchToMenuScene(-1);
    });
    // The shield is fully transparent and is added to the running scene ahead of the panel; both
    // listeners remove it.
    enterShield(Z_QUIT_SHIELD, false, 0);
    eng::Scene* scene = runningScene();
    if (!scene) return;
    panel->setPosition(VisibleRect::center());
    scene->addChild(panel, Z_QUIT_PANEL);
    quitPanel_ = panel;
}

// ---- forwards into the battle ----

PlotLayer* GameContext::getPlotLayer() { return battleScene ? battleScene->getPlotLayer() : nullptr; }

eng::Node* GameContext::getBattleView() { return battleScene ? battleScene->getBattleView() : nullptr; }

void GameContext::setBattleUIVisible(bool visible) {
    if (!battleScene) return;
    // An overlay keeps them hidden until it goes (the battle scene shows them again then).
    if (visible && battleScene->hasOverlay()) return;
    // The HUD and the input controls are shown and hidden together; hiding is never held back by
    // an overlay.
    if (BattleUILayer* hud = battleScene->getHud()) hud->setVisible(visible);
    if (InputLayer* input = battleScene->getInputLayer()) input->setControlsShown(visible);
}

void GameContext::battleStart() {
    if (gameScene) gameScene->battleStart();
}

void GameContext::showBattleUI() {
    if (battleScene) battleScene->clearShadow();
}

void GameContext::updateMenuUIMoney() {
    MenuScene* menu = getMenuScene();
    if (MainUILayer* main = menu ? menu->getMainUILayer() : nullptr) main->updateMoney();
}

void GameContext::updateBattleSpCost() {
    if (InputLayer* input = battleScene ? battleScene->getInputLayer() : nullptr) input->updateSpCost();
}

void GameContext::enableGo(bool on) {
    // The portals follow the go sign, so without a battle scene neither is touched.
    if (!battleScene) return;
    if (BattleUILayer* hud = battleScene->getHud()) hud->enableGo(on);
    if (gameScene) gameScene->setPortalsActivate(on);
}

void GameContext::enableBossWarning() {
    if (!battleScene) return;
    const int level = LevelManager::instance().getCurrentLevelID();
    // Levels 1000 to 1005 and the arena get no boss warning: 1005 is silent, while 1006 would show
    // it unless it is the arena.
    if ((level >= 1000 && level <= 1005) || level == ARENA_LEVEL) return;
    if (BattleUILayer* hud = battleScene->getHud()) hud->enableBossWarning();
}

void GameContext::enableWpTry(bool on) {
    if (!battleScene) return;
    battleScene->enableCharming(on);
    if (BattleUILayer* hud = battleScene->getHud()) hud->enableWpTry(on);
}

void GameContext::enableWarningDouble() {
    if (BattleUILayer* hud = battleScene ? battleScene->getHud() : nullptr) hud->enableWarningDouble();
}

void GameContext::enableWarningSp() {
    // Needs a hero and a battle scene on the stage, so nothing is shown while the menu is pushed
    // over the battle.
    if (!gameScene || !gameScene->heroUnit() || !battleScene || !battleScene->isRunning()) return;
    if (BattleUILayer* hud = battleScene->getHud()) hud->enableWarningSp();
}

void GameContext::showBattleGuide(int id) {
    if (InputLayer* input = battleScene ? battleScene->getInputLayer() : nullptr) input->enterInputGuide(id);
}

// Run when the application object is destroyed, after the save. The single nodes come off the
// stage before the context lets go of the title and menu scenes.
void GameContext::reset() {
    dropRetained(loadingView_);
    dropRetained(shieldLayer_);
    dropRetained(debugPanel_);
    dropRetained(quitPanel_);
    dropRetained(modalOverlay_);
    releaseWelecomeScene();
    menuScene_.reset();
    // Must come before rootScheduler is cleared, since it needs that pointer to unschedule the
    // battle's scheduler.
    dropGameScheduler();
    rootScheduler = nullptr;
    setGlobalInfo(nullptr);
    charInfo = nullptr;
    gameScene = nullptr;
    battleScene = nullptr;
    curSlot_ = nullptr;
    curEquipId_ = 0;
    curBuffProp_ = 0;
    isPloting = isLockCamera = isStopMobMove = isDoubleMoney = isRefine = isMenuLoaded = false;
}

}  // namespace zel
