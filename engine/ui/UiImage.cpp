/*
 * Turns image references into sprites, from a loaded sheet or a file, and estimates text sizes
 * from character and line counts.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Node.h"

namespace eng::ui {

Node* createImageNode(const ImageRef& image) {
    // An empty reference means no image and is not logged; only a failed lookup is.
    if (image.empty()) return nullptr;
    Sprite* s = image.fromFrame ? Sprite::createWithSpriteFrameName(image.name) : Sprite::create(image.name);
    if (!s) ENG_ERROR("widget image %s \"%s\" cannot be shown", image.fromFrame ? "frame" : "file", image.name.c_str());
    return s;
}

bool loadImageSheet(const std::string& plist) { return SpriteFrameCache::instance().addSpriteFramesWithFile(plist); }

// Without a font: an estimate of 0.6 em per character and 1.25 em per line.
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
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, chars);
    if (text.empty()) lines = 1;
    // "ab\ncde" at size 20 has a widest line of 3 and 2 lines, giving 36 by 50. Empty text still
    // gets one line's height.
    return Size(0.6f * fontSize * static_cast<float>(widest), 1.25f * fontSize * static_cast<float>(lines));
}

}  // namespace eng::ui
