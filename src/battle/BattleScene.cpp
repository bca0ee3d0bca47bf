/*
 * Runs one battle as a scene: it builds the world layer and the model, then layers the HUD,
 * controls, overlays, story and screen effects over them. init does the building in a fixed order
 * and leaves the battle paused until battleStart lets it run; from then on update drives the model
 * each frame. Pausing works by stopping the targets of the shared battle scheduler, which addChild
 * hands to nearly all children. GameContext and LevelManager hold plain pointers to the running
 * scene or its model, so teardown has to clear them. The child pointers are plain as well and are
 * set to null when their node is removed.
 */
#include "battle/BattleScene.h"

#include <limits>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "app/VisibleRect.h"
#include "battle/BattleLayer.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "battle/PauseSnapshot.h"
#include "engine/core/Log.h"
#include "engine/media/GLProgram.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gui/BattleUILayer.h"
#include "gui/InputLayer.h"
#include "gui/ShadowLayer.h"
#include "plot/PlotLayer.h"
#include "plot/PlotTrigger.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "sprites/UnitSprite.h"

namespace zel {

BattleScene* BattleScene::create(int levelId) { return eng::createWith<BattleScene>(levelId); }

// Needs no scene, so a caller can test an id before building one. init repeats the check ahead of
// the teardown of a running battle, so a bad id leaves that battle untouched.
bool BattleScene::canCreate(int levelId) {
    const ResourceManager& rm = ResourceManager::instance();
    const LevelData* level = rm.getLevelData(levelId);
    if (!level) {
        ENG_ERROR("level.json: no level %d", levelId);
        return false;
    }
    if (level->scenes.empty()) {
        ENG_ERROR("level.json: level %d has no scenes", levelId);
        return false;
    }
    if (!rm.getLevelDescData(levelId)) {
        ENG_ERROR("levelDesc.json: no row for level %d", levelId);
        return false;
    }
    return true;
}

BattleScene::BattleScene() = default;

BattleScene::~BattleScene() {
    darkLayer.reset();
    // The globals are cleared only while they still point here; a newer battle may have put its
    // own scene and model there.
    if (GameContext::battleScene == this) GameContext::battleScene = nullptr;
    if (model && GameContext::gameScene == model.get()) GameContext::gameScene = nullptr;
}

bool BattleScene::init(int id) {
    // Keeps update from stepping the model until battleStart clears it.
    paused = true;
    if (!canCreate(id)) return false;
    if (!eng::Scene::init()) return false;
    levelId = id;
    setName(NAME);
    // A battle still shown (the endless restart, a second entry during the fade) is torn down
    // before this one is built; what was set for the new battle stays.
    if (BattleScene* old = GameContext::battleScene; old && old != this) {
        const bool doubleMoney = GameContext::isDoubleMoney;
        old->releaseModel();
        GameContext::isDoubleMoney = doubleMoney;
    }
    // Must come before the first child is added: addChild passes on whatever scheduler the scene
    // has at that moment.
    if (GameContext::gameScheduler) setScheduler(GameContext::gameScheduler.get());
    BattleLayer* world = BattleLayer::create();
    worldLayer = world;
    addAtOrigin(world, 0);
    model = std::make_unique<GameScene>(id, this);
    model->init();
    // Set before startLevel, so that code run by the level's start finds this scene and its model
    // through the globals.
    GameContext::battleScene = this;
    GameContext::gameScene = model.get();
    LevelManager& levels = LevelManager::instance();
    levels.setGameScene(model.get());
    if (!levels.startLevel(id)) return false;
    model->battleStart();
    scheduleUpdate();
    PlotTrigger::checkTrigger(TRIGGER_BATTLE_BUILT, levels.getCurrentCutSceneID());
    if (const LevelDescData* desc = ResourceManager::instance().getLevelDescData(id))
        world->initWeather(desc->weather, model->getCurrentMapSize().width);
    return true;
}

void BattleScene::update(float dt) {
    // A frame with practically no time in it is skipped whole, tips and finished effects included.
    if (dt < std::numeric_limits<float>::epsilon()) return;
    // The feedback caster runs here too: tips queued during a battle are shown in it.
    ActionCaster& caster = ActionCaster::instance();
    caster.updatePromptTips(dt);
    caster.clearGuideHands();
    caster.performDelay();
    finishedEffects.clear();  // the effects completed last frame go now
    if (!paused && model) model->update(dt);
    // The pick-up log clears itself after a while.
    if (hud && hud->updateShowTime() > EQU_TEXT_FRAMES) hud->resetEquText();
}

void BattleScene::onEnter() {
    eng::Scene::onEnter();
    GameContext::releaseWelecomeScene();
    entered = true;
}

void BattleScene::releaseModel() {
    // Makes a second call harmless: a battle already torn down by its successor's init comes here
    // again from cleanup and must not disturb what the successor has set.
    if (!model) return;
    // Both outside pointers to the model go before the model itself, so its teardown cannot be
    // reached through them.
    if (GameContext::gameScene == model.get()) GameContext::gameScene = nullptr;
    if (LevelManager::instance().getGameScene() == model.get()) LevelManager::instance().setGameScene(nullptr);
    model.reset();
    if (GameContext::battleScene == this) GameContext::battleScene = nullptr;
}

void BattleScene::cleanup() {
    releaseModel();
    eng::Scene::cleanup();
}

void BattleScene::addChild(eng::Node* child, int z, const std::string& name) {
    // The gift offer and the loading view are left on the scheduler they came with; on the
    // battle's they would freeze with it.
    if (child && name != GIFT_PANEL_NAME && z != LOADING_VIEW_Z) child->setScheduler(getScheduler());
    eng::Scene::addChild(child, z, name);
}

void BattleScene::addChild(eng::Node* child, int z, int tag) {
    if (!child) return;
    child->setScheduler(getScheduler());
    child->setTag(tag);
    // Goes straight to the base class, past the name and z exceptions of the other form, and keeps
    // the name the child already has.
    eng::Scene::addChild(child, z, child->getName());
}

void BattleScene::addAtOrigin(eng::Node* node, int z) {
    if (!node) return;
    node->setPosition(VisibleRect::getLayerOrigin());
    addChild(node, z);
}

// ---- Start, controls ---------------------------------------------------------------------

void BattleScene::battleStart() {
    if (worldLayer) worldLayer->setPosition(VisibleRect::getLayerOrigin());
    // A repeated start replaces the HUD rather than stacking a second one; showInputLayer does the
    // same for the controls.
    if (hud) hud->removeFromParent();
    hud = eng::createWith<BattleUILayer>();
    addAtOrigin(hud, HUD_Z);
    showInputLayer();
    if (overlay) overlay->removeFromParent();
    overlay = nullptr;
    // The overlay is already gone here, so this call only shows the controls and the HUD and takes
    // off the dark layer.
    if (levelId > 100) clearShadow();
    paused = false;
}

void BattleScene::showInputLayer() {
    if (inputLayer) inputLayer->removeFromParent();
    inputLayer = eng::createWith<InputLayer>();
    addAtOrigin(inputLayer, INPUT_Z);
}

void BattleScene::battleCountStart() {
    if (hud) hud->enablePVPBattle(true);
}

void BattleScene::battleCountEnd() {
    if (hud) hud->enablePVPBattle(false);
}

PlotLayer* BattleScene::getPlotLayer() {
    // Made on first use and kept, so later calls return the same layer.
    if (!plotLayer) {
        plotLayer = eng::createWith<PlotLayer>();
        addAtOrigin(plotLayer, PLOT_Z);
    }
    return plotLayer;
}

eng::Node* BattleScene::getBattleView() { return worldLayer; }

// ---- Pause -------------------------------------------------------------------------------

void BattleScene::battlePause(bool withSnapshot) {
    paused = true;
    // Lets go of held controls, so that a press does not last through the pause.
    if (inputLayer) inputLayer->releaseHeld();
    if (eng::Scheduler* s = getScheduler()) {
        std::set<void*> now = s->pauseAllTargets();
        // Notices over the screen finish their show: paused, they would stay over the screens
        // that end the battle.
        for (eng::Node* n : ActionCaster::instance().promptNodes()) {
            s->resumeTarget(n);
            // Taken out of the set because these nodes already run again and clearPause should not
            // have to resume them.
            now.erase(n);
        }
        // Merged, not assigned: a second pause before clearPause must not lose the targets
        // collected by the first.
        pausedTargets.insert(now.begin(), now.end());
    }
    if (withSnapshot) takePauseSnapshot();
}

void BattleScene::takePauseSnapshot() {
    // An existing picture is kept, so further requests during the same pause cost nothing.
    if (pauseSnapshot || !worldLayer) return;
    const eng::Rect visible = VisibleRect::getVisibleRect();
    const eng::Vec2 origin = VisibleRect::getLayerOrigin();
    pauseSnapshot = makePauseSnapshot(worldLayer, visible.size, origin);
    if (!pauseSnapshot) return;
    pauseSnapshot->setPosition(visible.size.width * 0.5f + origin.x, visible.size.height * 0.5f + origin.y);
    addChild(pauseSnapshot, SNAPSHOT_Z);
}

void BattleScene::clearPause() {
    if (eng::Scheduler* s = getScheduler()) s->resumeTargets(pausedTargets);
    pausedTargets.clear();
    if (pauseSnapshot) pauseSnapshot->removeFromParent();
    // Cleared so that the next pause can take a fresh picture.
    pauseSnapshot = nullptr;
}

void BattleScene::battleResume() {
    paused = false;
    clearPause();
}

void BattleScene::showPauseView() {
    battlePause(true);
    GameContext::pauseBattleScene();
    entered = false;
}

void BattleScene::closePauseView() {
    GameContext::resumeBattleScene();
    battleResume();
    entered = true;
}

void BattleScene::holdPause(PauseReason reason, bool withSnapshot) {
    // Read before the count goes up; afterwards isPaused would be true for the first holder too
    // and battlePause would never run.
    const bool first = !isPaused();
    ++pauseHolds_[reason];
    if (first) battlePause(withSnapshot);
    else if (withSnapshot) takePauseSnapshot();
}

// Holds are counted per reason. With PAUSE_MENU and PAUSE_DIALOG held once each, releasing the
// menu leaves one hold and the battle stays paused; releasing the dialog resumes it. A reason held
// twice needs two releases.
void BattleScene::releasePause(PauseReason reason) {
    // Without this, a stray release would take the count below 0 and could resume a battle that
    // was paused without a hold.
    if (pauseHolds_[reason] == 0) return;
    --pauseHolds_[reason];
    if (!isPaused()) battleResume();
}

// Looks at the holds only. The paused field can be true while this is false, as it is between init
// and battleStart.
bool BattleScene::isPaused() const {
    for (int n : pauseHolds_)
        if (n > 0) return true;
    return false;
}

// ---- Overlays ----------------------------------------------------------------------------

ShadowLayer* BattleScene::makeShadow(int type) {
    if (inputLayer) inputLayer->setControlsShown(false);
    if (hud) hud->setVisible(false);
    ShadowLayer* layer = ShadowLayer::create(type);
    if (layer) layer->setPosition(VisibleRect::getLayerOrigin());
    return layer;
}

void BattleScene::clearShadow() {
    if (overlay) overlay->removeFromParent();
    overlay = nullptr;
    if (inputLayer) inputLayer->setControlsShown(true);
    if (hud) hud->setVisible(true);
    // Only detached: the scene's own reference keeps the dark layer alive.
    if (darkLayer) darkLayer->removeFromParent();
}

void BattleScene::addOverlay(int type) {
    // Has to come before makeShadow: clearShadow shows the controls and the HUD, and makeShadow
    // then hides them for the new overlay.
    clearShadow();
    overlay = makeShadow(type);
    if (overlay) addChild(overlay, OVERLAY_Z);
}

void BattleScene::showReviveDialog() {
    ++reviveDialogs;
    addOverlay(ShadowLayer::SHADOW_FAILED);
}

void BattleScene::showContinueDialog() {
    ++continueDialogs;
    addOverlay(ShadowLayer::SHADOW_TIMEOUT);
}

void BattleScene::battleEnd() {
    ++battleEnds;
    addOverlay(ShadowLayer::SHADOW_SUCCESS);
}

void BattleScene::battleAccount() { addOverlay(ShadowLayer::SHADOW_ACCOUNT); }

void BattleScene::showPrelog(const std::string& title, const std::string& subtitle) {
    clearShadow();
    overlay = makeShadow(ShadowLayer::SHADOW_PRELOG);
    if (!overlay) return;
    overlay->paramSetPrelog(title, subtitle);  // before it enters: the card is built on entering
    addChild(overlay, OVERLAY_Z);
}

void BattleScene::showDialog(const CutSceneData* row, bool isNew) {
    // A later row goes to the dialogue overlay already shown.
    if (!isNew && overlay && overlay->shadowType == ShadowLayer::SHADOW_DIALOG) {
        overlay->updateDailog(row);
        return;
    }
    addOverlay(ShadowLayer::SHADOW_DIALOG);
    if (overlay) overlay->paramSetDialog(row);
}

void BattleScene::clearDialog() { clearShadow(); }

// ---- Screen effects ----------------------------------------------------------------------

void BattleScene::enableWarning(bool on) {
    warningOn = on;
    if (warningEffect) warningEffect->removeFromParent();
    warningEffect = nullptr;
    if (!on) return;
    warningEffect = ScreenSqureEffect::create("Screen/warning.png");
    if (!warningEffect) return;
    const eng::Rect visible = VisibleRect::getVisibleRect();
    // The frame's corners are laid out around its own origin, so it goes to the middle of the
    // visible area.
    warningEffect->setPosition(visible.size.width * 0.5f + VisibleRect::getLayerOrigin().x,
                               visible.size.height * 0.5f + VisibleRect::getLayerOrigin().y);
    addChild(warningEffect, EFFECT_Z);
    // One cycle lasts 3.2 s. It ends at opacity 0, so from the second cycle on the first fade has
    // nothing to change and adds another second in which the frame is unseen.
    warningEffect->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::FadeTo::create(1.f, 0), eng::FadeTo::create(1.f, 255), eng::FadeTo::create(1.f, 0),
         eng::DelayTime::create(0.2f)})));
}

void BattleScene::enableCharming(bool on) {
    if (charmingEffect) charmingEffect->removeFromParent();
    charmingEffect.reset();
    if (!on) return;
    // Held by reference and not yet added: playCharming attaches it for each blink and RemoveSelf
    // detaches it again, which would otherwise destroy it.
    charmingEffect.reset(ScreenSqureEffect::create("Screen/charming.png"));
    if (!charmingEffect) return;
    const eng::Rect visible = VisibleRect::getVisibleRect();
    charmingEffect->setPosition(visible.size.width * 0.5f + VisibleRect::getLayerOrigin().x,
                                visible.size.height * 0.5f + VisibleRect::getLayerOrigin().y);
}

void BattleScene::playCharming() {
    if (!charmingEffect) return;
    if (!charmingEffect->getParent()) addChild(charmingEffect.get(), EFFECT_Z);
    charmingEffect->runAction(eng::Sequence::create({eng::Blink::create(0.1f, 1), eng::RemoveSelf::create()}));
}

void BattleScene::showBossDialog() {
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(BOSS_DIALOG_DELAY), eng::CallFunc::create([this] { callBossDialog(); })}));
}

void BattleScene::callBossDialog() {
    LevelManager& levels = LevelManager::instance();
    levels.showDia(0.f);
    LevelManager::changeSceneState(Level::STEP_CUT_SCENE);
    // The model may have been released while the delay ran.
    if (model) model->mobsActive = false;
}

// ---- World -------------------------------------------------------------------------------

void BattleScene::addUnitSprite(UnitSprite* sprite) {
    if (!sprite || !worldLayer) return;
    // The companion is a sibling of the sprite on the world layer, not its child, so
    // removeUnitSprite has to take off both.
    if (eng::Node* companion = sprite->getShadowNode()) worldLayer->addChild(companion, 0);
    worldLayer->addChild(sprite, 0);
}

void BattleScene::removeUnitSprite(UnitSprite* sprite) {
    if (!sprite) return;
    if (eng::Node* companion = sprite->getShadowNode()) companion->removeFromParent();
    sprite->removeFromParent();
}

void BattleScene::setMap(eng::Node* node, int z) {
    if (node && worldLayer) worldLayer->addChild(node, z);
}

void BattleScene::removeMap(eng::Node* node) {
    // The parent check leaves alone a node that has since been moved elsewhere.
    if (node && worldLayer && node->getParent() == worldLayer) node->removeFromParent();
}

void BattleScene::playSkeletonAnim(eng::skel::SkeletonAnimation* anim, const std::string& name) {
    if (!anim || !worldLayer) return;
    anim->setAnimation(0, name, false);
    // Held one frame past its completion and removed outside the runtime's callback.
    anim->setCompleteListener([this, anim](int, int) {
        // This reference keeps the animation alive after RemoveSelf detaches it; the clear in a
        // later update lets it go.
        finishedEffects.emplace_back(anim);
        anim->runAction(eng::RemoveSelf::create());
    });
    worldLayer->addChild(anim);
}

}  // namespace zel
