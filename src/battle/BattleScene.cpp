#include "battle/BattleScene.h"

#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "engine/core/Log.h"
#include "app/GameNode.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "sprites/UnitSprite.h"
#include "resource/ResourceManager.h"

namespace zel {

BattleScene* BattleScene::create(int levelId) { return eng::createWith<BattleScene>(levelId); }

bool BattleScene::canCreate(int levelId) { return ResourceManager::instance().getLevelData(levelId) != nullptr; }

BattleScene::BattleScene() = default;

BattleScene::~BattleScene() {
    if (darkLayer) darkLayer->release();
    if (GameContext::battleScene == this) GameContext::battleScene = nullptr;
    if (model && GameContext::gameScene == model.get()) GameContext::gameScene = nullptr;
}

bool BattleScene::init(int id) {
    if (!canCreate(id)) {
        ENG_ERROR("no level %d in the level table", id);
        return false;
    }
    if (!eng::Scene::init()) return false;
    levelId = id;
    setName(NAME);
    if (GameContext::gameScheduler) setScheduler(GameContext::gameScheduler);
    worldLayer = GameNode::create();
    addChild(worldLayer, 0, std::string());
    model = std::make_unique<GameScene>(id, this);
    GameContext::battleScene = this;
    GameContext::gameScene = model.get();
    return true;
}

void BattleScene::onEnter() {
    eng::Scene::onEnter();
    GameContext::releaseWelecomeScene();
    entered = true;
}

void BattleScene::cleanup() {
    if (GameContext::gameScene == model.get()) GameContext::gameScene = nullptr;
    model.reset();
    eng::Scene::cleanup();
}

void BattleScene::addChild(eng::Node* child, int z, const std::string& name) {
    if (child && name != GIFT_PANEL_NAME && z != LOADING_VIEW_Z) child->setScheduler(getScheduler());
    eng::Scene::addChild(child, z, name);
}

void BattleScene::holdPause(PauseReason reason) {
    const bool first = !isPaused();
    ++pauseHolds_[reason];
    if (first) battlePause(true);
}

void BattleScene::releasePause(PauseReason reason) {
    if (pauseHolds_[reason] == 0) return;
    --pauseHolds_[reason];
    if (!isPaused()) battleResume();
}

bool BattleScene::isPaused() const {
    for (int n : pauseHolds_)
        if (n > 0) return true;
    return false;
}

void BattleScene::addUnitSprite(UnitSprite* sprite) {
    if (!sprite || !worldLayer) return;
    if (eng::Node* companion = sprite->getShadowNode()) worldLayer->addChild(companion, 0);
    worldLayer->addChild(sprite, 0);
}

void BattleScene::removeUnitSprite(UnitSprite* sprite) {
    if (!sprite) return;
    if (eng::Node* companion = sprite->getShadowNode()) companion->removeFromParent();
    sprite->removeFromParent();
}

void BattleScene::playSkeletonAnim(eng::skel::SkeletonAnimation* anim, const std::string& name) {
    if (!anim || !worldLayer) return;
    anim->setAnimation(0, name, false);
    // Removed by an action, outside the runtime's callback.
    anim->setCompleteListener([anim](int, int) { anim->runAction(eng::RemoveSelf::create()); });
    worldLayer->addChild(anim);
}

}  // namespace zel
