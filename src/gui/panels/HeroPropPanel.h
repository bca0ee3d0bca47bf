#pragma once
// The hero and bag panel: the hero preview, the worn equipment and the bag.
//
// The preview, the equipment and the bag come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class HeroPropPanel : public BasePanel {
public:
    HeroPropPanel() { panelType = TYPE_EQUIP; }
};

}  // namespace zel
