#pragma once
// The list of the sixteen achievements, claimable first, then unfinished, then completed,
// with the slide of the row whose reward was just taken.
#include "gui/panels/AchQuestListPanel.h"

namespace zel {

class AchievementPanel : public AchQuestListPanel {
public:
    static constexpr float INNER_HEIGHT = 1360;
    static constexpr float FIRST_Y = 1275;

    // Display groups.
    enum Group { CLAIMABLE, UNFINISHED, COMPLETED, NONE };
    static Group groupOf(int id);

    AchievementPanel() { panelType = TYPE_ACHIEVE; }
    ~AchievementPanel() override;
    bool init() override;

    void initListView();
    void updateListVector();
    void updateListView();
};

}  // namespace zel
