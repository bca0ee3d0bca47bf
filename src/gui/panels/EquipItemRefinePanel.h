#pragma once
// The equipment refine panel, opened from the item tooltip for the refine manager's goal slot.
//
// The materials, the preview and the refining come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class EquipItemRefinePanel : public BasePanel {
public:
    EquipItemRefinePanel() { panelType = TYPE_EQUIP; }
};

}  // namespace zel
