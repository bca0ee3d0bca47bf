#pragma once
// Records of the small tables: map-object placement, named numbers, the font setting.
#include <string>
#include <vector>

#include "resource/CfgText.h"

namespace zel {

// mapobj.json: placement of one decorative map object, keyed by name.
struct MapObjConfig {
    CfgText name;
    int origx = 0;
    int origy = 0;
    int back = 0;   // non-zero: drawn behind the units
    int front = 0;  // non-zero (and back zero): drawn in front of the units
};

// commonNum.json: one named tuning number.
struct CommonData {
    int id = 0;
    CfgText desc;
    int digit = 0;
};

// Names collected from an array document by makeJsonTitle.
struct JsonDocTitle {
    std::vector<std::string> names;
    int count = 0;
};

// The one TrueType label configuration of the game.
struct FontConfig {
    enum class Glyphs { Dynamic, Ascii, Custom };
    std::string fontFilePath;
    float fontSize = 0;
    Glyphs glyphs = Glyphs::Dynamic;
    std::string customGlyphs;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;
};

// Shader program ids.
enum ShaderId : int {
    SHADER_BLUR = 0,
    SHADER_FLASH = 1,
    SHADER_OUTLINE = 2,
    SHADER_GRAY = 3,
    SHADER_FLASH_NONE = 10,
};

}  // namespace zel
