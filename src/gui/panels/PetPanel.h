#pragma once
// The pet panel: the roster, the battle slots, unlocking and training.
//
// The roster, the slots and the training come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class PetPanel : public BasePanel {
public:
    PetPanel() { panelType = TYPE_PET; }
};

}  // namespace zel
