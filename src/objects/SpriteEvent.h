#pragma once
#include <string>

#include "objects/Rect2D.h"

namespace zel {

// An event of a unit's skeleton animation, made by the unit sprite and handed to its unit.
// `type` is 0 to 27; `box` is all zero except for attack-box events.
struct SpriteEvent {
    int type = 0;
    std::string strValue;
    int intValue = 0;
    float floatValue = 0.f;
    Rect2D box;
};

}  // namespace zel
