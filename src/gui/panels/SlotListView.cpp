/*
 * Shows a slot list of any length with a fixed set of cells two pages high. init builds the cells
 * once and hands over to updateList, which stores the slots and limits the page; updateView then
 * assigns slots to cells. Scrolling to either end changes the page by one and moves the container
 * back by a page height, so the cells are reused while the same slots stay in view.
 */
#include "gui/panels/SlotListView.h"

#include <cmath>

#include "engine/media/Sprite.h"
#include "resource/CodeAssets.h"

namespace zel {

SlotListView* SlotListView::create(const eng::RefVector<Slot>& list, eng::ui::ScrollView* view,
                                   SlotUI::TapCallback onTap, int rows, int columns, int cellSize) {
    return eng::createWith<SlotListView>(list, view, std::move(onTap), rows, columns, cellSize);
}

bool SlotListView::init(const eng::RefVector<Slot>& list, eng::ui::ScrollView* view, SlotUI::TapCallback onTap,
                        int rowCount, int columnCount, int /*cellSize: the grid always uses 70-point cells*/) {
    if (!view || rowCount <= 0 || columnCount <= 0) return false;
    scrollView = view;
    touchCallback = std::move(onTap);
    rows = rowCount;
    columns = columnCount;
    cellSize = CELL_SIZE;
    pageHeight = rows * cellSize;
    page = 0;
    scrollView->setInnerContainerSize(eng::Size(scrollView->getContentSize().width, 2 * pageHeight));
    scrollView->addEventListener([this](eng::Ref* sender, int type) { onEvent(sender, type); });
    SlotUI::loadSheets();
    const bool locking = SlotUI::bagSlotNum() == SlotUI::LOCKED_BAG_SLOTS;
    for (int r = 0; r < 2 * rows; ++r) {
        // y grows upwards, so row 0 gets the highest place. With 4 rows a page is 280 high: row 0
        // is at 560 - 70 = 490 and row 7 at 0.
        const float y = 2 * pageHeight - (r + 1) * cellSize;
        for (int c = 0; c < columns; ++c) {
            if (eng::Sprite* back = eng::Sprite::createWithSpriteFrameName(asset::FRAME_SLOT_BACK)) {
                back->setAnchorPoint(eng::Vec2(0, 0));
                back->setPosition(c * cellSize + 3, y);
                scrollView->addChild(back);
            }
            SlotUI* cell = SlotUI::create(nullptr, nullptr);
            if (!cell) return false;
            cell->setTouchCallback(touchCallback);
            cell->setScale(CELL_SCALE);
            cell->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            cell->setPosition(c * cellSize + 33, y + 30);
            // Locking follows the grid row, not the slot shown in the cell.
            cell->setLockSlotTrue(locking && r >= LOCKED_FROM_ROW);
            scrollView->addChild(cell);
            cells.push_back(cell);
        }
    }
    updateList(list, false);
    return true;
}

SlotListView::~SlotListView() {
    // The scroll view may outlive the grid: it must not call back into it.
    if (scrollView) scrollView->addEventListener(nullptr);
}

void SlotListView::updateList(const eng::RefVector<Slot>& list, bool clearSelection) {
    // The caller may pass the grid's own list back, as getSlots returns it by reference; copying
    // is then skipped.
    if (&list != &slots) slots = list;
    const double perPage = static_cast<double>(rows) * columns;
    // Two pages are visible to the container at once, hence the minus 2. With 16 cells a page, 40
    // slots fill 3 pages and maxPage is 1: page 0 covers slots 0 to 31, page 1 starts at 16. Short
    // lists would go negative and are set to 0.
    maxPage = static_cast<int>(std::ceil(static_cast<double>(slots.size()) / perPage) - 2);
    if (maxPage < 0) maxPage = 0;
    if (page > maxPage) page = maxPage;
    updateView(clearSelection);
}

void SlotListView::updateView(bool clearSelection) {
    const size_t first = static_cast<size_t>(page) * rows * columns;
    for (size_t n = 0; n < cells.size(); ++n) {
        const size_t index = first + n;
        // Cells past the end of the list get null and are drawn empty.
        Slot* s = index < slots.size() ? slots[index] : nullptr;
        if (s && clearSelection) s->isSelected = false;
        cells[n]->updateSlot(s);
    }
}

void SlotListView::jumpToTop() {
    if (scrollView) scrollView->jumpToTop();
}

void SlotListView::onEvent(eng::Ref*, int eventType) {
    if (eventType != eng::ui::ScrollView::SCROLLING || !scrollView) return;
    const int y = static_cast<int>(scrollView->getInnerContainerPosition().y);
    // At the bottom the lower page's slots move to the upper cells, and moving the container to
    // -pageHeight keeps them under the player's finger. The branch below does the reverse. It
    // tests the y read before this move, so one event cannot turn the page both ways.
    if (y >= 0 && page < maxPage) {
        ++page;
        updateView(false);
        scrollView->setInnerContainerPosition(eng::Vec2(scrollView->getInnerContainerPosition().x, -pageHeight));
    }
    if (y <= -pageHeight && page > 0) {
        --page;
        updateView(false);
        scrollView->setInnerContainerPosition(eng::Vec2(scrollView->getInnerContainerPosition().x, 0));
    }
}

}  // namespace zel
