/*
 * Puts the given handlers into a one-by-one touch listener and registers it for the node; the
 * result of began decides whether the other handlers hear the rest of that touch.
 */
#include "gui/NodeTouches.h"

#include "engine/scene/EventListener.h"

namespace zel {

ListenerHandle listenTouches(eng::Node* node, TouchClaim claim, TouchHandlers handlers) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(claim == TouchClaim::Swallow);
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    listener->onTouchEnded = std::move(handlers.ended);
    listener->onTouchCancelled = std::move(handlers.cancelled);
    return ListenerHandle::addForNode(listener, node);
}

}  // namespace zel
