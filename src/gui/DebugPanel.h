#pragma once
// The developer panel (spawn mobs, items, buffs, enter a level). Its layout and buttons come
// with the developer panel; until then it is an empty layer.
#include "engine/scene/Layer.h"

namespace zel {

class DebugPanel : public eng::Layer {
public:
    static DebugPanel* create() { return eng::createWith<DebugPanel>(); }
};

}  // namespace zel
