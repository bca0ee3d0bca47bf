#pragma once
// The skill panel: the hero's skills and talents and their upgrades.
//
// The skills, the talents and their upgrades come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class HeroSkillPanel : public BasePanel {
public:
    HeroSkillPanel() { panelType = TYPE_SKILL; }
};

}  // namespace zel
