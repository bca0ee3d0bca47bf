#pragma once
// Values handed from the arena panel to the arena battle and its result.
namespace zel {

class ArenaManager {
public:
    static ArenaManager& getInstance() {
        static ArenaManager manager;
        return manager;
    }
    void reset() { *this = ArenaManager(); }

    void setArenaId(int rank) { arenaId = rank; }
    void setEnemyRanking(int rank) { enemyRanking = rank; }
    void setReplaceRank(int rank) { replaceRank = rank; }

    int enemyRanking = 0;
    int arenaId = 0;      // the opponent's rank chosen in the arena panel
    int replaceRank = 0;  // the rank a victory takes
};

}  // namespace zel
