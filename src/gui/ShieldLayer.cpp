/*
 * Covers the visible area with a colour and registers a touch listener on entering that stops
 * touches there.
 */
#include "gui/ShieldLayer.h"

#include "app/VisibleRect.h"
#include "engine/scene/EventListener.h"

namespace zel {

ShieldLayer* ShieldLayer::create(const eng::Color4B& color) {
    return eng::createWith(new ShieldLayer(), [&](ShieldLayer& layer) { return layer.initShield(color); });
}

bool ShieldLayer::initShield(const eng::Color4B& color) {
    const eng::Rect r = VisibleRect::getVisibleRect();
    return eng::LayerColor::init(color, r.size.width, r.size.height);
}

void ShieldLayer::onEnter() {
    eng::LayerColor::onEnter();
    // Entering again keeps the first listener instead of registering another.
    if (touchListener_.get()) return;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event* event) {
        // This call does the blocking; the false below just means that no later move or end events
        // are wanted.
        event->stopPropagation();
        return false;
    };
    touchListener_ = ListenerHandle::addForNode(listener, this);
}

}  // namespace zel
