#pragma once
// The item cell lives with the other item views in gui/panels.
#include "gui/panels/SlotUI.h"
