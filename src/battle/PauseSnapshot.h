#pragma once
// The paused battle's still picture: what a node shows over an area of the screen, drawn
// through the blur program and kept upright in a sprite.
#include "engine/core/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace zel {

// The picture of node as drawn over the area of the given size whose lower left corner is origin
// (in the coordinates of node's parent), blurred by shader 0 when it exists; the sprite is
// centred (its position left to the caller). Null when the area is empty.
eng::Sprite* makePauseSnapshot(eng::Node* node, const eng::Size& size, const eng::Vec2& origin);

}  // namespace zel
