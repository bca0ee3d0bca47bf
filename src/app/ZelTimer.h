#pragma once
// A countdown node: remainingTime falls by the frame time while the node runs. The count is
// kept in double precision: near a day, float steps of 1/60 s would round and the count drift.
#include "engine/scene/Node.h"

namespace zel {

class ZelTimer : public eng::Node {
public:
    static ZelTimer* create();
    ZelTimer();
    bool init() override;
    void update(float dt) override;

    float remainingTime = 0;  // may be set directly

private:
    double exact_ = 0;
};

}  // namespace zel
