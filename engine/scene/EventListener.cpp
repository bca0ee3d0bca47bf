/*
 * Builds the two kinds of listener and gives each its id, under which the dispatcher files it: the
 * event name for custom listeners, one shared constant for touch listeners.
 */
#include "engine/scene/EventListener.h"

namespace eng {

EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> cb) {
    return createWith<EventListenerCustom>(name, std::move(cb));
}

bool EventListenerCustom::init(const std::string& name, std::function<void(EventCustom*)> cb) {
    callback_ = std::move(cb);
    // Captures this, so the function must not be copied to another listener; clone() goes through
    // create() to build a new one.
    onEvent_ = [this](Event* e) {
        if (callback_) callback_(static_cast<EventCustom*>(e));
    };
    return initListener(Type::Custom, name);
}

EventListenerCustom* EventListenerCustom::clone() const { return create(getListenerID(), callback_); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createWith<EventListenerTouchOneByOne>(); }

bool EventListenerTouchOneByOne::init() { return initListener(Type::TouchOneByOne, LISTENER_ID); }

// The copy starts enabled and unregistered, whatever the state of the source.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* c = create();
    c->onTouchBegan = onTouchBegan;
    c->onTouchMoved = onTouchMoved;
    c->onTouchEnded = onTouchEnded;
    c->onTouchCancelled = onTouchCancelled;
    c->swallow_ = swallow_;
    return c;
}

}  // namespace eng
