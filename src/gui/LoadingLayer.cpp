#include "gui/LoadingLayer.h"

#include "app/GameContext.h"
#include "engine/scene/EventListener.h"

namespace zel {

bool LoadingLayer::init() {
    if (!eng::LayerColor::init(eng::Color4B(0, 0, 0, 255))) return false;
    scheduleUpdate();
    return true;
}

void LoadingLayer::onEnter() {
    eng::LayerColor::onEnter();
    if (touchListener_.get()) return;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event* event) {
        event->stopPropagation();
        continueTap();
    };
    touchListener_ = ListenerHandle::addForNode(listener, this);
}

void LoadingLayer::onExit() {
    eng::LayerColor::onExit();
    touchListener_.reset();
}

void LoadingLayer::update(float dt) {
    shownTime += dt;
    if (shownTime >= LAST_TIME && isLoaded) {
        ready_ = true;
        unscheduleUpdate();
    }
}

void LoadingLayer::continueTap() {
    if (shownTime < LAST_TIME || !isLoaded) return;
    eng::RefPtr<LoadingLayer> keep(this);  // closing the view releases it
    if (loadHandler_) loadHandler_();
    GameContext::enterLoadingView(GameContext::LOADING_CLOSE, 0, 1);
}

}  // namespace zel
