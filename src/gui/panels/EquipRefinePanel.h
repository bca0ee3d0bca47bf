#pragma once
// A refine screen that picks the piece to refine from a grid of the hero's equipment and its
// materials from a second grid, driven by the refine manager. Nothing constructs it; the
// refine screen players reach is EquipItemRefinePanel.
#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "gui/panels/SlotListView.h"

namespace zel {

class EquipRefinePanel : public eng::Node {
public:
    static constexpr const char* LAYOUT = "EquipRefineUILayer.ExportJson";
    static constexpr int GOAL_TAG = 101;
    static constexpr int PICKER_TAG = 31977;

    static EquipRefinePanel* create() { return eng::createWith<EquipRefinePanel>(); }
    EquipRefinePanel() = default;
    ~EquipRefinePanel() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void reset();
    void showSelectPanel();
    void hideSelectPanel(SlotUI* cell);
    void selectRefineMaterial(SlotUI* cell);
    void updateRefineSlot(Slot* slot);
    void updateRefineProp();
    void updateRefineExpBar();
    void resetMaterialList() {}
    void onTouchReturn(eng::Ref* sender, int phase);
    void onTouchSelect(eng::Ref* sender, int phase);
    void onTouchRefine(eng::Ref* sender, int phase);
    void onTouchRefine1(eng::Ref* sender, int phase);
    void onTouchMaterialSlot(eng::Ref* sender, int phase);

    // The bar of refine experience e over the next level's n, after the row's entries that e
    // reaches: {e, n, percent}; an entry list that leaves n at 0 gives an empty bar.
    struct Bar {
        int e = 0, n = 0, percent = 0;
    };
    static Bar refineBar(int exp, int nextExp, const int* entries, int count);

    eng::ui::Widget* getLayout() const { return layout; }
    eng::ui::Widget* getGoalHolder() const { return goalHolder; }
    SlotListView* getPieceGrid() const { return pieceGrid.get(); }
    SlotListView* getMaterialGrid() const { return materialGrid.get(); }
    Slot* getGoalSlot() const { return goalSlot; }

private:
    eng::ui::Widget* widget(const char* name) const;
    void refineWith(bool diamonds);

    bool isDiamondRefine = false;
    bool isPicking = false;
    Slot* goalSlot = nullptr;  // held by the bag or the worn slots
    ListenerHandle touchListener;
    eng::ui::Widget* layout = nullptr;  // child
    eng::RefPtr<eng::ui::Widget> selectPanel;
    eng::RefPtr<SlotListView> pieceGrid;
    eng::ui::Widget* goalHolder = nullptr;
    eng::RefPtr<SlotListView> materialGrid;
    eng::ui::Widget* refineGroup = nullptr;
    eng::ui::Widget* txtRefineGold = nullptr;
    eng::ui::Widget* txtRefineDiamond = nullptr;
    eng::ui::Widget* expBarGroup = nullptr;
    eng::ui::Widget* expBar = nullptr;
    eng::ui::Widget* txtRefineExp = nullptr;
    eng::ui::Widget* txtRefineProp0 = nullptr;
    eng::ui::Widget* txtRefineProp1 = nullptr;
    ListenerGroup listeners;
};

}  // namespace zel
