#pragma once
// The hero and bag panel: the hero's skeleton preview, power and stats, the six worn equipment
// cells, the bag grid with its tooltips, quick-sell by colour, the bag enlargement for
// diamonds and the VIP-pack button. The bag manager and the hero record hold every rule; the
// panel shows them, forwards the player's choices and refreshes itself.
#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "gui/BasePanel.h"
#include "gui/panels/SlotListView.h"

namespace eng { class LayerColor; }

namespace zel {

class HeroSpriter;

class HeroPropPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "HeroPropUILayer.ExportJson";
    static constexpr int SHOP_BAG = 90005;
    static constexpr int FIRST_EQUIP_TAG = 11;
    static constexpr float SLIDE_IN = 0.4f, SLIDE_OUT = 0.3f, SELL_SLIDE = 0.3f;

    static HeroPropPanel* create() { return eng::createWith<HeroPropPanel>(); }
    HeroPropPanel() { panelType = TYPE_EQUIP; }
    ~HeroPropPanel() override;
    bool init() override;
    void onExit() override;
    void backToMain() override;

    eng::Vec2 getGuideRectByItemId(int itemId) const;

    void updateData();
    void showEquip() { updateTabEquip(true); }
    void updateTabEquip(bool jumpToTop);
    void updateTabMaterial();
    void updateEquipSlotGrp();
    void updatePropInfoGrp();
    void addHeroAnimation();
    void updateSwardView();
    void playHeroAnimation();
    void setRespondArea() {}

    void openEquipTipsUI(SlotUI* cell);
    void openEquipTipsUI1(SlotUI* cell);
    void closeEquipTipsUI(Slot* slot);

    void onTouchSellBtn(eng::Ref* sender, int phase);
    void onTouchSureBtn(eng::Ref* sender, int phase);
    void onTouchCancelBtn(eng::Ref* sender, int phase);
    void onTouchTabSwitch(eng::Ref* sender, int phase);
    void onTouchEquipSlot(eng::Ref* sender, int phase);
    void payCheck(eng::Ref* sender, int phase);
    void payCancel(eng::Ref* sender, int phase);
    void vipHandler(eng::Ref* sender, int phase);

    void addSlot(bool initiative);
    void addSlotSuccess();

    SlotListView* getBagListView() const { return bagListView.get(); }
    eng::ui::Widget* getLayout() const { return layout; }
    eng::ui::Widget* getPayDialog() const { return payDialog.get(); }
    HeroSpriter* getHeroSprite() const { return heroSprite; }
    bool quickSellOpen() const { return isQuickSellOpen; }
    // "GrpRight" has slid in (the tutorial points into the bag only then).
    bool hasSlidIn() const { return slidIn; }
    SlotUI* equipCell(int position) const;
    // The first cell of the bag grid that shows the item, or null.
    SlotUI* bagCellOf(int itemId) const;

private:
    void initEquipSlotGrp();
    void initPropInfoGrp();
    void initVipButton();
    void setConsour();
    void listen();
    eng::ui::Widget* widget(const char* name) const;
    eng::ui::Widget* widgetIn(eng::Node* root, const char* name) const;
    // The quick-sell group leaves: cleared, disabled, moved up, then hidden at its place.
    void closeQuickSell(float hideAfter, bool thenDown);
    void clearBoxes();
    void removePayDialog();

    eng::ui::Widget* layout = nullptr;       // child
    eng::RefPtr<eng::ui::Widget> payDialog;  // in the tooltip layer while shown
    int bagPrice = 0;  // the diamonds the dialog shows
    eng::ui::Widget* equipSlotWidgets[6] = {};
    eng::ui::Text* txtPower = nullptr;
    eng::ui::Text* txtHp = nullptr;
    eng::ui::Text* txtSp = nullptr;
    eng::ui::Text* txtAtk = nullptr;
    eng::ui::Text* txtDef = nullptr;
    eng::RefPtr<SlotListView> bagListView;
    eng::ui::Widget* grpQuickSell = nullptr;
    eng::Vec2 quickSellPos;
    eng::ui::CheckBox* cbSell[4] = {};
    eng::LayerColor* sellMask = nullptr;  // child of "GrpCenter" while the group is open
    ListenerHandle sellMaskListener;
    bool isQuickSellOpen = false;
    HeroSpriter* heroSprite = nullptr;  // child of grpSprite
    eng::ui::Widget* grpSprite = nullptr;
    eng::ui::Widget* grpRight = nullptr;
    bool slidIn = false;
    bool isEquipTab = true;
    int selectedEquipTag = FIRST_EQUIP_TAG;
    ListenerGroup listeners;
};

}  // namespace zel
