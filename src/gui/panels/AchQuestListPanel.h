#pragma once
// The base of the achievement and the quest lists: "Achievement.ExportJson" centred on the
// screen, its scroll view of AchQuestUI rows laid out by display group, top down.
#include <functional>
#include <vector>

#include "app/ListenerHandle.h"
#include "engine/core/RefContainers.h"
#include "gui/BasePanel.h"
#include "gui/panels/AchQuestUI.h"

namespace eng::ui { class ScrollView; }

namespace zel {

class AchQuestListPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "Achievement.ExportJson";
    static constexpr float ROW_STEP = 85;
    static constexpr float ROW_X = 6;
    // Display groups run 0, 1, 2 (claimable, unfinished, done); any other value is shown in none.
    static constexpr int GROUPS = 3;
    using GroupOf = std::function<int(int id)>;

    const eng::RefVector<AchQuestUI>& getRows() const { return rows; }
    eng::ui::ScrollView* getListView() const { return listView; }

protected:
    // Adds the layout and sizes the list's inner height; false without the layout.
    bool initLayout(float innerHeight);
    // Makes the rows anew: the ids of group 0, then of 1, then of 2, each group in the ids' order.
    void buildRows(const std::vector<int>& ids, bool achievements, float firstY, const GroupOf& groupOf);
    // Puts the rows back in the view in group order; placed is told each row, its y and its 1-based position.
    void layRows(float firstY, const GroupOf& groupOf,
                 const std::function<void(AchQuestUI* row, float y, int position)>& placed = {});

    eng::ui::Widget* rootLayout = nullptr;  // child
    eng::ui::ScrollView* listView = nullptr;
    eng::RefVector<AchQuestUI> rows;
    ListenerGroup listeners;
};

}  // namespace zel
