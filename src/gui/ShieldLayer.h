#pragma once
// A full-screen colour layer that stops every touch from reaching what lies below it while it
// is up, without claiming the touch itself.
#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"

namespace zel {

class ShieldLayer : public eng::LayerColor {
public:
    static ShieldLayer* create(const eng::Color4B& color);
    bool initShield(const eng::Color4B& color);
    void onEnter() override;

private:
    ListenerHandle touchListener_;
};

}  // namespace zel
