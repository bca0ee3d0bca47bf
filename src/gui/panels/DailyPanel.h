#pragma once
// The daily sign-in calendar.
//
// The calendar and its rewards come with the panel itself; until then it is
// the panel base alone: money bar, title and the back button that closes it.
#include "gui/BasePanel.h"

namespace zel {

class DailyPanel : public BasePanel {
public:
    DailyPanel() { panelType = 0;  // no title
        closeMode = CLOSE_AT_ONCE; }
};

}  // namespace zel
