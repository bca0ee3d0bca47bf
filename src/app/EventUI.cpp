/*
 * Wraps data and flow codes in typed events, dispatches them, and adapts the generic custom
 * listener to a typed callback.
 */
#include "app/EventUI.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace zel {

void postUIEvent(EventUI& event) { eng::Director::instance().getEventDispatcher()->dispatchEvent(&event); }

void postDataEvent(int dataCode, const eng::Value& value) {
    // The event lives on the stack until the dispatch returns, so a listener must not keep the
    // pointer.
    EventUI event(EventUI::UI_EVENT_DATA);
    event.dataType = dataCode;
    event.value = value;
    postUIEvent(event);
}

void postFlowEvent(int flowCode) {
    EventUI event(EventUI::UI_EVENT_FLOW);
    event.flowType = flowCode;
    postUIEvent(event);
}

EventListenerUI* EventListenerUI::create(Callback cb) {
    return eng::createWith<EventListenerUI>(EventUI::EVENT_NAME, std::move(cb));
}

bool EventListenerUI::init(const std::string& listenerId, Callback cb) {
    uiCallback_ = std::move(cb);
    return eng::EventListenerCustom::init(listenerId, [this](eng::EventCustom* e) {
        if (auto* ui = dynamic_cast<EventUI*>(e); ui && uiCallback_) uiCallback_(ui);
    });
}

bool EventListenerUI::checkAvailable() const {
    return eng::EventListenerCustom::checkAvailable() && static_cast<bool>(uiCallback_);
}

EventListenerUI* EventListenerUI::clone() const {
    // Goes through init again because the base callback captures this; the clone needs a lambda
    // bound to itself.
    return eng::createWith<EventListenerUI>(getListenerID(), uiCallback_);
}

}  // namespace zel
