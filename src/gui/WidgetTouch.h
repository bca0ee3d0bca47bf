#pragma once
// A widget's touch events sent to a member handler of the screen that shows it.
#include <type_traits>

#include "engine/ui/Widget.h"

namespace zel {

// Nothing when w is null: the lookup that found no widget has already said so.
template <class T>
void bindTouch(eng::ui::Widget* w, T* owner, std::type_identity_t<void (T::*)(eng::Ref*, int)> handler) {
    if (w) w->addTouchEventListener([owner, handler](eng::Ref* s, int phase) { (owner->*handler)(s, phase); });
}

}  // namespace zel
