#pragma once
// The settings: sound switches, credits and the exit.
//
// The switches, the credits and the exit come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class SetPanel : public BasePanel {
public:
    SetPanel() { panelType = 0;  // no title
        closeMode = CLOSE_AT_ONCE; }
};

}  // namespace zel
