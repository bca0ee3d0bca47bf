/*
 * Keeps one active quest per type, drawn by weight from the rows the story progress allows, and
 * tracks its progress, color and reward. questsByType_ owns the rows; activeQuests_ points into
 * them, and progress is written into the rows themselves, so rows have to be added before
 * loadDataBaseInfo and must outlive their use. Loading draws fresh quests first and then lays the
 * saved records over them. From there update moves a quest from running to finished to rewarded,
 * with awardCount following the finished quests whose reward is still waiting.
 */
#include "progress/QuestManager.h"

#include <algorithm>
#include <random>

#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/DayRule.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "data/DataCenter.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "gui/MainUILayer.h"
#include "info/GlobalInfo.h"
#include "progress/AwardBadge.h"
#include "resource/QuestData.h"

namespace zel {

namespace {

QuestManager::Draw& drawOverride() {
    static QuestManager::Draw d;
    return d;
}

uint64_t drawBelow(uint64_t sum) {
    if (auto& d = drawOverride()) return d(sum);
    // sum must not be 0, as sum - 1 would wrap to the largest value; getIndex returns before that
    // can happen.
    std::uniform_int_distribution<uint64_t> dist(0, sum - 1);
    return dist(eng::sharedMt());
}

bool isTrue(const rapidjson::Value& r, const char* key) {
    const auto* v = eng::json::member(r, key);
    return v && v->IsTrue();
}

}  // namespace

QuestManager& QuestManager::getInstance() {
    static QuestManager manager;
    return manager;
}

void QuestManager::reset() {
    questsByType_.clear();
    // Cleared along with the rows, since these pointers would otherwise dangle.
    activeQuests_.clear();
    awardCount = 0;
    colorChangeType = 0;
}

void QuestManager::setDraw(Draw draw) { drawOverride() = std::move(draw); }

void QuestManager::addQuestItem(std::shared_ptr<QuestData> quest) {
    if (!quest) return;
    const int type = quest->type;
    questsByType_[type].push_back(std::move(quest));
}

// An unknown id yields the last row of the type, so a caller that needs the exact quest has to
// compare the id, as loadDataBaseInfo does.
QuestData* QuestManager::getQuestData(int type, int id) const {
    auto it = questsByType_.find(type);
    if (it == questsByType_.end() || it->second.empty()) return nullptr;
    for (const auto& q : it->second)
        if (q->id == id) return q.get();
    return it->second.back().get();
}

QuestData* QuestManager::activeQuest(int type) const {
    auto it = activeQuests_.find(type);
    return it == activeQuests_.end() ? nullptr : it->second;
}

// Finds the weight whose share of the running total covers r. With weights 10, 0 and 30, r from 0
// to 9 gives index 0 and 10 to 39 gives index 2. Zero and negative weights take no share.
int QuestManager::pickIndex(const std::vector<int>& weights, uint64_t r) {
    uint64_t total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        total += static_cast<uint64_t>(std::max(0, weights[i]));
        if (total >= r + 1) return static_cast<int>(i);
    }
    return 0;
}

int QuestManager::getIndex(const std::vector<int>& weights) {
    uint64_t sum = 0;
    for (int w : weights) sum += static_cast<uint64_t>(std::max(0, w));
    // With no positive weight the first index is taken and no random number is used.
    if (sum == 0) return 0;
    return pickIndex(weights, drawBelow(sum));
}

QuestData* QuestManager::getNextQuestData(int type, int progress) const {
    auto it = questsByType_.find(type);
    if (it == questsByType_.end() || it->second.empty()) return nullptr;
    std::vector<QuestData*> candidates;
    std::vector<int> rates;
    for (const auto& q : it->second) {
        // candidates and rates grow in step, so the index drawn from the rates also fits the
        // candidates.
        if (q->record <= progress) {
            candidates.push_back(q.get());
            rates.push_back(q->rate);
        }
    }
    if (candidates.empty()) {
        ENG_ERROR_LINE();
        // When the progress is below what each row asks for, the first row is used so the type
        // still has a quest.
        return it->second.front().get();
    }
    return candidates[static_cast<size_t>(getIndex(rates))];
}

QuestData* QuestManager::drawFresh(int type) const {
    const int progress = GameContext::globalInfo ? GameContext::globalInfo->levelProgress : 0;
    return getNextQuestData(type, progress);
}

void QuestManager::replaceCurQuestData(int type, QuestData* q) {
    if (!q) return;
    // The drawn index 0 to 3 becomes color 1 to 4. The row may hold progress from earlier use, so
    // the fields below are reset as well.
    q->color = getIndex({q->color1, q->color2, q->color3, q->color4}) + 1;
    q->curNum = 0;
    q->isFinished = false;
    q->haveGetReward = false;
    activeQuests_[type] = q;
}

void QuestManager::initActiveQuestData() {
    activeQuests_.clear();
    for (int type = FIRST_TYPE; type <= LAST_TYPE; ++type) {
        QuestData* q = drawFresh(type);
        if (!q) {
            ENG_ERROR_LINE();
            continue;
        }
        replaceCurQuestData(type, q);
    }
}

void QuestManager::save(int type, const QuestData& q) {
    DataCenter::instance().setQuest(type, q.id, q.color, q.curNum, q.isFinished, q.haveGetReward);
}

void QuestManager::loadDataBaseInfo() {
    // Runs first so that a type with a missing or unusable record still has a quest to fall back
    // on.
    initActiveQuestData();
    awardCount = 0;
    std::array<bool, LAST_TYPE + 1> seen{};

    auto& dc = DataCenter::instance();
    const int64_t now = eng::clock().unixSeconds();
    int64_t stamp = 0;
    if (const auto* t = dc.getCacheDoc(DataCenter::G_QUETIME); t && t->IsObject())
        stamp = eng::json::get<int64_t>(*t, "time");
    const bool newDay = dayrule::isNewDay(now, stamp);

    const auto* doc = dc.getCacheDoc(DataCenter::G_QUEST);
    if (const auto* records = doc ? eng::json::arrayMember(*doc, "questRecords") : nullptr) {
        for (const auto& r : records->GetArray()) {
            if (!r.IsObject()) {
                ENG_ERROR_LINE();
                continue;
            }
            const int type = eng::json::getInt(r, "type");
            const int id = eng::json::getInt(r, "id");
            QuestData* active = activeQuest(type);
            if (type < FIRST_TYPE || type > LAST_TYPE || !active) {
                ENG_ERROR_LINE();
                continue;
            }
            const bool finished = isTrue(r, "isFinished");
            const bool rewarded = isTrue(r, "haveGetReward");
            // Only a finished and rewarded quest gives way on a new day; an unfinished one, or one
            // whose reward is waiting, is carried over. The type stays unseen, so the fresh quest
            // is saved below.
            if (newDay && finished && rewarded) continue;  // the fresh quest takes its place

            QuestData* q = active->id == id ? active : nullptr;
            if (!q) {
                q = getQuestData(type, id);
                if (!q || q->id != id) {
                    // A quest the table no longer has: the fresh one stands.
                    ENG_ERROR_LINE();
                    continue;
                }
            }
            if (finished && !rewarded) ++awardCount;
            // Marks the type as restored, which keeps the loop at the end from saving it again.
            seen[static_cast<size_t>(type)] = true;
            int color = eng::json::getInt(r, "color");
            if (color < 1 || color > 4) {
                ENG_ERROR_LINE();
                color = std::clamp(color, 1, 4);
            }
            q->color = color;
            q->curNum = eng::json::getInt(r, "curNum");
            q->isFinished = finished;
            q->haveGetReward = rewarded;
            activeQuests_[type] = q;
        }
    }
    for (const auto& [type, q] : activeQuests_)
        if (!seen[static_cast<size_t>(type)]) save(type, *q);
    if (newDay) dc.setGlobalQueTime(1);
}

void QuestManager::award(int delta) { countAward(awardCount, delta, &MainUILayer::setQueAwardVisible); }

bool QuestManager::update(int type, int delta, bool rewardTaken) {
    QuestData* q = activeQuest(type);
    if (!q) {
        ENG_ERROR_LINE();
        return false;
    }
    // Taking the reward ignores delta and succeeds once per finished quest; a repeated call
    // returns false and leaves awardCount alone.
    if (rewardTaken) {
        if (!q->isFinished || q->haveGetReward) return false;
        q->haveGetReward = true;
        save(type, *q);
        award(-1);
        event::post(event::UPDATE_QUEST_VIEW);
        return true;
    }
    // Further progress on a finished quest is ignored, so it is counted as an award just once.
    if (q->isFinished) return false;
    q->curNum += delta;
    if (q->curNum >= q->obj) {
        // Progress stops at the goal: 8 plus 5 with a goal of 10 is stored as 10.
        q->curNum = q->obj;
        q->isFinished = true;
        award(+1);
    }
    DataCenter::instance().setQuest(type, q->id, q->color, q->curNum, q->isFinished, false);
    return true;
}

// Returns 8 when the color is already the highest (4), 3 when the account is missing or short of
// cash, and 0 when the change can be bought.
int QuestManager::canChangeColor(int type) const {
    const QuestData* q = activeQuest(type);
    if (q && q->color > 3) return 8;
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (!account || account->getCash() < COLOR_CHANGE_PRICE) return 3;
    return 0;
}

int QuestManager::changeColor(int type) {
    const int result = canChangeColor(type);
    if (result == 0) {
        // Remembered because changeColorSuccess gets no argument and needs to know which quest was
        // paid for.
        colorChangeType = static_cast<unsigned>(type);
        GameContext::payConfirm(COLOR_CHANGE_SHOP_ID, false);
    }
    return result;
}

void QuestManager::changeColorSuccess() {
    const int type = static_cast<int>(colorChangeType);
    QuestData* q = activeQuest(type);
    if (!q) {
        ENG_ERROR_LINE();
        return;
    }
    // Moves up one color per purchase and holds at 4, the highest.
    q->color = std::min(q->color + 1, 4);
    save(type, *q);
}

void QuestManager::GetQuestAudio(const QuestData&) const {
    Audio::playEffect(sound::LEVEL_UP);
}

}  // namespace zel
