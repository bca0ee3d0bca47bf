#pragma once
// The battle's on-screen controls. The joystick, the buttons and their guides come with the
// controls; until then the operations the game context forwards to do nothing.
#include "engine/scene/Layer.h"

namespace zel {

class InputLayer : public eng::Layer {
public:
    virtual void updateSpCost() {}
    virtual void enterInputGuide(int guideId) { (void)guideId; }
};

}  // namespace zel
