#pragma once
// The Zava'r Irar panel, which no control opens.
//
// Its road and its battles come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class KingRoadPanel : public BasePanel {
public:
    KingRoadPanel() { panelType = TYPE_KING_ROAD; }
};

}  // namespace zel
