#pragma once
// The typed UI event, as far as the save store posts it: the data event after a generic write.
// The flow codes, the listener type and the observer come with the application shell.
#include "engine/core/Value.h"
#include "engine/scene/Event.h"

namespace zel {

class EventUI : public eng::EventCustom {
public:
    static constexpr const char* EVENT_NAME = "UIEvent";

    enum EventType { UI_EVENT_FLOW = 0, UI_EVENT_DATA = 1 };
    enum DataType { DATA_OTHER = -1, DATA_MONEY_CHANGED = 101 };

    explicit EventUI(EventType type) : eng::EventCustom(EVENT_NAME), eventType(type) {}

    eng::Value value;
    int eventType;
    int flowType = 0;
    int dataType = DATA_OTHER;
};

// Posts a data event (UI_EVENT_DATA) with the data code and the written value, synchronously,
// through the director's event dispatcher.
void postDataEvent(int dataCode, const eng::Value& value);

}  // namespace zel
