/*
 * Fetches the director's dispatcher anew for each post, caching no pointer.
 */
#include "app/EventNames.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace zel::event {

void post(const char* name) { eng::Director::instance().getEventDispatcher()->dispatchCustomEvent(name); }

}  // namespace zel::event
