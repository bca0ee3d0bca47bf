/*
 * Declares the quest list panel, with the fixed row geometry that its build and reorder code
 * share.
 */
#pragma once
// The list of the nine daily quests, claimable first, then unfinished, then done.
#include "app/ListenerHandle.h"
#include "engine/core/RefContainers.h"
#include "gui/BasePanel.h"
#include "gui/panels/AchQuestUI.h"

namespace eng::ui { class ScrollView; }

namespace zel {

class QuestPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "Achievement.ExportJson";
    // Room for nine rows of 85. The first row sits at 765 - 85 = 680 and the ninth at 680 - 8 * 85
    // = 0, so these values must change together.
    static constexpr float INNER_HEIGHT = 765;
    static constexpr float FIRST_Y = 680;
    static constexpr float ROW_STEP = 85;
    static constexpr float ROW_X = 6;

    enum Group { CLAIMABLE, UNFINISHED, DONE };
    static Group groupOf(int type);

    QuestPanel() { panelType = TYPE_QUEST; }
    ~QuestPanel() override;
    bool init() override;

    void initListView();
    void updateListView();

    const eng::RefVector<AchQuestUI>& getRows() const { return rows; }
    eng::ui::ScrollView* getListView() const { return listView; }

private:
    eng::ui::Widget* rootLayout = nullptr;  // child
    eng::ui::ScrollView* listView = nullptr;
    eng::RefVector<AchQuestUI> rows;
    ListenerGroup listeners;
};

}  // namespace zel
