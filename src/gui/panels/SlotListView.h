#pragma once
// The paged item grid: a fixed grid of SlotUI cells two pages high in a scroll view, showing
// a list of slots and recycling the cells as the player scrolls past a page. While the bag's
// capacity is 16, the cells from grid row 4 down are the bag's locked cells.
#include "engine/core/Ref.h"
#include "engine/core/RefContainers.h"
#include "engine/ui/ScrollView.h"
#include "gui/panels/SlotUI.h"

namespace zel {

class SlotListView : public eng::Ref {
public:
    static constexpr float CELL_SIZE = 70;
    static constexpr float CELL_SCALE = 0.8375f;
    static constexpr int LOCKED_FROM_ROW = 4;

    static SlotListView* create(const eng::RefVector<Slot>& list, eng::ui::ScrollView* scrollView,
                                SlotUI::TapCallback onTap, int rows, int columns, int cellSize);
    bool init(const eng::RefVector<Slot>& list, eng::ui::ScrollView* scrollView, SlotUI::TapCallback onTap,
              int rows, int columns, int cellSize);
    ~SlotListView() override;

    void updateList(const eng::RefVector<Slot>& list, bool clearSelection);
    void updateView(bool clearSelection);
    void jumpToTop();
    void onEvent(eng::Ref* sender, int eventType);

    const std::vector<SlotUI*>& getCells() const { return cells; }
    const eng::RefVector<Slot>& getSlots() const { return slots; }
    eng::ui::ScrollView* getScrollView() const { return scrollView.get(); }
    int getPage() const { return page; }
    int getMaxPage() const { return maxPage; }

private:
    std::vector<SlotUI*> cells;  // children of the scroll view, row-major, top row first
    eng::RefVector<Slot> slots;
    eng::RefPtr<eng::ui::ScrollView> scrollView;  // the panel's layout shows it; kept while the grid calls it
    int rows = 0, columns = 0;
    float cellSize = CELL_SIZE, pageHeight = 0;
    int page = 0, maxPage = 0;
    SlotUI::TapCallback touchCallback;
};

}  // namespace zel
