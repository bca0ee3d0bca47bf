#pragma once
// The tooltip layer lives with the item tooltip in gui/panels.
#include "gui/panels/TipsUILayer.h"
