#pragma once
// The touch shield of a panel, dialog or offer: a clear layer under everything the owner shows
// that takes every touch the owner's own widgets and listeners left, so nothing of the screens
// beneath answers a tap through it.
#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"

namespace zel {

// The shield layer's z among the owner's children: below all of them.
constexpr int TOUCH_SHIELD_Z = -1000;

// Adds the shield to owner; the handle holds its listener (reset it to let taps through).
ListenerHandle addTouchShield(eng::Node* owner);

// Makes node itself take every touch that reaches it (a mask or a dialog already on screen).
ListenerHandle swallowTouches(eng::Node* node);

}  // namespace zel
