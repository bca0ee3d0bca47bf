#pragma once
// The battle's story layer (dialogue boxes). It comes with the story layer; until then it is
// an empty layer.
#include "engine/scene/Layer.h"

namespace zel {

class PlotLayer : public eng::Layer {};

}  // namespace zel
