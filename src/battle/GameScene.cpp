#include "battle/GameScene.h"

#include "app/GameContext.h"

namespace zel {

// The double-money reward belongs to one battle.
GameScene::~GameScene() { GameContext::isDoubleMoney = false; }

}  // namespace zel
