#pragma once
// Level selection: the chapters, their levels and stars, and the pre-battle panel of a level.
//
// The chapter pages, the level buttons and the pre-battle panel come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class MissonPanel : public BasePanel {
public:
    MissonPanel() { panelType = TYPE_LEVEL; }
};

}  // namespace zel
