/*
 * Builds the label font setup from the configured font path, with a fallback for an empty path.
 */
#include "gui/GameFont.h"

#include <string>

#include "resource/ResourceManager.h"

namespace zel {

eng::TTFConfig gameFontConfig(float size, int outline) {
    std::string font = ResourceManager::instance().getFontConfig().fontFilePath;
    if (font.empty()) font = "Zorv.ttf";
    return eng::TTFConfig(font, size, false, outline);
}

}  // namespace zel
