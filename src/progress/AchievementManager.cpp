/*
 * Keeps one row per achievement id and moves it through its stages. Progress comes in through
 * update, or through onArenaWin where smaller numbers are better, and both hand the taking of a
 * reward to takeReward. awardCount follows the stages that are finished but not yet rewarded and
 * drives the menu badge. The rows have to be added before loadDataBaseInfo, because a saved record
 * without a row is logged and skipped.
 */
#include "progress/AchievementManager.h"

#include <algorithm>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/EventNames.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "gui/MainUILayer.h"
#include "progress/AwardBadge.h"
#include "resource/TextFields.h"

namespace zel {

namespace {


// A stage count of 0 or less is treated as one stage, which also keeps the clamp range in
// initAchievement valid.
unsigned stages(const Achievement& a) { return a.values > 0 ? static_cast<unsigned>(a.values) : 1u; }

}  // namespace

AchievementManager& AchievementManager::instance() {
    static AchievementManager manager;
    return manager;
}

void AchievementManager::reset() {
    achievements_.clear();
    awardCount = 0;
    awardRow = 0;
    isListReady = false;
}

bool AchievementManager::addAchievementItem(std::shared_ptr<Achievement> achievement) {
    if (!achievement) return false;
    updateCurData(*achievement);
    const int id = achievement->type;
    return achievements_.try_emplace(id, std::move(achievement)).second;
}

Achievement* AchievementManager::getAchievement(int id) const {
    auto it = achievements_.find(id);
    return it == achievements_.end() ? nullptr : it->second.get();
}

void AchievementManager::splitString(std::string_view text, std::vector<std::string>& out, char separator) {
    for (auto& piece : splitAll(text, separator)) out.push_back(std::move(piece));
}

int AchievementManager::getCur(std::string_view text, unsigned index) {
    // Indexes are 1-based; 0 is turned away here because index - 1 would wrap around. For
    // "10|50|100", index 2 gives 50 and index 4 gives 0.
    if (index == 0) return 0;
    const std::vector<std::string> pieces = splitAll(text, '|');
    return index <= pieces.size() ? textInt(pieces[index - 1]) : 0;
}

void AchievementManager::updateCurData(Achievement& a) {
    const unsigned i = a.achIndex;
    a.curObj = static_cast<unsigned>(getCur(a.obj.view(), i));
    a.curGold = getCur(a.gold.view(), i);
    a.curCash = getCur(a.cash.view(), i);
    a.curExp = getCur(a.exps.view(), i);
}

void AchievementManager::initAchievement(Achievement& a, unsigned curNum, unsigned achIndex, bool isFinished,
                                         bool haveGetReward) {
    const unsigned last = stages(a);
    if (achIndex < 1 || achIndex > last) {
        ENG_ERROR_LINE();
        // A saved stage outside the table is pulled to the nearest valid one: with three stages, 5
        // becomes 3 and 0 becomes 1.
        achIndex = std::clamp(achIndex, 1u, last);
    }
    a.curNum = curNum;
    a.achIndex = achIndex;
    a.isFinished = isFinished;
    a.haveGetReward = haveGetReward;
    updateCurData(a);
}

void AchievementManager::loadDataBaseInfo() {
    // Counted afresh, so loading again does not add the same waiting rewards twice.
    awardCount = 0;
    const auto* doc = DataCenter::instance().getCacheDoc(DataCenter::G_ACHIEVE);
    const auto* records = doc ? eng::json::arrayMember(*doc, "achieveRecords") : nullptr;
    if (!records) return;
    for (const auto& r : records->GetArray()) {
        if (!r.IsObject()) {
            ENG_ERROR_LINE();
            continue;
        }
        Achievement* a = getAchievement(eng::json::getInt(r, "typeId"));
        if (!a) {
            ENG_ERROR_LINE();
            continue;
        }
        const auto* finished = eng::json::member(r, "isFinished");
        const auto* rewarded = eng::json::member(r, "haveGetReward");
        const bool isFinished = finished && finished->IsTrue();
        const bool haveGetReward = rewarded && rewarded->IsTrue();
        // The same condition that takeReward demands, so the badge counts exactly the rewards that
        // can be taken.
        if (isFinished && !haveGetReward) ++awardCount;
        initAchievement(*a, eng::json::get<unsigned>(r, "curNum"), eng::json::get<unsigned>(r, "achIndex"),
                        isFinished, haveGetReward);
    }
}

// takeReward sets haveGetReward on the last stage only; earlier stages move on to the next index
// instead.
bool AchievementManager::closed(const Achievement& a) { return a.achIndex >= stages(a) && a.haveGetReward; }

void AchievementManager::save(const Achievement& a) {
    DataCenter::instance().setAchieve(a.type, static_cast<int>(a.curNum), static_cast<int>(a.achIndex), a.isFinished,
                                      a.haveGetReward);
}

void AchievementManager::award(int delta) { countAward(awardCount, delta, &MainUILayer::setAchAwardVisible); }

bool AchievementManager::update(int id, int delta, bool rewardTaken) {
    Achievement* a = getAchievement(id);
    if (!a) {
        ENG_ERROR_LINE();
        return false;
    }
    if (closed(*a)) return false;
    if (rewardTaken)
        return takeReward(*a, id, [](const Achievement& x) { return x.curNum >= x.curObj; }, true, false);

    const unsigned old = a->curNum;
    // The sum is made in 64 bits so that a negative delta ends at 0 instead of wrapping. With
    // maxObj 100, 95 plus 10 gives 100; a negative maxObj counts as 0.
    const int64_t cap = std::max(0, a->maxObj);
    a->curNum = static_cast<unsigned>(std::clamp<int64_t>(int64_t{old} + delta, 0, cap));
    const bool reached = a->curNum >= a->curObj;
    // Only the call that crosses the target counts a reward. With target 50, going from 45 to 55
    // adds one; a later call starting at 55 adds none.
    if (reached && old < a->curObj) {
        award(+1);
        ActionCaster::instance().achComAct(a->desc.str(), static_cast<int>(a->curObj), id);
    }
    a->isFinished = reached;
    save(*a);
    if (reached && (id == LEVEL_REACH || id == POWER_REACH)) event::post(event::UPDATE_ACH_PRE);
    return true;
}

bool AchievementManager::takeReward(Achievement& a, int id, bool (*reachedNext)(const Achievement&), bool popup,
                                    bool saveFirst) {
    // Only a finished stage whose reward waits can be taken: no second taking, no skipping.
    if (!a.isFinished || a.haveGetReward) return false;
    // Progress carries over between stages. With curNum 60 and a next target of 50, the new stage
    // opens already finished; with curNum 20 it opens unfinished.
    bool nextReached = false;
    if (a.achIndex >= stages(a)) {
        a.haveGetReward = true;
        a.achIndex = stages(a);
    } else {
        ++a.achIndex;
        updateCurData(a);
        nextReached = reachedNext(a);
        a.isFinished = nextReached;
        if (nextReached && popup)
            ActionCaster::instance().achComAct(a.desc.str(), static_cast<int>(a.curObj), id);
    }
    // When the next stage is already finished, one reward is taken and another starts waiting, so
    // the count stays as it is.
    if (!nextReached) award(-1);
    // Decides whether the listeners of the view event run after the record has been stored or
    // before.
    if (saveFirst) save(a);
    event::post(event::UPDATE_ACH_VIEW);
    if (!saveFirst) save(a);
    return true;
}

bool AchievementManager::onArenaWin(int rank, bool rewardTaken) {
    Achievement* a = getAchievement(ARENA_WIN);
    if (!a) {
        ENG_ERROR_LINE();
        return false;
    }
    // 0 stands for no rank yet. Left as it is, it would beat every real rank and pass the "at or
    // below target" test at once.
    if (a->curNum == 0) a->curNum = ARENA_START_RANK;
    if (closed(*a)) return false;
    if (rewardTaken)
        return takeReward(*a, ARENA_WIN, [](const Achievement& x) { return x.curNum <= x.curObj; }, false, true);

    const unsigned old = a->curNum;
    // Only a better rank is kept. A negative rank turns into a huge unsigned value and is ignored.
    if (static_cast<unsigned>(rank) < a->curNum) a->curNum = static_cast<unsigned>(rank);
    const bool reached = a->curNum <= a->curObj;
    // The crossing test of update, mirrored: with target 100, going from rank 150 to 80 adds a
    // reward, and a later 70 does not.
    if (reached && old > a->curObj) award(+1);
    a->isFinished = reached;
    save(*a);
    DataCenter::instance().flush(false);
    return true;
}

void AchievementManager::onCarBonWin(int levelId) {
    // Levels above 50 do not count towards this achievement. Winning a lower level again changes
    // nothing, since raiseTo only goes up.
    if (levelId <= 50) raiseTo(CARBON_WIN, levelId);
}

void AchievementManager::raiseTo(int id, int v) {
    const Achievement* a = getAchievement(id);
    if (!a) {
        ENG_ERROR_LINE();
        return;
    }
    // Turns an absolute value into the delta that update expects: 12 over a stored 9 becomes 3.
    // The sign is tested first, because a negative v would look huge once cast to unsigned.
    if (v > 0 && static_cast<unsigned>(v) > a->curNum) update(id, static_cast<int>(static_cast<unsigned>(v) - a->curNum), false);
}

void AchievementManager::achieve(const Achievement&) { Audio::playEffect(sound::LEVEL_UP); }

}  // namespace zel
