#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng::ui {

// Sprites and the sprite-frame cache belong to the media layer; until it is part of the
// engine an image stays a name on its widget and no node shows it.
Node* createImageNode(const ImageRef& image) {
    (void)image;
    return nullptr;
}

bool loadImageSheet(const std::string& plist) {
    (void)plist;
    return true;
}

// Until the TrueType labels are part of the engine: an estimate of 0.6 em per character and
// 1.25 em per line.
Size measureText(const std::string& text, const std::string& fontName, float fontSize) {
    (void)fontName;
    size_t lines = 1, chars = 0, widest = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            widest = std::max(widest, chars);
            chars = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++chars;  // UTF-8 lead byte
        }
    }
    widest = std::max(widest, chars);
    if (text.empty()) lines = 1;
    return Size(0.6f * fontSize * static_cast<float>(widest), 1.25f * fontSize * static_cast<float>(lines));
}

}  // namespace eng::ui
