#pragma once
// The daily-quest list with its claimable rewards.
//
// The rows and their rewards come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class QuestPanel : public BasePanel {
public:
    QuestPanel() { panelType = TYPE_QUEST; }
};

}  // namespace zel
