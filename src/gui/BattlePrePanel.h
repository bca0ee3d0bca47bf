#pragma once
// The last stop before a battle: one level's name and description, the best-grade conditions,
// the drops, a special stage's gold fee and the four battle props bought and switched on for
// the coming battle. The start button checks the bag's room, the level and the fee before it
// takes anything, tells the screens below that a battle is loading and starts it.
#include <vector>

#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "gui/BasePanel.h"

namespace eng { class LayerColor; }

namespace zel {

class BattlePrePanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "BattlePrepared.ExportJson";
    static constexpr const char* TIPS_LAYOUT = "PassTips.ExportJson";
    static constexpr const char* BAG_LAYOUT = "PayCheck.ExportJson";
    static constexpr int PROP_COUNT = 4;
    static constexpr int GOLD_PROP_PRICE = 1000;
    static constexpr int SHOP_BUFF = 80005;
    static constexpr int COMMON_FEE = 6;
    static constexpr int MIN_FREE_SLOTS = 4;  // fewer free bag cells ask first
    static constexpr float SLIDE = 0.3f;

    static BattlePrePanel* create(int levelId, Type type) { return eng::createWith<BattlePrePanel>(levelId, type); }
    BattlePrePanel() = default;
    ~BattlePrePanel() override;
    bool init(int levelId, Type type);
    bool init() override;
    void backToMain() override;

    void startGameHandler(eng::Ref* sender, int phase);
    void tipsHandler(eng::Ref* sender, int phase);
    void removeTipsHandler(eng::Ref* sender, int phase);
    void buyHandler(eng::Ref* sender, int phase);
    void useHandler(eng::Ref* sender, int phase);
    void lottoShowHandler(eng::Ref* sender, int phase);
    void sureHandler(eng::Ref* sender, int phase);
    void cancelHandler(eng::Ref* sender, int phase);
    void buyBuffSuccess();

    // The gold fee of a special stage (1000 to 1005), else 0.
    static int entryFee(int levelId);
    int getLevelId() const { return levelId; }
    const std::vector<int>& getDropItemIds() const { return dropItemIds; }
    eng::ui::Widget* getLayout() const { return layout; }
    eng::ui::Widget* getBagDialog() const { return bagDialog; }
    bool tipsShown() const { return isTipsShown; }
    bool entering() const { return isEntering; }
    int getPropPrice(int index) const { return propPrice[index]; }

private:
    eng::ui::Widget* widget(const char* name) const;
    void initDrops();
    void initBtns();
    void initIfUseGoldView();
    void bagGridNotEnough();
    // Fee, "LoadingEvent", the battle; false (nothing taken) when the level or the fee refuses.
    bool startBattle();
    void refreshCount(int index);

    eng::ui::Widget* layout = nullptr;             // child
    eng::RefPtr<eng::ui::Widget> passTips;        // added only while shown
    eng::ui::Widget* bagDialog = nullptr;          // child while shown
    eng::ui::Widget* buyButtons[PROP_COUNT] = {};
    eng::ui::Widget* useButtons[PROP_COUNT] = {};
    eng::ui::Widget* countTexts[PROP_COUNT] = {};
    int levelId = 0;
    bool propUsed[PROP_COUNT] = {};
    int propPrice[PROP_COUNT] = {};
    bool isEntering = true;
    int buyIndex = 0;
    bool buffPurchasePending = false;  // this panel started the prop purchase being delivered
    std::vector<int> dropItemIds;
    eng::LayerColor* dropTipCatcher = nullptr;  // on the running scene while the drop tip shows
    ListenerHandle dropTipListener;
    bool isTipsShown = false;
    bool started = false;
    bool closing = false;
    ListenerHandle touchListener;
    ListenerHandle buffListener;
};

}  // namespace zel
