#pragma once
// Where the tutorial's menu steps point. A step points into a screen (the hub with nothing over
// it, the hero panel once it has slid in, the item card of a bag piece) and is shown only once
// that screen is up and shown; a few steps point at a widget of it, found where it is drawn.
#include "engine/core/Geometry.h"

namespace zel {

struct GuideData;

namespace guide {

enum class Screen { Any, Hub, HeroPanel, ItemCard };

// The steps that point at a widget: the hub's hero tab, the crest in the hero panel's bag, the
// card's wear button.
constexpr int HERO_TAB_STEP = 102;
constexpr int HERO_TAB = 200;
constexpr int WEAR_STEP = 104;

// The screen a step points into: the first step of a menu chain (type 1) and the hero-tab step
// the hub; the crest step the hero panel; the wear step the item card.
Screen screenOf(const GuideData& row);
// Whether that screen is up, shown and done opening.
bool screenReady(const GuideData& row);
// The centre, in world points, of the widget the step points at; false when the step keeps
// its row's place.
bool widgetCentre(const GuideData& row, eng::Vec2& centre);

}  // namespace guide
}  // namespace zel
