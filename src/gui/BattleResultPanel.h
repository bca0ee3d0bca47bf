#pragma once
// The result dispatcher: hosted by the overlay when a battle ends, it reports the outcome to
// the analytics service and puts up the right screen: revive after a death or a time-out, the
// victory panel, the arena's victory or defeat panel, or the endless settlement.
#include <functional>
#include <string>

#include "battle/LevelIds.h"
#include "engine/scene/Node.h"

namespace eng {
class Label;
class Touch;
}  // namespace eng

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

    // The count-up and card-flip view. No control reaches it: counting starts only through
    // startNumberCount, and each handler does what its name says when called.
    void update(float dt) override;
    void startNumberCount();
    void reviveHandler();
    void restartHandler();
    void treasureHandler() {}
    void resetBtn() {}
    void enterLotto(eng::Touch* touch);
    void updateLottoLabel();
    // The draw node's x after a draw, by the draws left then.
    static float drawSlideX(int drawsLeftAfter);

    int resultType = RESULT_LOSE;
    std::function<void()> exitCallback;  // the overlay's close

    // Counters shown and their targets: time (s), percentage, and two counts.
    struct Counter {
        int shown = 0, target = 0, step = 1;
        eng::Label* label = nullptr;  // child
        bool done() const { return shown >= target; }
    };
    enum { COUNT_TIME, COUNT_PERCENT, COUNT_FIRST, COUNT_SECOND, COUNT_KINDS };
    Counter counters[COUNT_KINDS];
    bool countingUp = false;
    bool countExited = false;
    int drawsLeft = 1;
    int drawRows = 2;
    bool backShown = false;
    eng::Node* drawNode = nullptr;     // child
    eng::Label* drawLabel = nullptr;   // child of drawNode
    eng::Node* menuButton = nullptr;   // child, once no draw is left

private:
    void showCounter(int kind);
    void leaveForTheMenu();
    void buildLoseView();
    void buildSuccessView();
    void buildAccountView();
};

}  // namespace zel
