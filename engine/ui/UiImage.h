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
// An estimate of a text's size for a text widget without a font (0.6 em per character,
// 1.25 em per line).
Size measureText(const std::string& text, const std::string& fontName, float fontSize);

}  // namespace eng::ui
