#pragma once
// The equipment strengthen panel, opened from the item tooltip for the strengthen manager's
// goal slot (main menu layer, z 20, tag 101): the current and next values, one level for gold
// or straight to level 10 for diamonds. The manager charges; the panel shows its prices.
#include "app/ListenerHandle.h"
#include "gui/BasePanel.h"
#include "gui/panels/GrowthPanelKit.h"
#include "items/Slot.h"

namespace zel {

class PayCheckPanel;

class EquipStrengthenPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "EuipmentUp.ExportJson";
    static constexpr float SLIDE = 0.3f, SLIDE_DONE = 0.31f, RISE = 480;

    EquipStrengthenPanel();
    ~EquipStrengthenPanel() override;
    void onEnter() override;
    bool init() override;
    void backToMain() override;

    void initBless();
    void addEquipShow(Slot* slot);
    void updateBlessProp();
    void setFontContour();
    void setTextTwoVisble(bool visible);

    void onTouchBlessOne(eng::Ref* sender, int phase);
    void onTOuchBlessAll(eng::Ref* sender, int phase);
    void onTouchClose(eng::Ref* sender, int phase);
    void blessUseDia();
    void payCheck(eng::Ref* sender, int phase);
    void payCancel(eng::Ref* sender, int phase);
    void strengthenSuccess();

    // The gold price of the next level and the diamond price of level 10, as the manager
    // charges them.
    static int goldPrice();
    static int diamondPrice();

    PayCheckPanel* dialog() const { return payDialog.get(); }

private:
    void closeWithSlide();

    eng::ui::Widget* layout = nullptr;  // child
    eng::ui::Widget* grpCenter = nullptr;
    eng::RefPtr<Slot> goalSlot;
    eng::ui::Widget* grpEquipShow = nullptr;
    eng::ui::Widget* btnLevelOne = nullptr;
    eng::ui::Widget* btnManJi = nullptr;
    eng::RefPtr<PayCheckPanel> payDialog;
    ListenerGroup events;
    growth::ScreenWidgets ui;
};

}  // namespace zel
