// The item cell's decorations for a table of slots, its tap (callback, tooltip, locked cell),
// the scale it returns to after a press, the paged grid and the hero preview's lifetime.
#include <gtest/gtest.h>

#include "engine/media/GLProgram.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "gui/PanelsFixture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gui/panels/HeroSpriter.h"
#include "gui/panels/ItemTipsUI.h"
#include "gui/panels/SlotListView.h"
#include "items/Item.h"

namespace zel::test {
namespace {

// The cases share one way of working: makeSlot() builds the data, placeCell() puts a cell for it
// on the hub, and the test reads the cell's nodes back or taps at its coordinates. Cells look at
// the bag document as well as at their slot, so setSlotNum() changes how a locked cell behaves.
class SlotViewsTest : public PanelsFixture {
protected:
    // exp and bless go into the item itself, while num and held are set on the slot. held lands in
    // needNum and is the number before the slash: num 5 with held 3 reads "3/5". The default -1
    // leaves the plain count.
    static eng::RefPtr<Slot> makeSlot(int id, int num, int exp = 0, int bless = 0, int held = -1) {
        eng::RefPtr<Slot> s(Slot::create(ItemFactory::make(id, exp, bless)));
        s->num = num;
        s->needNum = held;
        return s;
    }
    // A cell on the running scene at (x, y), entered.
    SlotUI* placeCell(Slot* s, SlotUI::TapCallback cb, float x = 200, float y = 200) {
        SlotUI* cell = SlotUI::create(s, std::move(cb));
        cell->setPosition(x, y);
        hub->addChild(cell, 50);
        return cell;
    }
    // Looks at all STAR_COUNT stars, so one lit beyond the expected number shows up too.
    static int starsShown(SlotUI* cell) {
        int n = 0;
        for (int i = 0; i < SlotUI::STAR_COUNT; ++i) n += cell->getStar(i)->isVisible();
        return n;
    }
    // Writes the same cached document that SlotUI::bagSlotNum() reads. A cell already built takes
    // up the new capacity at its next updateSlot() or tap.
    static void setSlotNum(int n) {
        auto* bag = DataCenter::instance().getCacheDoc(DataCenter::G_BAG);
        (*bag)["slotNum"].SetInt(n);
    }
};

// One slot and the decorations it must produce. numText is compared even when numShown is false,
// because the label keeps its text while hidden; strength is compared only when it is not null.
struct DecorationCase {
    const char* what;
    int id, num, exp, bless, held;
    bool numShown;
    const char* numText;
    const char* strength;  // null: hidden
    int stars;
};

TEST_F(SlotViewsTest, EveryDecorationFollowsTheSlot) {
    // The experience for three stars is asked from the refine rules, so the case holds whatever
    // the table's numbers are.
    const int refine3 = EquipItem::calcRefineExp(10113, 3);
    const DecorationCase cases[] = {
        {"one piece, no count", 10110, 1, 0, 0, -1, false, "1", "+0", 0},
        {"two pieces", 21002, 2, 0, 0, -1, true, "2", nullptr, 0},
        {"held of needed", 21002, 5, 0, 0, 3, true, "3/5", nullptr, 0},
        {"strengthened", 10112, 1, 0, 4, -1, false, "1", "+4", 0},
        {"refined to 3", 10113, 1, refine3, 0, -1, false, "1", "+0", 3},
        {"potion, none held", 20001, 0, 0, 0, -1, false, "0", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::RefPtr<Slot> s = makeSlot(c.id, c.num, c.exp, c.bless, c.held);
        SlotUI* cell = placeCell(s.get(), nullptr);
        EXPECT_EQ(cell->getNumLabel()->isVisible(), c.numShown);
        EXPECT_EQ(cell->getNumLabel()->getString(), c.numText);
        EXPECT_EQ(cell->getStrengthLabel()->isVisible(), c.strength != nullptr);
        if (c.strength) EXPECT_EQ(cell->getStrengthLabel()->getString(), c.strength);
        EXPECT_EQ(starsShown(cell), c.stars);
        // Together with the count above this pins down which stars are lit: for 3 they are stars
        // 0, 1 and 2, with no gap.
        for (int i = 0; i < c.stars; ++i) EXPECT_TRUE(cell->getStar(i)->isVisible()) << i;
        EXPECT_FALSE(cell->getSelectMark()->isVisible());
        cell->toggleSelected();
        EXPECT_TRUE(cell->getSelectMark()->isVisible());
        EXPECT_GT(cell->getIconNode()->getChildrenCount(), 0u);  // rarity frame and icon
        // The next case puts its cell at the same place, so the old one must go first.
        cell->removeFromParent();
    }
    // Refine stars stand in five places up the right edge, even and odd star side by side.
    eng::RefPtr<Slot> s = makeSlot(10113, 1);
    SlotUI* cell = placeCell(s.get(), nullptr);
    // Stars 0 and 1 share the lowest row at y = 5; star 2 starts the next row, straight above star
    // 0.
    EXPECT_FLOAT_EQ(cell->getStar(0)->getPositionY(), 5);
    EXPECT_FLOAT_EQ(cell->getStar(1)->getPositionY(), 5);
    EXPECT_GT(cell->getStar(2)->getPositionY(), cell->getStar(0)->getPositionY());
    EXPECT_FLOAT_EQ(cell->getStar(2)->getPositionX(), cell->getStar(0)->getPositionX());
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The HP potion's cell stays in the bag when none is held: its icon is then drawn grey, and in
// colour again once one is held. No other item greys at 0.
TEST_F(SlotViewsTest, TheHpPotionIsGreyWhileNoneIsHeld) {
    // Headless no program is built: an unbuilt one stands for the grey shader.
    eng::RefPtr<eng::GLProgram> built(new eng::GLProgram());
    // RefPtr holds a reference of its own, so the one that came with new is given back here and
    // the RefPtr is left as the test's owner.
    built->release();
    ResourceManager::instance().setShader(3, built.get());
    eng::GLProgram* grey = ResourceManager::instance().getShader(3);
    ASSERT_EQ(grey, built.get());
    // Relies on the order of the children: index 0 is the frame, index 1 the icon. Gives null when
    // there is no second child or it is not a sprite, hence the null checks before its result is
    // used.
    auto iconOf = [](SlotUI* cell) {
        const auto& parts = cell->getIconNode()->getChildren();  // the rarity frame, then the icon
        return parts.size() > 1 ? dynamic_cast<eng::Sprite*>(parts.at(1)) : nullptr;
    };
    // The potion at 1 and 7 shows that one piece is enough for colour; 21002 at 0 shows that an
    // empty count alone does not grey an icon.
    const struct {
        int id, num;
        bool grey;
    } cases[] = {{20001, 0, true}, {20001, 1, false}, {20001, 7, false}, {21002, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " x " << c.num);
        eng::RefPtr<Slot> s = makeSlot(c.id, c.num);
        SlotUI* cell = placeCell(s.get(), nullptr);
        eng::Sprite* icon = iconOf(cell);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getGLProgram() == grey, c.grey);
        cell->removeFromParent();
    }
    eng::RefPtr<Slot> potion = makeSlot(20001, 0);
    SlotUI* cell = placeCell(potion.get(), nullptr);
    // Changing the slot does not redraw the cell; updateSlot() does. The icon is then looked up
    // afresh, not kept from before the update.
    potion->num = 3;  // bought
    cell->updateSlot(potion.get());
    ASSERT_NE(iconOf(cell), nullptr);
    EXPECT_NE(iconOf(cell)->getGLProgram(), grey);
    ResourceManager::instance().setShader(3, nullptr);
}

TEST_F(SlotViewsTest, PurpleAndOrangeEquipmentGlowAndAnEmptyLockedCellShowsTheLock) {
    // Frame and icon make two children; the glow is the third. 10112 is the counterexample that
    // has none.
    struct Case { int id; size_t children; } cases[] = {{10112, 2}, {10113, 3}, {10114, 3}};
    for (const auto& c : cases) {
        eng::RefPtr<Slot> s = makeSlot(c.id, 1);
        SlotUI* cell = placeCell(s.get(), nullptr);
        EXPECT_EQ(cell->getIconNode()->getChildrenCount(), c.children) << c.id;
        cell->removeFromParent();
    }
    SlotUI* locked = SlotUI::create(nullptr, [](SlotUI*) {});
    // The flag marks the cell as lockable, and updateSlot() decides what to draw from the bag's
    // capacity. With 16 the lock is the single child; with 48 the same flag draws nothing.
    locked->setLockSlotTrue(true);
    locked->updateSlot(nullptr);
    EXPECT_EQ(locked->getIconNode()->getChildrenCount(), 1u);  // the lock, while the bag holds 16
    setSlotNum(48);
    locked->updateSlot(nullptr);
    EXPECT_EQ(locked->getIconNode()->getChildrenCount(), 0u);
}

TEST_F(SlotViewsTest, ATapCallsTheOwnerOrOpensTheTooltipAndALockedCellOffersTheBag) {
    eng::RefPtr<Slot> s = makeSlot(10110, 1);
    int called = 0;
    SlotUI* cell = placeCell(s.get(), [&](SlotUI*) { ++called; });
    tap(236, 236);  // the cell's centre: its 73 x 73 rectangle from (200, 200)
    EXPECT_EQ(called, 1);
    tap(290, 290);  // outside
    EXPECT_EQ(called, 1);

    SlotUI* plain = placeCell(s.get(), nullptr, 400, 100);
    tap(436, 136);
    EXPECT_NE(tips->getChildByTag(TipsUILayer::TAG_CARD), nullptr);  // the tooltip, without buttons
    auto* card = dynamic_cast<ItemTipsUI*>(tips->getChildByTag(TipsUILayer::TAG_CARD));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(shown(card->getLayout(), "GrpBtnPlace"));
    // Holds the card past its removal, so that its parent can still be read after the slide.
    eng::RefPtr<ItemTipsUI> first(card);
    tap(436, 136);  // the open card takes every touch: it slides away and empties the layer
    frames(25);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(tips->getChildrenCount(), 0u);
    plain->removeFromParent();

    cell->setLockSlotTrue(true);
    // Forgets earlier events, so the one counted below belongs to this tap. The owner's callback
    // stays at 1: a locked cell posts the request in its place.
    posted.clear();
    tap(236, 236);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(postedCount(event::ADD_SLOT_INITIATIVE), 1);
    // The lock flag is still set and updateSlot() is not called. The capacity is read at the tap
    // itself, so the owner is called again at once.
    setSlotNum(48);
    tap(236, 236);
    EXPECT_EQ(called, 2);
}

TEST_F(SlotViewsTest, APressReturnsToTheScaleItHadAndAWanderingTouchIsNoTap) {
    eng::RefPtr<Slot> s = makeSlot(10110, 1);
    int called = 0;
    SlotUI* cell = placeCell(s.get(), [&](SlotUI*) { ++called; });
    // A scale other than 1 tells a cell that restores its own scale from one that falls back to
    // full size.
    cell->setScale(0.85f);
    auto& d = *eng::Director::instance().getEventDispatcher();
    d.touchBegan(1, eng::Vec2(230, 230));
    EXPECT_FLOAT_EQ(cell->getScale(), SlotUI::PRESSED_SCALE);
    d.touchEnded(1, eng::Vec2(230, 230));
    EXPECT_FLOAT_EQ(cell->getScale(), 0.85f);
    EXPECT_EQ(called, 1);

    d.touchBegan(1, eng::Vec2(230, 230));
    // The touch ends inside the cell's 73 x 73 rectangle from (200, 200), so it is the distance
    // moved that spoils the tap, not leaving the cell.
    d.touchMoved(1, eng::Vec2(230, 241));  // 11 points away
    d.touchEnded(1, eng::Vec2(230, 241));
    EXPECT_FLOAT_EQ(cell->getScale(), 0.85f);
    EXPECT_EQ(called, 1);
}

TEST_F(SlotViewsTest, TheGridPagesAtFortyNineSlotsAndNotAtFortyEight) {
    auto* view = eng::ui::ScrollView::create();
    view->setContentSize(eng::Size(280, 420));
    hub->addChild(view, 50);
    // The grid has 48 cells, two pages of 6 x 4 = 24, and moves on by one page at a time. Up to 48
    // slots need no paging; 49 leave one slot over and give maxPage 1; 73 leave 25 over, one more
    // than a page, and give 2.
    struct Case { int count, maxPage; } cases[] = {{0, 0}, {24, 0}, {48, 0}, {49, 1}, {73, 2}};
    for (const auto& c : cases) {
        eng::RefVector<Slot> list;
        // The list holds a reference to each slot, so the temporary RefPtr may end with the
        // statement.
        for (int i = 0; i < c.count; ++i) list.pushBack(makeSlot(21002, i + 1).get());
        eng::RefPtr<SlotListView> grid(SlotListView::create(list, view, nullptr, 6, 4, 70));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getMaxPage(), c.maxPage) << c.count;
        EXPECT_EQ(grid->getCells().size(), 48u);
        // The view is reused, so the cells of this grid are cleared before the next one fills it.
        view->removeAllChildren();
    }
    eng::RefVector<Slot> list;
    for (int i = 0; i < 49; ++i) list.pushBack(makeSlot(21002, i + 1).get());
    eng::RefPtr<SlotListView> grid(SlotListView::create(list, view, nullptr, 6, 4, 70));
    EXPECT_EQ(grid->getCells()[0]->getSlot(), list[0]);
    EXPECT_EQ(grid->getCells()[47]->getSlot(), list[47]);
    // Twelve rows of 70 make 840 points in a view of 420, so y runs from -420 at the top to 0 at
    // the bottom.
    view->setInnerContainerPosition(eng::Vec2(0, 0));  // scrolled to the bottom
    grid->onEvent(view, eng::ui::ScrollView::SCROLLING);
    EXPECT_EQ(grid->getPage(), 1);
    // On page p cell i shows slot i + 24 * p. Cell 24 gets slot 48, the last one, and the cells
    // after it are empty. The jump to -420 keeps the same rows in sight, since slots 24 to 47
    // moved from the lower half to the upper.
    EXPECT_EQ(grid->getCells()[0]->getSlot(), list[24]);  // the old second page now on top
    EXPECT_EQ(grid->getCells()[24]->getSlot(), list[48]);
    EXPECT_EQ(grid->getCells()[25]->getSlot(), nullptr);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -420);
    // The position is already -420 from the page change, which counts as reaching the top and
    // turns back one page.
    grid->onEvent(view, eng::ui::ScrollView::SCROLLING);  // at the top again
    EXPECT_EQ(grid->getPage(), 0);
    EXPECT_EQ(SlotListView::create(list, nullptr, nullptr, 6, 4, 70), nullptr);
}

TEST_F(SlotViewsTest, TheBagsCapacityIsReadTypedWithItsDefault) {
    auto* doc = DataCenter::instance().getCacheDoc(DataCenter::G_BAG);
    (*doc)["slotNum"].SetString("48");
    // A string is not converted, even when it holds digits: it counts as no value, and like the
    // absent member below it gives 16.
    EXPECT_EQ(SlotUI::bagSlotNum(), 16);
    doc->RemoveMember("slotNum");
    EXPECT_EQ(SlotUI::bagSlotNum(), 16);
    doc->AddMember("slotNum", 48, doc->GetAllocator());
    EXPECT_EQ(SlotUI::bagSlotNum(), 48);
}

TEST_F(SlotViewsTest, TheGridLocksItsLowerRowsWhileTheBagHoldsSixteen) {
    auto* view = eng::ui::ScrollView::create();
    view->setContentSize(eng::Size(280, 420));
    eng::RefVector<Slot> none;
    eng::RefPtr<SlotListView> grid(SlotListView::create(none, view, nullptr, 6, 4, 70));
    // With four cells to a row, 16 slots are the first four rows; the locks begin at cell 16.
    for (size_t n = 0; n < grid->getCells().size(); ++n) EXPECT_EQ(grid->getCells()[n]->isLocked(), n >= 16) << n;
    setSlotNum(48);
    eng::RefPtr<SlotListView> open(SlotListView::create(none, view, nullptr, 6, 4, 70));
    for (SlotUI* cell : open->getCells()) EXPECT_FALSE(cell->isLocked());
}

TEST_F(SlotViewsTest, ThePreviewIsForgottenWhenItsNodeGoesAndCountsItsPlays) {
    // The static pSprite_ points at the preview without keeping it alive, so it has to be cleared
    // when the preview dies.
    auto data = ResourceManager::instance().getSkeletonData("warrior", -1);
    ASSERT_NE(data, nullptr);
    {
        eng::RefPtr<HeroSpriter> preview(HeroSpriter::createWithData(data, 1.2f));
        EXPECT_EQ(HeroSpriter::pSprite_, preview.get());
        hero().weaponId = 103;
        HeroSpriter::updateSwordView();
        // The weapon's slot is made opaque and the other sword's transparent, so exactly one of
        // these two is seen.
        ASSERT_NE(dynamic_cast<BaseSprite*>(preview.get()), nullptr);
        EXPECT_FLOAT_EQ(preview->getAnimation()->findSlot("103")->color.a, 1.f);
        EXPECT_FLOAT_EQ(preview->getAnimation()->findSlot("101")->color.a, 0.f);
        preview->playAnimation("idle", 2);
        hub->addChild(preview.get(), 50);
        frames(200);  // "idle" twice, then "attack"
        EXPECT_EQ(preview->getLoopCount(), 2);
        // Three references must go before the preview dies: the hub's here, the pool's at the
        // drain, and the RefPtr's at the end of the block. The null check therefore stands after
        // the block.
        preview->removeFromParent();
        eng::AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(HeroSpriter::pSprite_, nullptr);
    HeroSpriter::updateSwordView();  // nothing to act on
}

}  // namespace
}  // namespace zel::test
