#pragma once
// How widgets turn image names into nodes: the one place that knows the media layer.
#include <string>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

namespace eng::ui {

// An image named by a layout or a widget call: a sprite frame of a loaded sheet, or a file
// of the content pack.
struct ImageRef {
    std::string name;
    bool fromFrame = false;
    bool empty() const { return name.empty(); }
    bool operator==(const ImageRef&) const = default;
};

// The node that shows an image, autoreleased; null when the image is empty or cannot be
// resolved (an error line names it).
Node* createImageNode(const ImageRef& image);
// Adds a sheet (".plist") named by a layout to the sprite-frame cache.
bool loadImageSheet(const std::string& plist);
// The size of a one-line-per-'\n' text in a TrueType font.
Size measureText(const std::string& text, const std::string& fontName, float fontSize);

}  // namespace eng::ui
