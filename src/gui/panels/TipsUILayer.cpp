/*
 * Looks up the tooltip layer through the menu scene, giving null without one.
 */
#include "gui/panels/TipsUILayer.h"

#include "app/GameContext.h"
#include "gui/MenuScene.h"

namespace zel {

TipsUILayer* TipsUILayer::current() {
    return GameContext::menuScene_ ? GameContext::menuScene_->getTipsUILayer() : nullptr;
}

}  // namespace zel
