/*
 * Groups the achievement rows by what the manager's records say of them and redraws the list when
 * an event asks for it. UPDATE_ACH_VIEW just lays the rows out again, while UPDATE_ACH_PRE sorts
 * them first. The layout also plays the slide of the rewarded row, and isListReady on the shared
 * manager is raised once the list has settled.
 */
#include "gui/panels/AchievementPanel.h"

#include <vector>

#include "app/EventNames.h"
#include "engine/scene/Actions.h"
#include "progress/AchievementManager.h"
#include "resource/AchievementData.h"

namespace zel {

AchievementPanel::Group AchievementPanel::groupOf(int id) {
    const Achievement* a = AchievementManager::instance().getAchievement(id);
    if (!a) return NONE;
    if (a->isFinished && !a->haveGetReward) return CLAIMABLE;
    if (!a->isFinished) return UNFINISHED;
    // Compares the stage with the last one: with values 3 and the reward taken, achIndex 3 gives
    // COMPLETED, while achIndex 2 falls through to NONE.
    if (a->achIndex >= static_cast<unsigned>(a->values) && a->haveGetReward) return COMPLETED;
    return NONE;
}

AchievementPanel::~AchievementPanel() = default;

bool AchievementPanel::init() {
    if (!BasePanel::init()) return false;
    AchievementManager::instance().isListReady = true;
    if (!initLayout(INNER_HEIGHT)) return true;
    initListView();
    listeners.listen(event::UPDATE_ACH_VIEW, [this] { updateListView(); });
    listeners.listen(event::UPDATE_ACH_PRE, [this] {
        updateListVector();
        updateListView();
    });
    return true;
}

void AchievementPanel::initListView() {
    std::vector<int> ids;
    for (const auto& [id, a] : AchievementManager::instance().achievements()) ids.push_back(id);
    buildRows(ids, true, FIRST_Y, [](int id) { return static_cast<int>(groupOf(id)); });
}

// Passes over the rows once per group, so rows of the same group keep their relative order.
void AchievementPanel::updateListVector() {
    eng::RefVector<AchQuestUI> sorted;
    for (Group g : {CLAIMABLE, UNFINISHED, COMPLETED})
        for (AchQuestUI* row : rows)
            if (groupOf(row->getId()) == g) sorted.pushBack(row);
    for (AchQuestUI* row : rows)  // rows in no group stay, last
        if (groupOf(row->getId()) == NONE) sorted.pushBack(row);
    rows = sorted;
}

void AchievementPanel::updateListView() {
    if (!listView) return;
    auto& manager = AchievementManager::instance();
    bool slides = false;
    layRows(FIRST_Y, [](int id) { return static_cast<int>(groupOf(id)); },
            [&](AchQuestUI* row, float y, int position) {
                // Stopping an earlier slide also drops its closing callback, so the flag is raised
                // by the new slide or, without one, after layRows.
                row->stopAllActions();
                if (position != manager.awardRow) return;
                slides = true;
                row->runAction(eng::Sequence::create(
                    eng::MoveTo::create(0.2f, eng::Vec2(-794, y)), eng::DelayTime::create(0.21f),
                    eng::CallFunc::create([row, y] { row->setPosition(806, y); }), eng::DelayTime::create(0.01f),
                    eng::MoveTo::create(0.2f, eng::Vec2(ROW_X, y)),
                    eng::CallFunc::create([] { AchievementManager::instance().isListReady = true; })));
            });
    // No row at that position to slide: the list is ready at once.
    if (!slides) manager.isListReady = true;
}

}  // namespace zel
