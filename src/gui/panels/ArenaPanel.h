#pragma once
// The arena ladder: the player's rank, best power and daily attempts, ten opponents around the
// rank, the top ten, five more attempts for diamonds, and the challenge that starts the arena
// battle against the selected opponent. The panel stays in the menu scene during that battle
// and hears its outcome.
#include <string>
#include <vector>

#include "app/ListenerHandle.h"
#include "battle/LevelIds.h"
#include "engine/core/Ref.h"
#include "gui/BasePanel.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/SlidingList.h"

namespace eng::ui { class ScrollView; }

namespace zel {

class HeroSpriter;

class ArenaPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "ArenaUIPanel.ExportJson";
    static constexpr const char* ROW_LAYOUT = "RankPanel.ExportJson";
    static constexpr int SHOP_ATTEMPTS = 60007;
    static constexpr int ROW_COUNT = 10;
    static constexpr float ROW_HEIGHT = 77;
    static constexpr int ROW_TAG = 50;

    // One opponent as the lists show it.
    struct Opponent {
        int rank = 0;
        int level = 0;
        int power = 0;
        std::string name;
    };

    static ArenaPanel* create() { return eng::createWith<ArenaPanel>(); }
    ArenaPanel() { panelType = TYPE_ARENA; }
    ~ArenaPanel() override;
    bool init() override;
    void onEnter() override;
    void backToMain() override;

    // The opponents for the stored rank R, clamped to the arena table: rows 1 to 10 with the
    // player in place R up to 10, R - 1 down to R - 10 up to 99, ten distinct draws below R
    // beyond. Ranks without a row are left out.
    std::vector<Opponent> flushFormerTenList() const;
    static std::vector<Opponent> getTopTenList();
    // n distinct values hi - (rand % (hi - lo)), in descending order.
    static std::vector<int> getRankNum(int lo, int hi, int n);

    void updateListView();
    void updateTopTenView();
    void updatePropShow();
    void updateRanking();

    void onTouchRankPanel(eng::Ref* sender, int phase);
    void onTouchTopTenPanel(eng::Ref* sender, int phase);
    void onTouchRankListBtn(eng::Ref* sender, int phase);
    void onTouchBuyChance(eng::Ref* sender, int phase);
    void onTouchStartBattle(eng::Ref* sender, int phase);
    void payCheck(eng::Ref* sender, int phase);
    void payCancel(eng::Ref* sender, int phase);
    void addChanceUseDia();
    void pkcountSuccess();
    void getWin();
    void getFailed() {}

    int getSelectedRank() const { return selectedRank; }
    const std::vector<int>& getShownRanks() const { return shownRanks; }
    const std::vector<eng::ui::Widget*>& getRankRows() const { return rankRows; }
    const std::vector<eng::ui::Widget*>& getTopTenRows() const { return topTenRows; }
    eng::ui::Widget* getLayout() const { return rootLayout; }
    PayCheckPanel* getPayDialog() const { return payDialog.get(); }
    bool starting() const { return isStarting; }
    const modes::SlidingList& rankList() const { return topTen; }

    // "G_Arena" members.
    static int arenaValue(const char* member);

private:
    eng::ui::Widget* widget(const char* name) const;
    void addHeroAnimation();
    void initAttempts();
    void initPanel();
    void enableOutLines();
    void fillRows(eng::ui::ScrollView* view, std::vector<eng::ui::Widget*>& rows, const std::vector<Opponent>& list,
                  float x, float rankShift, bool selectable);
    void highlight(std::vector<eng::ui::Widget*>& rows, int index);

    eng::ui::Widget* rootLayout = nullptr;  // child
    eng::ui::Widget* spriteGroup = nullptr;
    eng::ui::ScrollView* rankView = nullptr;
    eng::ui::Widget* centerGroup = nullptr;
    eng::ui::Widget* rankListGroup = nullptr;
    eng::ui::ScrollView* topTenView = nullptr;
    eng::ui::Widget* powerGroup = nullptr;
    HeroSpriter* heroSpriter = nullptr;  // child of spriteGroup
    std::vector<eng::ui::Widget*> rankRows, topTenRows;  // children of the two views
    std::vector<int> shownRanks;
    int selectedRank = -1;
    eng::RefPtr<PayCheckPanel> payDialog;
    modes::SlidingList topTen;
    bool isStarting = false;
    ListenerGroup listeners;
};

}  // namespace zel
