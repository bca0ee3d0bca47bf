// The game context's screens as far as the resource loader and the feedback caster use them.
#include "app/GameContext.h"
#include "engine/core/Log.h"
#include "resource/PackageLoader.h"

namespace zel {

GameScene* GameContext::gameScene = nullptr;
ShadowLayer* GameContext::modalOverlay_ = nullptr;

void GameContext::enterLoadingView(int type, int loadType, int level) {
    if (type == 0) PackageLoader::instance()->startRealLoad(loadType, level);
}

void GameContext::castGiftPanel(int type) { ENG_LOG("gift panel %d requested; gift panels are not built yet", type); }

}  // namespace zel
