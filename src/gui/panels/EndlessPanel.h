#pragma once
// The endless-mode lobby: best waves, rewards and the start of the endless battle.
//
// The records, the rewards and the start come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class EndlessPanel : public BasePanel {
public:
    EndlessPanel() { panelType = TYPE_ENDLESS; }
};

}  // namespace zel
