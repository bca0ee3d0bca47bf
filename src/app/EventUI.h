#pragma once
// The typed UI event bus: flow codes that advance the game flow, data codes posted after a
// generic save write. Events are posted synchronously through the director's dispatcher and
// heard by the one observer (UIObserver).
#include <functional>

#include "engine/core/Value.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"

namespace zel {

class EventUI : public eng::EventCustom {
public:
    static constexpr const char* EVENT_NAME = "UIEvent";

    enum EventType { UI_EVENT_FLOW = 0, UI_EVENT_DATA = 1 };
    enum DataType { DATA_OTHER = -1, DATA_MONEY_CHANGED = 101 };
    // The codes that are posted (1 to 4 are never posted; 10 is handled though nothing posts it).
    enum FlowType {
        FLOW_PRELOG_CLOSED = 0,
        FLOW_SUCCESS_CLOSED = 5,
        FLOW_FAILED_CLOSED = 6,
        FLOW_DIALOG_CLOSED = 7,
        FLOW_BOSS_WARNING_DONE = 8,
        FLOW_GUIDE_CLOSED = 9,
        FLOW_COUNT_END = 10,
        FLOW_TIMEOUT_CLOSED = 11,
        FLOW_SCENE_COVERED = 12,
        FLOW_SCENE_REVEALED = 13,
    };

    explicit EventUI(int type) : eng::EventCustom(EVENT_NAME), eventType(type) {}

    eng::Value value;
    int eventType;
    int flowType = 0;
    int dataType = DATA_OTHER;
};

// Posts an event on the bus, synchronously.
void postUIEvent(EventUI& event);
// Posts a data event (UI_EVENT_DATA) with the data code and the written value.
void postDataEvent(int dataCode, const eng::Value& value);
// Posts a flow event (UI_EVENT_FLOW) with the flow code.
void postFlowEvent(int flowCode);

// A custom listener for "UIEvent" whose callback takes the typed event. A plain custom event
// posted under that name is not a UI event and is not handed on.
class EventListenerUI : public eng::EventListenerCustom {
public:
    using Callback = std::function<void(EventUI*)>;

    static EventListenerUI* create(Callback cb);
    bool init(const std::string& listenerId, Callback cb);
    bool checkAvailable() const override;
    EventListenerUI* clone() const override;

private:
    Callback uiCallback_;
};

}  // namespace zel
