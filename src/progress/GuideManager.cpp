/*
 * Walks the player through chains of guide steps. guideStart makes a table row the current step,
 * performGuide remembers its follower and shows it in the battle or the menu, and guideEndCallBack
 * records the ended step where needed and moves on. curGuideId and nextGuideId carry the position
 * in the chain between these calls, with -1 for none. The records read by init and written by
 * setIsGuided tell which steps are done.
 */
#include "progress/GuideManager.h"

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "battle/LevelManager.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "gui/GiftPanel.h"
#include "info/GlobalInfo.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {
constexpr int BATTLE_STEP = 0;
// A menu step like types 1 and 2, but the only type that is saved as done when it ends.
constexpr int RECORDED_STEP = 3;
}  // namespace

GuideManager& GuideManager::instance() {
    static GuideManager* manager = new GuideManager();  // kept for the process
    return *manager;
}

void GuideManager::reset() {
    curGuideId = -1;
    nextGuideId = -1;
    skillGuided = false;
    stopAfterStep = false;
    guideRecords.clear();
}

void GuideManager::init() {
    const auto* doc = DataCenter::instance().getCacheDoc(DataCenter::G_GUIDE);
    const auto* records = doc ? eng::json::arrayMember(*doc, "guideRecords") : nullptr;
    if (!records) return;
    for (const auto& r : records->GetArray()) {
        if (!r.IsObject()) {
            ENG_ERROR_LINE();
            continue;
        }
        GuideRecord rec{eng::json::getInt(r, "id"), eng::json::getInt(r, "value"), eng::json::getInt(r, "param")};
        // The first record of an id wins, and a repeated init does not overwrite what setIsGuided
        // has marked since.
        guideRecords.try_emplace(rec.id, rec);
    }
}

bool GuideManager::isGuided(int id) const {
    auto it = guideRecords.find(id);
    return it != guideRecords.end() && it->second.value >= 1;
}

void GuideManager::setIsGuided(int id) {
    // A stored record of value 0 is marked done too.
    guideRecords[id] = GuideRecord{id, 1, 0};
    auto& dc = DataCenter::instance();
    dc.setGuide(id, 1, 0);
    dc.flush(false);
}

bool GuideManager::isInGuideLevel() const { return LevelManager::isGuideLevel(); }

void GuideManager::guideStart(int id) {
    const GuideData* row = ResourceManager::instance().getGuideData(id);
    if (!row) return;
    // A battle step is refused outside the guide level before any state changes, so the current
    // step and its follower stay as they were.
    if (row->type == BATTLE_STEP && !isInGuideLevel()) return;
    curGuideId = id;
    // Such a step halts the chain when it ends; the follower then waits until guideNext is called.
    stopAfterStep = row->isDelay == 1;
    performGuide(0);
}

void GuideManager::performGuide(float) {
    if (curGuideId == -1) return;
    const GuideData* row = ResourceManager::instance().getGuideData(curGuideId);
    if (!row) return;
    // Set before the step is shown, so the follower is already known if the step ends or guideNext
    // is called during the display.
    nextGuideId = row->nextId;
    if (row->type == BATTLE_STEP) {
        LevelManager::changeSceneState(0);
        GameContext::showBattleGuide(curGuideId);
    } else if (row->type >= 1 && row->type <= 3) {
        GameContext::showMenuGuide(curGuideId);
    }
    eng::logf(eng::LogLevel::Debug, "GuideManager::performGuide gid = %d", curGuideId);
}

void GuideManager::guideNext() {
    // A step waiting for its screen shows itself once the screen is up; the panel that opens
    // that screen does not skip it.
    if (GameContext::isMenuGuideWaiting(curGuideId)) return;
    startNext();
}

void GuideManager::startNext() {
    // A follower of -1 ends the chain and leaves curGuideId on the last step.
    if (nextGuideId != -1) guideStart(nextGuideId);
}

void GuideManager::guideCanel(int id) { ActionCaster::instance().freeGuideHand(id); }

void GuideManager::guideRestart(int id) {
    guideCanel(id);
    guideStart(id);
}

void GuideManager::guideEndCallBack(bool freeHand) {
    if (freeHand) ActionCaster::instance().freeGuideHand(curGuideId);
    const GuideData* row = ResourceManager::instance().getGuideData(curGuideId);
    if (!row) return;
    // Has to come before startNext, which can change curGuideId; afterwards the id of the
    // following step would be recorded instead of the ended one.
    if (row->type == RECORDED_STEP) setIsGuided(curGuideId);
    if (!stopAfterStep) startNext();
    eng::logf(eng::LogLevel::Debug, "GuideManager::guideEndCallBack gid = %d", curGuideId);
    // The step current after guideNext: 601 when it ends its chain or when the ended step led to it.
    if (curGuideId != GIFT_STEP) return;
    // Opens at most one gift panel: the first of isMars, isVip and isPet that is not set picks it,
    // and with all three set none opens.
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (!account) {
        ENG_ERROR_LINE();
        return;
    }
    if (!account->isMars)
        GameContext::castGiftPanel(GiftPanel::GIFT_MARS);
    else if (!account->isVip)
        GameContext::castGiftPanel(GiftPanel::GIFT_VIP);
    else if (!account->isPet)
        GameContext::castGiftPanel(GiftPanel::GIFT_PET);
}

}  // namespace zel
