#pragma once
// The revive view after the hero's death or a time-out: a revive paid in diamonds with up to
// three battle buffs chosen by check boxes (15 diamonds plus 5 per box ticked), or giving up.
#include <array>

#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "gui/OnceGuard.h"

namespace eng::ui {
class CheckBox;
class Text;
}  // namespace eng::ui

namespace zel {

class PayCheckPanel;

class RevivePanel : public eng::Node {
public:
    static constexpr const char* LAYOUT = "ReviveUILayer.ExportJson";
    static constexpr int FIRST_SHOP_ID = 80001;  // + the number of boxes ticked
    static constexpr int BASE_COST = 15;
    static constexpr int BOX_COST = 5;
    static constexpr std::array<int, 3> BOX_BUFFS = {1016, 1017, 1018};

    static RevivePanel* create() { return eng::createWith<RevivePanel>(); }
    bool init() override;
    ~RevivePanel() override;

    // The level kinds whose time limit a revive after a time-out extends (all but the
    // dungeon kinds 2, 3, 4, 6 and 10 to 13).
    static bool extendsTimeLimit(int levelType);

    void revive();
    void closeHandle(eng::Ref* sender, int phase);
    void reviveHandle(eng::Ref* sender, int phase);
    void setPayNumView(eng::Ref* sender, int phase);
    void reviveUseDia();
    void payCheck(eng::Ref* sender, int phase);
    void payCancel(eng::Ref* sender, int phase);

    int tickedBoxes() const;
    int getCost() const { return cost; }
    eng::ui::Widget* getRoot() const { return rootWidget; }

private:
    void closeConfirm();

    eng::ui::Widget* rootWidget = nullptr;  // child
    PayCheckPanel* confirmDialog = nullptr;  // child while shown
    eng::Node* dimLayer = nullptr;           // child while shown
    std::array<eng::ui::CheckBox*, 3> buffBoxes{};
    eng::ui::Text* costText = nullptr;
    int cost = BASE_COST + BOX_COST;
    bool revived = false;  // one revive per panel
    OnceGuard closing;     // giving up acts once
    ListenerHandle reviveListener;
};

}  // namespace zel
