/*
 * Fills the base panel's list with one row per quest type, ordered by groupOf; a quest-view event
 * lays out the existing rows again instead of building new ones.
 */
#include "gui/panels/QuestPanel.h"

#include <vector>

#include "app/EventNames.h"
#include "progress/QuestManager.h"
#include "resource/QuestData.h"

namespace zel {

QuestPanel::Group QuestPanel::groupOf(int type) {
    // A type without an active quest counts as unfinished. The group's number is the sort key, so
    // the enum order decides the row order.
    const QuestData* q = QuestManager::getInstance().activeQuest(type);
    if (!q || !q->isFinished) return UNFINISHED;
    return q->haveGetReward ? DONE : CLAIMABLE;
}

QuestPanel::~QuestPanel() = default;

bool QuestPanel::init() {
    if (!BasePanel::init()) return false;
    if (!initLayout(INNER_HEIGHT)) return true;
    initListView();
    listeners.listen(event::UPDATE_QUEST_VIEW, [this] { updateListView(); });
    return true;
}

void QuestPanel::initListView() {
    std::vector<int> types;
    for (int type = QuestManager::FIRST_TYPE; type <= QuestManager::LAST_TYPE; ++type) types.push_back(type);
    buildRows(types, false, FIRST_Y, [](int type) { return static_cast<int>(groupOf(type)); });
}

void QuestPanel::updateListView() {
    layRows(FIRST_Y, [](int type) { return static_cast<int>(groupOf(type)); });
}

}  // namespace zel
