#include "app/EventUI.h"

namespace zel {

// Placeholder until the UI bus exists: nothing listens yet, so nothing is posted.
void postDataEvent(int /*dataCode*/, const eng::Value& /*value*/) {}

}  // namespace zel
