#pragma once
// A local leaderboard of battle scores against fake entries. Only its "no leaderboard
// battle under way" state is used by the game; the boards themselves have no caller.
#include <map>
#include <memory>
#include <vector>

#include "resource/MetaData.h"

namespace zel {

struct SelfboardInfo {
    int id = 0;
    int value = 0;  // best score
    int param = 0;
};

class LeaderboardManager {
public:
    static constexpr const char* DOC_KEY = "Leaderboard";
    static constexpr int LINES = 50;

    // What a battle's statistics give the score.
    struct BattleStats {
        int hpPercent = 0;  // HP left, whole percent of the maximum
        float time = 0;     // seconds
        int maxCombo = 0;
    };

    static LeaderboardManager& instance();
    void reset();

    void init();
    void startBattle(int rankId);
    void endBattle() { currentRankId = -1; }
    int calScore(const BattleStats& stats);
    int getSelfScore(int id) const;
    void setSelfScore(int id, int score);
    int getSelfRank(int id) const;
    // The 50 lines of a board with the player placed by score; selfPosition is its line.
    void genCurrRankVec(int rankId, std::vector<const FakeRankData*>& list, int& selfPosition);

    std::unique_ptr<FakeRankData> selfEntry;
    std::vector<const FakeRankData*> fakeRanks;
    std::map<int, SelfboardInfo> selfRecords;
    int currentRankId = -1;
    int thresholdScore = -1;
};

}  // namespace zel
