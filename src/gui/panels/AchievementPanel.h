#pragma once
// The list of the sixteen achievements, claimable first, then unfinished, then completed,
// with the slide of the row whose reward was just taken.
#include "app/ListenerHandle.h"
#include "engine/core/RefContainers.h"
#include "gui/BasePanel.h"
#include "gui/panels/AchQuestUI.h"

namespace eng::ui { class ScrollView; }

namespace zel {

class AchievementPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "Achievement.ExportJson";
    static constexpr float INNER_HEIGHT = 1360;
    static constexpr float FIRST_Y = 1275;
    static constexpr float ROW_STEP = 85;
    static constexpr float ROW_X = 6;

    // Display groups.
    enum Group { CLAIMABLE, UNFINISHED, COMPLETED, NONE };
    static Group groupOf(int id);

    AchievementPanel() { panelType = TYPE_ACHIEVE; }
    ~AchievementPanel() override;
    bool init() override;

    void initListView();
    void updateListVector();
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
