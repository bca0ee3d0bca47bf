/*
 * Both functions end in one listener whose began callback claims each touch it is offered;
 * addTouchShield only supplies a fresh transparent layer for it.
 */
#include "gui/TouchShield.h"

#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"

namespace zel {

ListenerHandle addTouchShield(eng::Node* owner) {
    auto* shield = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    if (!owner || !shield) return {};
    owner->addChild(shield, TOUCH_SHIELD_Z);
    return swallowTouches(shield);
}

ListenerHandle swallowTouches(eng::Node* node) {
    if (!node) return {};
    auto* swallow = eng::EventListenerTouchOneByOne::create();
    // Swallowing takes both this flag and a began callback that returns true.
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    return ListenerHandle::addForNode(swallow, node);
}

}  // namespace zel
