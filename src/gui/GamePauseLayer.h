#pragma once
// The in-battle pause menu. Its layout (continue, quit, sound switches) comes with the pause
// menu; until then it pauses the battle model when it is built and shows nothing.
#include "engine/scene/Node.h"

namespace zel {

class GamePauseLayer : public eng::Node {
public:
    static GamePauseLayer* create() { return eng::createWith<GamePauseLayer>(); }
    bool init() override;
};

}  // namespace zel
