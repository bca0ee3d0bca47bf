#pragma once
// The menu's item tooltip layer. The tooltips come with the item tooltip; until then it is an
// empty layer.
#include "engine/scene/Layer.h"

namespace zel {

class TipsUILayer : public eng::Layer {
public:
    static TipsUILayer* create() { return eng::createWith<TipsUILayer>(); }
};

}  // namespace zel
