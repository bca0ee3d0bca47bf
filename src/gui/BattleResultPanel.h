#pragma once
// The result dispatcher: hosted by the overlay when a battle ends, it reports the outcome to
// the analytics service and puts up the right screen: revive after a death or a time-out, the
// victory panel, the arena's victory or defeat panel, or the endless settlement.
#include <functional>

#include "battle/LevelIds.h"
#include "engine/scene/Node.h"

namespace zel {

class BattleResultPanel : public eng::Node {
public:
    enum RESULT_TYPE { RESULT_LOSE = 0, RESULT_SUCCESS = 1, RESULT_TIMEOUT = 2, RESULT_ACCOUNT = 3 };
    // The screen a result puts up in a level.
    enum Screen { SCREEN_REVIVE, SCREEN_TIMEOUT_REVIVE, SCREEN_ARENA_FAIL, SCREEN_ARENA_WIN, SCREEN_WIN, SCREEN_ACCOUNT };
    static constexpr const char* REVIVE_NAME = "RePanel";
    static constexpr const char* TIME_OVER_IMAGE = "Number/TimeOver.png";

    static BattleResultPanel* create(int resultType, std::function<void()> exitCallback = {});
    bool init(int resultType, std::function<void()> exitCallback);

    static Screen screenFor(int resultType, int levelId);
    // Levels whose victory is the arena's: the arena and the ids above 80000.
    static bool isArenaWin(int levelId) { return levelId == ARENA_LEVEL || levelId > 80000; }

    int resultType = RESULT_LOSE;
    std::function<void()> exitCallback;  // the overlay's close

private:
    void buildLoseView();
    void buildSuccessView();
    void buildAccountView();
};

}  // namespace zel
