#pragma once
// The talk dialog lives with the story's dialogue boxes.
#include "plot/TalkDialog.h"
