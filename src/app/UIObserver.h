#pragma once
// The one listener of the typed UI event: flow codes become the next step of the game flow,
// data codes a refresh of the menu's money display. Reactions that reach the battle do nothing
// outside battle.
#include "app/EventUI.h"
#include "app/ListenerHandle.h"

namespace zel {

class UIObserver {
public:
    static UIObserver& instance();

    // Registers the listener at fixed priority 1 (again after a dispatcher reset).
    void init();
    static void dispatchEventUI(int eventType, int dataType, int flowType);
    static void handleUIFlowEvent(const EventUI* event);
    static void handleUIDataEvent(const EventUI* event);

private:
    UIObserver() = default;
    ListenerHandle listener_;
};

}  // namespace zel
