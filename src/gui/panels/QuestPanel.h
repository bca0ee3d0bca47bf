#pragma once
// The list of the nine daily quests, claimable first, then unfinished, then done.
#include "gui/panels/AchQuestListPanel.h"

namespace zel {

class QuestPanel : public AchQuestListPanel {
public:
    static constexpr float INNER_HEIGHT = 765;
    static constexpr float FIRST_Y = 680;

    enum Group { CLAIMABLE, UNFINISHED, DONE };
    static Group groupOf(int type);

    QuestPanel() { panelType = TYPE_QUEST; }
    ~QuestPanel() override;
    bool init() override;

    void initListView();
    void updateListView();
};

}  // namespace zel
