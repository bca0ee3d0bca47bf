#pragma once
// The modal overlay host. So far only the layer itself, which holds guide hands.
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace zel {

class ShadowLayer : public eng::Layer {
public:
    static ShadowLayer* create() { return eng::createWith<ShadowLayer>(); }
};

}  // namespace zel
