// The game context's screens as far as the resource loader and the feedback caster use them.
#include "app/GameContext.h"
#include "resource/PackageLoader.h"

namespace zel {

ShadowLayer* GameContext::modalOverlay_ = nullptr;

void GameContext::enterLoadingView(int type, int loadType, int level) {
    if (type == 0) PackageLoader::instance()->startRealLoad(loadType, level);
}

}  // namespace zel
