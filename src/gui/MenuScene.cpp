/*
 * Creates the hub and the tooltip layer and publishes the hub through MainUILayer::setCurrent, so
 * code outside the scene can reach it; a layer that could not be created stays null.
 */
#include "gui/MenuScene.h"

#include "app/VisibleRect.h"
#include "gui/MainUILayer.h"
#include "gui/panels/TipsUILayer.h"
#include "progress/GuideManager.h"

namespace zel {

bool MenuScene::init() {
    if (!eng::Scene::init()) return false;
    setName(NAME);
    mainLayer_ = MainUILayer::create();
    if (mainLayer_) {
        mainLayer_->setPosition(VisibleRect::getLayerOrigin());
        addChild(mainLayer_, 0);
        MainUILayer::setCurrent(mainLayer_);
    }
    tipsLayer_ = TipsUILayer::create();
    if (tipsLayer_) addChild(tipsLayer_, TIPS_Z);
    return true;
}

void MenuScene::onEnter() {
    GuideManager& guides = GuideManager::instance();
    // Once the guide counts as done, later entries skip this.
    if (!guides.isGuided(HUB_GUIDE)) guides.guideStart(HUB_GUIDE);
    eng::Scene::onEnter();
}

}  // namespace zel
