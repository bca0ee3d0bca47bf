#pragma once
// A check of what a screen shows, read from the scene graph: every visible text lies inside the
// screen and inside its panel (the nearest ancestor panel with a background), is not cut by its
// own box or across the edges of a list it scrolls in, overlaps no other visible text, is not
// covered by an image drawn above it and is not printed over a check box or a picture no larger
// than it drawn under it. A text under a panel or dim layer drawn later (a panel opened over it)
// is hidden and not checked; a button's title is a text like any other. Every shown button lies
// inside the screen, its panel and the backdrop it is set on. Each fault is one line naming the
// text or button and its node path.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

namespace eng::ui {

std::vector<std::string> checkLayout(Node* root, const Size& screen);

}  // namespace eng::ui
