#include "app/GameContext.h"

#include "battle/BattleScene.h"
#include "data/DataCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gui/GiftPanel.h"
#include "gui/InputLayer.h"
#include "info/GlobalInfo.h"

namespace zel {

GlobalInfo* GameContext::globalInfo = nullptr;
CharInfo* GameContext::charInfo = nullptr;
GameScene* GameContext::gameScene = nullptr;
BattleScene* GameContext::battleScene = nullptr;
Slot* GameContext::curSlot_ = nullptr;
int GameContext::curEquipId_ = 0;
bool GameContext::isRefine = false;

void GameContext::setGlobalInfo(GlobalInfo* info) {
    if (info) info->retain();
    if (globalInfo) globalInfo->release();
    globalInfo = info;
    if (!info) charInfo = nullptr;
}

void GameContext::initSelectedChar(int prof) {
    DataCenter::instance().initSelectedChar(prof);
    if (globalInfo) globalInfo->initSelectedChar(prof);
}

// The overlay host comes with the application shell; there is no overlay to close yet.
void GameContext::payClose(bool, int) {}

void GameContext::showBattleGuide(int guideId) {
    if (battleScene && battleScene->inputLayer) battleScene->inputLayer->enterInputGuide(guideId);
}

// Scene switching comes with the application shell.
void GameContext::switchToBattleScene(int, bool) {}

// The guide overlay comes with the application shell.
void GameContext::showMenuGuide(int) {}

void GameContext::castGiftPanel(int type) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return;
    if (GiftPanel* panel = GiftPanel::create(type)) scene->addChild(panel, 2000, "GiftPanel");
}

void GameContext::reset() {
    setGlobalInfo(nullptr);
    gameScene = nullptr;
    battleScene = nullptr;
    curSlot_ = nullptr;
    curEquipId_ = 0;
    isRefine = false;
}

}  // namespace zel
