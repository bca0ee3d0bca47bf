#include "gui/GamePauseLayer.h"

#include "app/GameContext.h"
#include "battle/GameScene.h"

namespace zel {

bool GamePauseLayer::init() {
    if (!eng::Node::init()) return false;
    if (GameContext::gameScene) GameContext::gameScene->battlePause(false);
    return true;
}

}  // namespace zel
