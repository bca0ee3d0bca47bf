/*
 * Fills a scroll list with rows for the quest types and keeps it sorted by quest state. init loads
 * the layout, builds the rows once and then listens for quest updates, which only move the
 * existing rows. Both the build and the reorder ask groupOf for the current state and make one
 * pass per group.
 */
#include "gui/panels/QuestPanel.h"

#include "app/EventNames.h"
#include "app/LayoutCfg.h"
#include "app/VisibleRect.h"
#include "engine/ui/ScrollView.h"
#include "gui/WidgetTable.h"
#include "progress/QuestManager.h"
#include "resource/QuestData.h"

namespace zel {

QuestPanel::Group QuestPanel::groupOf(int type) {
    const QuestData* q = QuestManager::getInstance().activeQuest(type);
    // A type without an active quest counts as unfinished.
    if (!q || !q->isFinished) return UNFINISHED;
    return q->haveGetReward ? DONE : CLAIMABLE;
}

QuestPanel::~QuestPanel() = default;

bool QuestPanel::init() {
    if (!BasePanel::init()) return false;
    rootLayout = vorc::getLayoutCfg(LAYOUT);
    // A missing layout still counts as success: the panel stays empty and listView stays null,
    // which both list methods check.
    if (!rootLayout) return true;
    addChild(rootLayout);
    rootLayout->setPositionX(VisibleRect::getVisibleRect().size.width * 0.5f - 400);
    listView = screenWidgetAs<eng::ui::ScrollView>(rootLayout, LAYOUT, "RGrp_Middle");
    if (listView) listView->setInnerContainerSize(eng::Size(listView->getContentSize().width, INNER_HEIGHT));
    initListView();
    listeners.listen(event::UPDATE_QUEST_VIEW, [this] { updateListView(); });
    return true;
}

void QuestPanel::initListView() {
    if (!listView) return;
    listView->removeAllChildren();
    rows.clear();
    float y = FIRST_Y;
    for (Group g : {CLAIMABLE, UNFINISHED, DONE}) {
        for (int type = QuestManager::FIRST_TYPE; type <= QuestManager::LAST_TYPE; ++type) {
            if (groupOf(type) != g) continue;
            AchQuestUI* row = AchQuestUI::create(type, false);
            if (!row) continue;
            rows.pushBack(row);
            row->setPosition(ROW_X, y);
            listView->addChild(row, 0, std::string());
            y -= ROW_STEP;
        }
    }
}

void QuestPanel::updateListView() {
    if (!listView) return;
    eng::RefVector<AchQuestUI> keep = rows;
    listView->removeAllChildren();
    float y = FIRST_Y;
    for (Group g : {CLAIMABLE, UNFINISHED, DONE}) {
        // Within a group the rows keep the order of the first build, not type order: if type 5 was
        // built ahead of type 2, it stays ahead when both are done.
        for (AchQuestUI* row : rows) {
            if (groupOf(row->getId()) != g) continue;
            row->setPosition(ROW_X, y);
            listView->addChild(row, 0, std::string());
            y -= ROW_STEP;
        }
    }
}

}  // namespace zel
