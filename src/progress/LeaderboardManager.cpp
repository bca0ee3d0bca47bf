/*
 * Scores battles and places the player among fake leaderboard lines. init loads the saved records
 * and the fake list, and startBattle then marks a board as under way in currentRankId. While that
 * mark stands, a second start is ignored and calScore gives results; after endBattle sets it to
 * -1, calScore returns 0. genCurrRankVec merges the player's line into the fake ones and leaves
 * the last line's score in thresholdScore, which getSelfRank reads.
 */
#include "progress/LeaderboardManager.h"

#include <algorithm>
#include <cmath>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"

namespace zel {

LeaderboardManager& LeaderboardManager::instance() {
    static LeaderboardManager manager;
    return manager;
}

void LeaderboardManager::reset() {
    selfEntry.reset();
    fakeRanks.clear();
    selfRecords.clear();
    currentRankId = -1;
    thresholdScore = -1;
}

void LeaderboardManager::init() {
    const auto* doc = DataCenter::instance().getCacheDoc(DOC_KEY);
    if (const auto* records = doc ? eng::json::arrayMember(*doc, "leaderBoardRecords") : nullptr) {
        for (const auto& r : records->GetArray()) {
            if (!r.IsObject()) continue;
            SelfboardInfo info{eng::json::getInt(r, "id"), eng::json::getInt(r, "value"), eng::json::getInt(r, "param")};
            // try_emplace keeps the first record of an id, including one already in memory.
            selfRecords.try_emplace(info.id, info);
        }
    }
    fakeRanks.clear();
    for (int rank = 1; rank <= LINES; ++rank)
        if (const FakeRankData* f = ResourceManager::instance().getFakeRankData(0, rank)) fakeRanks.push_back(f);
}

int LeaderboardManager::getSelfScore(int id) const {
    auto it = selfRecords.find(id);
    return it == selfRecords.end() ? 0 : it->second.value;
}

void LeaderboardManager::setSelfScore(int id, int score) {
    auto [it, added] = selfRecords.try_emplace(id, SelfboardInfo{id, score, 0});
    if (!added) it->second.value = score;
}

void LeaderboardManager::startBattle(int rankId) {
    if (currentRankId != -1) return;
    currentRankId = rankId;
    const RankData* row = ResourceManager::instance().getRankData(rankId - 1);
    // The mark is already set here, so a refusal has to clear it, or later starts would be
    // ignored. A missing row does not block the battle.
    if (row && getSelfScore(0) < row->base) {
        endBattle();
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(90),
                                            eng::Director::instance().getRunningScene(), false);
        return;
    }
    GameContext::switchToBattleScene(rankId + 1200, true);
}

int LeaderboardManager::calScore(const BattleStats& s) {
    if (currentRankId == -1) return 0;
    const RankData* r = ResourceManager::instance().getRankData(currentRankId);
    if (!r || r->tuner == 0) {
        ENG_ERROR_LINE();
        return 0;
    }
    // With 50% HP and bloodParam 2 this is 100; 90 seconds with timeParam 2 is also 100, and from
    // 180 seconds on it is 0. Adding a combo of 100, base 1000, baseParam 10 and tuner 100 give
    // 1000 + 10 * 300 / 100 = 1030.
    const float hp = static_cast<float>(s.hpPercent) / 100.0f * static_cast<float>(r->bloodParam) * 100.0f;
    const float time = (1.0f - std::min(s.time / 180.0f, 1.0f)) * static_cast<float>(r->timeParam) * 100.0f;
    const float combo = static_cast<float>(std::min(s.maxCombo, 999));
    const float score = static_cast<float>(r->base) +
                        static_cast<float>(r->baseParam) * (hp + time + combo) / static_cast<float>(r->tuner);
    const int result = static_cast<int>(score);
    if (result >= getSelfScore(0)) setSelfScore(0, result);
    return result;
}

int LeaderboardManager::getSelfRank(int id) const {
    const int score = getSelfScore(id);
    if (score <= 0) return -1;
    const float t = static_cast<float>(thresholdScore);
    // The rank number falls as the score grows: with a threshold of 0, a score of 10000 gives 0.5
    // * 9950 + 50 = 5025.
    const float v = std::pow(2.0f, (t - static_cast<float>(score)) / 10000.0f) / std::pow(2.0f, t / 10000.0f) * 9950.0f;
    return static_cast<int>(v) + 50;
}

void LeaderboardManager::genCurrRankVec(int rankId, std::vector<const FakeRankData*>& list, int& selfPosition) {
    const int score = getSelfScore(rankId);
    list.clear();
    if (!selfEntry) {
        selfEntry = std::make_unique<FakeRankData>();
        selfEntry->rankId = rankId;
        selfEntry->charName.assign(ResourceManager::instance().getLangData(88));
    }
    selfEntry->baseValue = score;
    bool placed = false;
    size_t next = 0;
    for (int pos = 1; pos <= LINES; ++pos) {
        const bool fakeLeft = next < fakeRanks.size();
        // The comparison is strict, so a fake line with an equal score stays above the player. If
        // 50 fake lines are at least as good, the player is not listed and selfPosition is not
        // written.
        if (!placed && (!fakeLeft || fakeRanks[next]->baseValue < score)) {
            list.push_back(selfEntry.get());
            selfPosition = pos;
            placed = true;
        } else if (fakeLeft) {
            list.push_back(fakeRanks[next++]);
        } else {
            break;
        }
    }
    thresholdScore = list.empty() ? -1 : list.back()->baseValue;
}

}  // namespace zel
