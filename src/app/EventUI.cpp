#include "app/EventUI.h"

#include <memory>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace zel {

void postDataEvent(int dataCode, const eng::Value& value) {
    auto event = std::make_unique<EventUI>(EventUI::UI_EVENT_DATA);
    event->dataType = dataCode;
    event->value = value;
    eng::Director::instance().getEventDispatcher()->dispatchEvent(event.get());
}

}  // namespace zel
