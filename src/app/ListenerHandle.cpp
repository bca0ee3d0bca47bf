/*
 * Ties an event listener's registration to the life of a handle. listen() wraps a plain callback
 * and goes through add(), while addForNode() binds to a node; refused input yields an empty handle
 * and the error line.
 */
#include "app/ListenerHandle.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace zel {

namespace {
eng::EventDispatcher* dispatcher() { return eng::Director::instance().getEventDispatcher(); }
}  // namespace

ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept : listener_(std::move(other.listener_)) {}

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
    // Without this test a self-move would unregister the handle's own listener. The reset below
    // removes the old listener first, which would otherwise stay registered with no owner.
    if (this != &other) {
        reset();
        listener_ = std::move(other.listener_);
    }
    return *this;
}

ListenerHandle ListenerHandle::listen(const std::string& name, std::function<void()> callback, int priority) {
    // Refused now, because calling an empty std::function later would throw during dispatch.
    if (!callback) {
        ENG_ERROR_LINE();
        return {};
    }
    auto* listener = eng::EventListenerCustom::create(name, [cb = std::move(callback)](eng::EventCustom*) { cb(); });
    return add(listener, priority);
}

ListenerHandle ListenerHandle::add(eng::EventListener* listener, int priority) {
    if (!listener || priority == 0) {
        ENG_ERROR_LINE();
        return {};
    }
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    return ListenerHandle(listener);
}

ListenerHandle ListenerHandle::addForNode(eng::EventListener* listener, eng::Node* node) {
    if (!listener || !node) {
        ENG_ERROR_LINE();
        return {};
    }
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return ListenerHandle(listener);
}

// Can be called repeatedly: once the reference is dropped, further calls return at once.
void ListenerHandle::reset() {
    if (!listener_) return;
    // A listener is only ever registered with the running dispatcher; removing one that is not
    // (any more) registered does nothing.
    dispatcher()->removeEventListener(listener_.get());
    listener_.reset();
}

bool ListenerHandle::connected() const { return listener_ && listener_->isRegistered(); }

}  // namespace zel
