#pragma once
// The equipment strengthen panel, opened from the item tooltip for the strengthen manager's
// goal slot.
//
// The materials, the preview and the strengthening come with the panel itself; until then it
// is the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class EquipStrengthenPanel : public BasePanel {
public:
    EquipStrengthenPanel() { panelType = TYPE_EQUIP; }
};

}  // namespace zel
