#pragma once
// The cut-scene dialogue panel lives with the cut scenes.
#include "plot/CutScenePanel.h"
