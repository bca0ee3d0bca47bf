#pragma once
// The view shown while a battle loads. It continues on a tap once the loader has marked it
// loaded and it has been up at least LAST_TIME: the tap runs the load handler, then asks the
// game context to close the view.
//
// The layout, the walking figure, the tip and the equipment gift come with the loading view;
// until then it is an opaque black layer with this state machine.
#include <functional>

#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"

namespace zel {

class LoadingLayer : public eng::LayerColor {
public:
    static constexpr float LAST_TIME = 0.5f;

    static LoadingLayer* create() { return eng::createWith<LoadingLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The loader has prepared the level.
    void changeState() { isLoaded = true; }
    void setLoadHandler(std::function<void()> handler) { loadHandler_ = std::move(handler); }
    bool isReady() const { return ready_; }
    bool loaded() const { return isLoaded; }
    float getShownTime() const { return shownTime; }

    // The continue rule (also the view's touch-end handler).
    void continueTap();

private:
    std::function<void()> loadHandler_;
    float shownTime = 0.f;
    bool isLoaded = false;
    bool ready_ = false;
    ListenerHandle touchListener_;
};

}  // namespace zel
