#pragma once
// The endless-mode lobby: the hero, the hero's power and best wave, four battle buffs bought
// with gold or diamonds and switched on for the next run, a leaderboard that places the best
// wave among the arena rows, and the start of the endless battle. It stays in the menu scene
// during the run and refreshes itself whenever it enters the scene again.
#include <array>
#include <vector>

#include "app/ListenerHandle.h"
#include "battle/LevelIds.h"
#include "engine/core/Ref.h"
#include "gui/BasePanel.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/SlidingList.h"

namespace eng::ui { class ScrollView; }

namespace zel {

class EndlessPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "EndlessPanel.ExportJson";
    static constexpr int SHOP_BUFF = 80005;
    static constexpr int BUFF_COUNT = 4;
    static constexpr int GOLD_BUFF_PRICE = 1000;
    static constexpr int FIRST_BUFF_ROW = 1008;
    static constexpr int BUY_TAG = 10000;
    static constexpr int USE_TAG = 11000;
    static constexpr int MIN_FREE_CELLS = 3;
    static constexpr int BOARD_ROWS = 20;
    static constexpr int BOARD_LAST_RANK = 2000;

    // One leaderboard row: rank, wave, power, level and name, or the player's own row.
    struct BoardRow {
        int rank = 0;
        int wave = 0;
        int power = 0;
        int level = 0;
        std::string name;
        bool isPlayer = false;
    };

    static EndlessPanel* create() { return eng::createWith<EndlessPanel>(); }
    EndlessPanel();
    ~EndlessPanel() override;
    bool init() override;
    void onEnter() override;
    void backToMain() override;

    // The twenty rows for best wave W and power P among the arena rows 1 to 2000 (their time
    // being the wave reached); the player's rank is returned through playerRank.
    static std::vector<BoardRow> boardFor(int wave, int power, int* playerRank = nullptr);

    void initBtns();
    void initPower();
    void updateRank();
    void buyHandler(eng::Ref* sender, int phase);
    void useHandler(eng::Ref* sender, int phase);
    void buyBuffSuccess();
    void startGameHandler(eng::Ref* sender, int phase);
    void bagGridNotEnough();
    void sureHandler(eng::Ref* sender, int phase);
    void cancelHandler(eng::Ref* sender, int phase);
    void callRankHandler(eng::Ref* sender, int phase);

    static int freeBagCells();
    int getSelectedBuff() const { return selectedBuff; }
    int getBuffPrice(int i) const { return buffPrices[static_cast<size_t>(i)]; }
    eng::ui::Widget* getLayout() const { return rootLayout; }
    eng::ui::Widget* buyButton(int i) const { return buyButtons[static_cast<size_t>(i)]; }
    eng::ui::Widget* useButton(int i) const { return useButtons[static_cast<size_t>(i)]; }
    PayCheckPanel* getPayDialog() const { return payDialog.get(); }
    const std::vector<eng::Node*>& getBoardRows() const { return boardRows; }
    bool starting() const { return isStarting; }

private:
    eng::ui::Widget* widget(const char* name) const;
    void enableOutLines();
    void initAnimation();
    void initRankList();
    void showCount(int i);
    void credit(int i);      // a gold purchase: bought and shown
    void showBought(int i);  // the buy button hidden, the use button and the count shown, saved
    void start();

    eng::ui::Widget* rootLayout = nullptr;  // child
    eng::ui::Widget* rankListGroup = nullptr;
    eng::ui::Widget* centerGroup = nullptr;
    eng::ui::ScrollView* rankScroll = nullptr;
    std::array<eng::ui::Widget*, BUFF_COUNT> buyButtons{}, useButtons{}, countTexts{};
    std::array<int, BUFF_COUNT> buffPrices{};
    int selectedBuff = -1;          // the buff of a diamond purchase waiting for its answer, else -1
    bool isBuffPending = false;     // this panel's purchase is the one "Shop_BuyBuff" answers
    std::vector<eng::Node*> boardRows;  // children of rankScroll's container
    eng::RefPtr<PayCheckPanel> payDialog;
    modes::SlidingList board;
    bool isStarting = false;
    ListenerGroup listeners;
};

}  // namespace zel
