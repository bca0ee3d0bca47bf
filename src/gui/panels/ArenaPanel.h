#pragma once
// The arena ladder: ranked opponents, attempts and challenges.
//
// The ladder, the opponents and the challenge come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class ArenaPanel : public BasePanel {
public:
    ArenaPanel() { panelType = TYPE_ARENA; }
};

}  // namespace zel
