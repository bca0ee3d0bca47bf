#include "gui/ShadowLayer.h"

namespace zel {

ShadowLayer* ShadowLayer::create(int type) { return eng::createWith<ShadowLayer>(type); }

bool ShadowLayer::init(int type) {
    if (!eng::LayerColor::init(eng::Color4B(0, 0, 0, 0))) return false;
    shadowType = type;
    return true;
}

}  // namespace zel
