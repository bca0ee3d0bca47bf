#pragma once
// UI colour constants.
#include "engine/core/Geometry.h"

namespace zel {

struct Consts {
    static const eng::Color4B TUHAO_GOLD;  // prompt toasts, confirmation panel text
    static const eng::Color3B BLOOD_RED;   // tint of a disabled sprite button
};

}  // namespace zel
