#pragma once
// A countdown node: remainingTime falls by the frame time while the node runs.
#include "engine/scene/Node.h"

namespace zel {

class ZelTimer : public eng::Node {
public:
    static ZelTimer* create();
    ZelTimer();
    bool init() override;
    void update(float dt) override;

    float remainingTime = 0;
};

}  // namespace zel
