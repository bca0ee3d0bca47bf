#pragma once
// The UI event bus, as far as the save store needs it: the data event posted after a generic
// write. The bus itself (EventUI, its listener and the observer) is not built yet.
#include "engine/core/Value.h"

namespace zel {

// Posts a data event (UI_EVENT_DATA) carrying the data code and the written value.
void postDataEvent(int dataCode, const eng::Value& value);

}  // namespace zel
