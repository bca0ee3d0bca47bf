/*
 * Fills a scroll view with achievement or quest rows, grouped by what the caller's groupOf says
 * about each id. initLayout must succeed first, since without a list view the other two methods
 * return at once. buildRows creates the rows and keeps them in rows; layRows puts those same
 * objects back in a new order, so their state outlives a re-sort.
 */
#include "gui/panels/AchQuestListPanel.h"

#include <string>

#include "app/LayoutCfg.h"
#include "app/VisibleRect.h"
#include "engine/ui/ScrollView.h"
#include "gui/WidgetTable.h"

namespace zel {

bool AchQuestListPanel::initLayout(float innerHeight) {
    rootLayout = vorc::getLayoutCfg(LAYOUT);
    if (!rootLayout) return false;
    addChild(rootLayout);
    // The shift centres the layout: a visible width of 960 gives x = 480 - 400 = 80.
    rootLayout->setPositionX(VisibleRect::getVisibleRect().size.width * 0.5f - 400);
    listView = screenWidgetAs<eng::ui::ScrollView>(rootLayout, LAYOUT, "RGrp_Middle");
    if (listView) listView->setInnerContainerSize(eng::Size(listView->getContentSize().width, innerHeight));
    return true;
}

void AchQuestListPanel::buildRows(const std::vector<int>& ids, bool achievements, float firstY,
                                  const GroupOf& groupOf) {
    if (!listView) return;
    listView->removeAllChildren();
    rows.clear();
    float y = firstY;
    for (int g = 0; g < GROUPS; ++g) {
        for (int id : ids) {
            // An id whose group is outside 0 to 2 matches no pass and gets no row.
            if (groupOf(id) != g) continue;
            AchQuestUI* row = AchQuestUI::create(id, achievements);
            if (!row) continue;
            rows.pushBack(row);
            row->setPosition(ROW_X, y);
            listView->addChild(row, 0, std::string());
            y -= ROW_STEP;
        }
    }
}

void AchQuestListPanel::layRows(float firstY, const GroupOf& groupOf,
                                const std::function<void(AchQuestUI*, float, int)>& placed) {
    if (!listView) return;
    eng::RefVector<AchQuestUI> keep = rows;  // removing them from the view must not end them
    listView->removeAllChildren();
    float y = firstY;
    int position = 0;
    for (int g = 0; g < GROUPS; ++g) {
        for (AchQuestUI* row : rows) {
            // A row skipped in all passes is out of the view but stays in rows, so a later call
            // can show it again.
            if (groupOf(row->getId()) != g) continue;
            row->setPosition(ROW_X, y);
            listView->addChild(row, 0, std::string());
            // Called after the row has its parent and place; with firstY 500 the first two calls
            // get (500, 1) and (415, 2).
            if (placed) placed(row, y, ++position);
            y -= ROW_STEP;
        }
    }
}

}  // namespace zel
