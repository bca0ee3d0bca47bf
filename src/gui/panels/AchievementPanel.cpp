/*
 * Builds the achievement list and redraws it when rewards or progress change. The achievement
 * records are the source of order: groupOf sorts a record into a display group, and both the first
 * build and later redraws walk the groups in that sequence. Rows are created once in initListView
 * and reused afterwards, so the rows vector owns them while they are out of the view. The
 * manager's isListReady and awardRow link a redraw to the sliding row.
 */
#include "gui/panels/AchievementPanel.h"

#include "app/EventNames.h"
#include "app/LayoutCfg.h"
#include "app/VisibleRect.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ScrollView.h"
#include "gui/WidgetTable.h"
#include "progress/AchievementManager.h"
#include "resource/AchievementData.h"

namespace zel {

// A finished, rewarded record whose achIndex is still below values falls through to NONE, as does
// an unknown id. The lists skip NONE, so such a record takes up no place.
AchievementPanel::Group AchievementPanel::groupOf(int id) {
    const Achievement* a = AchievementManager::instance().getAchievement(id);
    if (!a) return NONE;
    if (a->isFinished && !a->haveGetReward) return CLAIMABLE;
    if (!a->isFinished) return UNFINISHED;
    if (a->achIndex >= static_cast<unsigned>(a->values) && a->haveGetReward) return COMPLETED;
    return NONE;
}

AchievementPanel::~AchievementPanel() = default;

bool AchievementPanel::init() {
    if (!BasePanel::init()) return false;
    // Set before the layout is loaded, so the early return below also leaves the list marked
    // ready.
    AchievementManager::instance().isListReady = true;
    rootLayout = vorc::getLayoutCfg(LAYOUT);
    if (!rootLayout) return true;
    addChild(rootLayout);
    rootLayout->setPositionX(VisibleRect::getVisibleRect().size.width * 0.5f - 400);
    listView = screenWidgetAs<eng::ui::ScrollView>(rootLayout, LAYOUT, "RGrp_Middle");
    if (listView) listView->setInnerContainerSize(eng::Size(listView->getContentSize().width, INNER_HEIGHT));
    initListView();
    listeners.listen(event::UPDATE_ACH_VIEW, [this] { updateListView(); });
    listeners.listen(event::UPDATE_ACH_PRE, [this] {
        updateListVector();
        updateListView();
    });
    return true;
}

void AchievementPanel::initListView() {
    if (!listView) return;
    listView->removeAllChildren();
    rows.clear();
    // Positions run downwards from the top: sixteen rows of 85 fill the inner height of 1360, the
    // first at 1275 and the sixteenth at 1275 - 15 * 85 = 0.
    float y = FIRST_Y;
    for (Group g : {CLAIMABLE, UNFINISHED, COMPLETED}) {
        for (const auto& [id, a] : AchievementManager::instance().achievements()) {
            if (groupOf(id) != g) continue;
            AchQuestUI* row = AchQuestUI::create(id, true);
            if (!row) continue;
            rows.pushBack(row);
            row->setPosition(ROW_X, y);
            listView->addChild(row, 0, std::string());
            // Stepped only after a row is placed, so skipped records leave no gap.
            y -= ROW_STEP;
        }
    }
}

// Regroups by the present state of the records. The passes are stable, so rows of one group keep
// their relative order.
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
    eng::RefVector<AchQuestUI> keep = rows;  // removing them from the view must not end them
    listView->removeAllChildren();
    float y = FIRST_Y;
    int position = 0;
    bool slides = false;
    for (Group g : {CLAIMABLE, UNFINISHED, COMPLETED}) {
        for (AchQuestUI* row : rows) {
            if (groupOf(row->getId()) != g) continue;
            // Ends a slide still running from an earlier redraw, which would otherwise move the
            // row away from its new place.
            row->stopAllActions();
            row->setPosition(ROW_X, y);
            listView->addChild(row, 0, std::string());
            // awardRow counts shown rows from 1, because position is raised before the comparison.
            if (++position == manager.awardRow) {
                slides = true;
                // The row leaves by 800 to the left (6 to -794), jumps to 806 on the right and
                // returns to 6. The list is marked ready at the end, after about 0.62 seconds.
                row->runAction(eng::Sequence::create(
                    eng::MoveTo::create(0.2f, eng::Vec2(-794, y)), eng::DelayTime::create(0.21f),
                    eng::CallFunc::create([row, y] { row->setPosition(806, y); }), eng::DelayTime::create(0.01f),
                    eng::MoveTo::create(0.2f, eng::Vec2(ROW_X, y)),
                    eng::CallFunc::create([] { AchievementManager::instance().isListReady = true; })));
            }
            y -= ROW_STEP;
        }
    }
    // No row at that position to slide: the list is ready at once.
    if (!slides) manager.isListReady = true;
}

}  // namespace zel
