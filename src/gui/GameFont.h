#pragma once
// The game font: "Zorv.ttf" unless the font configuration names another.
#include "engine/media/Label.h"

namespace zel {

// The game font at a size and outline.
eng::TTFConfig gameFontConfig(float size, int outline);

}  // namespace zel
