#pragma once
// A check of what a screen shows, read from the scene graph: every visible text lies inside the
// screen and inside its panel (the nearest ancestor panel with a background), is not cut by its
// own box, overlaps no other visible text and is not covered by an image drawn above it. A text
// under a panel drawn later (a panel opened over it) is hidden and not checked; a button's title
// is a text like any other. Each fault is one line naming the text and its node path.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

namespace eng::ui {

std::vector<std::string> checkLayout(Node* root, const Size& screen);

}  // namespace eng::ui
