#pragma once
// The achievement list with its claimable rewards.
//
// The rows and their rewards come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class AchievementPanel : public BasePanel {
public:
    AchievementPanel() { panelType = TYPE_ACHIEVE; }
};

}  // namespace zel
