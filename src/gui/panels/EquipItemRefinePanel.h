#pragma once
// The equipment refine panel, opened from the item tooltip for the refine manager's goal slot
// (main menu layer, z 20, tag 100). It mirrors the manager's material selection in six slots,
// shows the preview the manager computes and forwards the gold and diamond refines to it.
// Every view of the manager's record is read from the manager at the moment it is used.
#include <array>

#include "app/ListenerHandle.h"
#include "engine/core/RefContainers.h"
#include "engine/media/ProgressTimer.h"
#include "gui/BasePanel.h"
#include "gui/panels/GrowthPanelKit.h"
#include "items/Slot.h"

namespace eng { class LayerColor; }

namespace zel {

class SlotListView;
class SlotUI;
class PayCheckPanel;
struct EquipItemRefineViewData;

class EquipItemRefinePanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "EquipRefineLayer.ExportJson";
    static constexpr int MATERIAL_SLOTS = 6;
    static constexpr int TAG_PICKER = 53010;
    static constexpr int TAG_FIRST_SLOT = 201;
    static constexpr int TAG_MATERIAL_ICON = 1;
    static constexpr float SLIDE = 0.3f, SLIDE_DONE = 0.31f;

    EquipItemRefinePanel();
    ~EquipItemRefinePanel() override;
    void onEnter() override;
    bool init() override;
    void backToMain() override;

    void onTouchReturn(eng::Ref* sender, int phase);
    void reset();
    void setFontContour();
    void initSlot(Slot* slot);
    void updateStar();

    // Materials.
    void onTouchMaterialSlot(eng::Ref* sender, int phase);
    bool ifHasMaterialInSlots();
    void updateMaterialProp();
    void selectRefineMaterial(SlotUI* view);
    void updateMaterialNumView();
    int getCurrentIdleSlotsNum() const;
    void onTouchButtonSure(eng::Ref* sender, int phase);
    void unAddMaterial();
    void onTouchAutoSelect(eng::Ref* sender, int phase);
    void addMaterialToSlot(bool automatic);

    // Preview and refining.
    void updateRefineSlot();
    void updateRefineProp();
    void updateExtraPropAdd();
    void updateRefineExpBar();
    void playExpAddAnimation();
    void onTouchRefine(eng::Ref* sender, int phase);
    void onTouchRefine1(eng::Ref* sender, int phase);
    void refineUseDia();
    void payCheck(eng::Ref* sender, int phase);
    void payCancel(eng::Ref* sender, int phase);
    void refineSuccess();

    // The diamond price of the refine to the top, as the manager charges it.
    static int diamondPrice();
    // The experience bar of a refine row for a total experience e and its level's end n:
    // e and n less every entry e reaches (at most ten); the bar's percent, 0 for an empty level.
    static void levelProgress(const std::array<int, 11>& exp, int& e, int& n);
    static int barPercent(int e, int n) { return n > 0 ? e * 100 / n : 0; }

    // For tests and the scenario checks.
    bool pickerOpen() const { return isPickerOpen; }
    Slot* materialAt(int i) const { return i >= 0 && i < MATERIAL_SLOTS ? materialSlots[i].get() : nullptr; }
    SlotListView* picker() const { return pickerListView.get(); }
    eng::ui::Widget* pickerGroup() const { return grpMaterialSelect.get(); }
    eng::ProgressTimer* expBarTimer() const { return expTimer; }
    PayCheckPanel* dialog() const { return payDialog.get(); }
    const growth::ScreenWidgets& widgets() const { return ui; }

private:
    static EquipItemRefineViewData& view();
    void openPicker();
    void closePicker(bool undo);
    void emptyMaterialWidget(int i);
    void clearMaterials();
    void closeWithSlide(float rise);
    void deselectUnshown();

    eng::RefPtr<Slot> goalSlot;
    eng::Vec2 pickerHome;
    eng::ui::Widget* layout = nullptr;  // child
    eng::ui::Widget* grpCenter = nullptr;
    eng::ui::Widget* grpUpRight = nullptr;
    eng::ui::Widget* grpEquipSlot = nullptr;
    std::array<eng::ui::Widget*, MATERIAL_SLOTS> materialSlotWidgets{};
    std::array<eng::RefPtr<Slot>, MATERIAL_SLOTS> materialSlots;
    eng::ProgressTimer* expTimer = nullptr;  // child of "GrpExp"
    eng::RefPtr<eng::ui::Widget> grpMaterialSelect;
    eng::RefPtr<SlotListView> pickerListView;
    eng::RefPtr<eng::Node> pickerMask;
    ListenerHandle maskListener;
    int pickedCount = 0;
    // The picks the manager accepted since the picker opened, in tap order: undoing them
    // toggles exactly these back.
    eng::RefVector<Slot> pickedSlots;
    bool isPickerOpen = false;
    bool keepMaterials = false;
    eng::RefPtr<PayCheckPanel> payDialog;
    ListenerGroup events;
    growth::ScreenWidgets ui;
};

}  // namespace zel
