// The refine panel: the picker and its undo, the automatic choice, the experience bar, the gold
// refine with and without a level, the diamond refine to the top with slotted materials.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"

#include <algorithm>

#include "app/EventNames.h"
#include "app/ListenerHandle.h"
#include "app/Utils.h"

#include "engine/ui/LoadingBar.h"
#include "gui/PanelFactory.h"
#include "gui/panels/EquipItemRefinePanel.h"
#include "gui/panels/GrowthPanelFixture.h"
#include "gui/panels/SlotListView.h"
#include "resource/ItemData.h"

namespace zel::test {
namespace {

// Drives the refine panel through its touch handlers and compares the manager's view data
// (selected, candidates, preview) with the panel's six material slots and the texts on screen.
// Every test starts with the panel open on a blade and eight equal materials in the bag. The usual
// path is to tap a slot, pick cells in the picker, confirm, and then refine for gold or through
// the diamond dialog. The view data lives in a singleton manager, so the goal is set there before
// the panel is created.
constexpr int BLADE = 10010;  // colour 0, curve 10, 20, 30 ... (levels at 10, 30, 60, 100 ...)
// Ids of prompt texts. The text of LANG_GAINED_ID holds a "|0|" placeholder for the experience
// gained.
constexpr int LANG_REFUSED = 192, LANG_NO_SLOT = 237, LANG_GAINED_ID = 209;

class EquipItemRefinePanelTest : public GrowthPanelFixture {
protected:
    void SetUp() override {
        GrowthPanelFixture::SetUp();
        setBag(40, {});
        // The goal starts at 10 experience, where level 0 is just reached, so one material leaves
        // it at 20 and two bring it to 30, level 1.
        goal = addPiece(BLADE, 10);
        // Eight materials are two more than the panel has slots, which the tests on full slots
        // depend on.
        for (int i = 0; i < 8; ++i) materials.push_back(addPiece(10020, 10));  // 10 experience, 30 gold each
        account().setMoney(100000);
        account().setCash(1000);
        open();
    }
    void TearDown() override {
        panel.reset();
        GrowthPanelFixture::TearDown();
    }
    void open() {
        // createHubPanel is told only which kind of panel to make, so the goal has to reach the
        // panel through the manager.
        EquipItemRefineMgr::instance().setGoalSlot(goal);
        EquipItemRefineMgr::instance().view.goalSlot.reset(goal);
        panel.reset(static_cast<EquipItemRefinePanel*>(createHubPanel(HubPanel::Refine)));
        // A failed ASSERT leaves only open(), but as SetUp called it, gtest then skips the test
        // body.
        ASSERT_TRUE(panel);
        scene->addChild(panel.get(), 20, 100);
        frames(30);
    }
    static EquipItemRefineViewData& view() { return EquipItemRefineMgr::instance().view; }
    eng::ui::Widget* slotWidget(int n) const { return widget(panel.get(), "GrpSlot" + std::to_string(n)); }
    // Slots count from 1 here and from 0 in materialAt, so tapSlot(1) belongs to materialAt(0).
    // Tapping an empty slot opens the picker, tapping a filled one takes its material out.
    void tapSlot(int n) { panel->onTouchMaterialSlot(slotWidget(n), END); }
    // The picker's cell showing that slot, picked.
    void pick(Slot* s) {
        // Works only with the picker open. Picking the same slot a second time takes it back, and
        // a slot without a cell is reported as a failure without ending the test.
        for (SlotUI* cell : panel->picker()->getCells())
            if (cell->getSlot() == s) return panel->selectRefineMaterial(cell);
        ADD_FAILURE() << "slot not in the picker";
    }
    std::vector<Slot*> selected() const {
        // A copy in the order of the selection, so a later change to the view leaves it alone and
        // comparisons check the order too.
        std::vector<Slot*> v;
        for (Slot* s : view().selected) v.push_back(s);
        return v;
    }
    int slotted() const {
        // Counts what the panel holds, which can differ from the manager's selection; several
        // tests compare the two.
        int n = 0;
        for (int i = 0; i < EquipItemRefinePanel::MATERIAL_SLOTS; ++i) n += panel->materialAt(i) != nullptr;
        return n;
    }
    std::string shownText(const char* name) const { return textOf(panel.get(), name); }

    Slot* goal = nullptr;
    std::vector<Slot*> materials;
    // Keeps the panel readable after it has left the scene.
    eng::RefPtr<EquipItemRefinePanel> panel;
};

TEST_F(EquipItemRefinePanelTest, PickerAcceptsRefusesAndUndoesExactlyItsOwnPicks) {
    // Three materials slotted first; then the picker takes three more, refuses a fourth new
    // one, lets a picked one be taken back, and the back button restores the earlier selection.
    tapSlot(1);
    ASSERT_TRUE(panel->pickerOpen());
    for (int i = 0; i < 3; ++i) pick(materials[i]);
    panel->onTouchButtonSure(nullptr, END);
    frames(30);
    ASSERT_EQ(slotted(), 3);
    const std::vector<Slot*> before = selected();
    ASSERT_EQ(before.size(), 3u);

    tapSlot(4);
    // wantSelected includes the three materials slotted earlier, so the third new pick makes 3 + 3
    // = 6 and fills the panel. materials[6] is refused at six and accepted once materials[5] has
    // been taken back.
    struct Step {
        Slot* slot;
        size_t wantSelected;
        int toast;  // 0: none
    } steps[] = {
        {materials[3], 4, 0}, {materials[4], 5, 0}, {materials[5], 6, 0},
        {materials[6], 6, LANG_NO_SLOT},  // no free slot left
        {materials[5], 5, 0},             // an already picked one is taken back
        {materials[6], 6, 0},
    };
    for (const Step& s : steps) {
        // Cleared for each step, so that the refusal of one step is not taken for a prompt of the
        // next.
        clearPrompts();
        pick(s.slot);
        EXPECT_EQ(view().selected.size(), s.wantSelected);
        if (s.toast) {
            EXPECT_TRUE(prompted(s.toast)) << s.toast;
        } else {
            // gtest builds the message only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(prompts().empty()) << prompts().front();
        }
    }
    // Back drops only what was picked since this picker opened: from six selected to the three
    // that were confirmed before.
    panel->backToMain();
    EXPECT_FALSE(panel->pickerOpen());
    EXPECT_EQ(panel->getParent(), scene) << "the back button with the picker open keeps the panel";
    EXPECT_EQ(selected(), before);
    // The picker counts as closed at once, but its group leaves the tree only after some frames.
    frames(30);
    EXPECT_EQ(panel->pickerGroup()->getParent(), nullptr);
}

TEST_F(EquipItemRefinePanelTest, ARefusedPickIsNotUndoneLater) {
    // Goal one step short of the top: the first pick fills the preview, the second is refused.
    goal->item.reset(EquipBlessItem::create(BLADE, 650, 0));
    // The item was replaced under an open panel, so the panel has to read the goal again.
    panel->initSlot(goal);
    tapSlot(1);
    pick(materials[0]);
    clearPrompts();
    pick(materials[1]);
    // The refusal comes from the full preview, as five slots are still free.
    EXPECT_TRUE(prompted(LANG_REFUSED));
    EXPECT_EQ(selected(), std::vector<Slot*>{materials[0]});
    panel->onTouchButtonSure(nullptr, END);
    EXPECT_EQ(selected(), std::vector<Slot*>{materials[0]});
    EXPECT_EQ(panel->materialAt(0), materials[0]);
    EXPECT_EQ(slotted(), 1) << "a refused pick is neither slotted nor consumed";
}

TEST_F(EquipItemRefinePanelTest, AutomaticChoiceFillsOnlyTheEmptySlots) {
    tapSlot(1);
    pick(materials[0]);
    pick(materials[1]);
    panel->onTouchButtonSure(nullptr, END);
    // Two slots are taken, so four of the six remaining materials are chosen.
    panel->onTouchAutoSelect(nullptr, END);
    EXPECT_EQ(slotted(), 6);
    EXPECT_EQ(view().selected.size(), 6u) << "never more materials than slots";
    for (Slot* s : view().selected) EXPECT_FALSE(view().candidates.contains(s));
    clearPrompts();
    panel->onTouchAutoSelect(nullptr, END);
    EXPECT_TRUE(prompted(208)) << "full slots";
    EXPECT_EQ(view().selected.size(), 6u);
}

TEST_F(EquipItemRefinePanelTest, ExperienceBarOfARefineRow) {
    const std::array<int, 11> curve = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    std::array<int, 11> zeroRow = curve;
    // An entry of 0 makes the level's span 0, which would be the divisor of the percentage.
    zeroRow[1] = 0;
    struct Case {
        const std::array<int, 11>* row;
        int e, n;          // total experience and the level's end
        int wantE, wantN;  // inside the level
        int percent;
    } cases[] = {
        {&curve, 0, 30, 0, 30, 0},      // below the base entry: nothing reached
        {&curve, 10, 30, 0, 20, 0},     // level 0 just reached
        {&curve, 30, 60, 0, 30, 0},     // a level boundary
        {&curve, 45, 60, 15, 30, 50},
        {&curve, 660, 660, 110, 110, 100},  // the top: the last entry is not taken (ten at most)
        {&zeroRow, 10, 10, 0, 0, 0},    // a zero entry: an empty bar, no division
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        // levelProgress takes totals and writes the values inside the level back into the same
        // variables, so it is given copies.
        int e = c.e, n = c.n;
        EquipItemRefinePanel::levelProgress(*c.row, e, n);
        EXPECT_EQ(e, c.wantE);
        EXPECT_EQ(n, c.wantN);
        EXPECT_EQ(EquipItemRefinePanel::barPercent(e, n), c.percent);
    }
}

TEST_F(EquipItemRefinePanelTest, ZeroRefineEntryGivesAnEmptyBarAndNoAnimation) {
    // This edits the loaded table itself, the row the panel reads, so it comes before initSlot.
    auto* row = const_cast<EquipItemRefineData*>(EquipItem::getRefineData(BLADE));
    row->exp[1] = 0;
    panel->initSlot(goal);
    panel->onTouchAutoSelect(nullptr, END);
    frames(120);
    EXPECT_FALSE(panel->expBarTimer()->isVisible());
}

TEST_F(EquipItemRefinePanelTest, GoldRefineWithoutALevelToastsTheGain) {
    // 10 -> 20 experience, the next level at 30.
    tapSlot(1);
    pick(materials[0]);
    panel->onTouchButtonSure(nullptr, END);
    EXPECT_EQ(shownText("TxtGoldNeed"), "30");
    // Progress inside the level: 20 in total less the first 10 is 10, out of 30 - 10 = 20.
    EXPECT_EQ(shownText("TxtExp"), "10/20");
    const int gold = account().getMoney();
    clearPrompts();
    panel->onTouchRefine(nullptr, END);
    std::string want = lang(LANG_GAINED_ID);
    // The expected prompt is the text with the placeholder replaced by the 10 experience of the
    // one material.
    strreplace(want, "|0|", "10");
    EXPECT_TRUE(std::find(prompts().begin(), prompts().end(), want) != prompts().end());
    EXPECT_EQ(account().getMoney(), gold - 30) << "charged what was shown";
    // The effect is for a level gained, and 20 experience is still level 0.
    EXPECT_EQ(played("EquipUpStar"), 0);
    EXPECT_FALSE(bag().slots.contains(materials[0]));
    EXPECT_EQ(slotted(), 0);
}

TEST_F(EquipItemRefinePanelTest, GoldRefineToALevelPlaysTheEffectAndConsumesTheMaterials) {
    tapSlot(1);
    pick(materials[0]);
    pick(materials[1]);
    panel->onTouchButtonSure(nullptr, END);
    // For the same total of 30, levelProgress with the next end at 60 gives 0 of 30, so the
    // landing on a level is displayed differently from ordinary progress.
    EXPECT_EQ(shownText("TxtExp"), "30/30") << "a preview landing on a level shows a full bar";
    const int gold = account().getMoney();
    panel->onTouchRefine(nullptr, END);
    EXPECT_EQ(played("EquipUpStar"), 1);
    // Two materials at 30 gold each.
    EXPECT_EQ(account().getMoney(), gold - 60);
    EXPECT_FALSE(bag().slots.contains(materials[0]));
    EXPECT_FALSE(bag().slots.contains(materials[1]));
    EXPECT_TRUE(bag().slots.contains(materials[2]));
    EXPECT_EQ(static_cast<EquipItem*>(goal->item.get())->refineLevel, 1);
    EXPECT_TRUE(shown(panel.get(), "ImgStar1"));
    EXPECT_FALSE(shown(panel.get(), "ImgStar2"));
}

TEST_F(EquipItemRefinePanelTest, DiamondRefineWithSlottedMaterialsReachesTheTopWithoutConsumingThem) {
    tapSlot(1);
    pick(materials[0]);
    pick(materials[1]);
    panel->onTouchButtonSure(nullptr, END);
    panel->onTouchRefine1(nullptr, END);
    PayCheckPanel* dialog = panel->dialog();
    ASSERT_NE(dialog, nullptr);
    const int price = EquipItemRefineMgr::diamondPrice(BLADE);
    EXPECT_EQ(textOf(dialog, "TxtDiamon"), std::to_string(price));
    // Both balances are read with the dialog already open, so the differences below belong to the
    // confirmation alone.
    const int cash = account().getCash(), gold = account().getMoney();
    dialog->confirmHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), cash - price) << "charged what the dialog showed";
    EXPECT_EQ(account().getMoney(), gold);
    EXPECT_EQ(static_cast<EquipItem*>(goal->item.get())->refineLevel, 10);
    EXPECT_TRUE(view().selected.empty()) << "nothing is re-selected at the top level";
    // The diamonds pay for the whole way to level 10, so the slotted materials stay in the bag.
    EXPECT_TRUE(bag().slots.contains(materials[0]));
    EXPECT_EQ(shownText("TxtExp"), "110/110");
    // Both refine buttons answer with the top-level prompt.
    clearPrompts();
    // At the top neither button charges anything, and the second one does not get as far as taking
    // the price.
    panel->onTouchRefine(nullptr, END);
    panel->onTouchRefine1(nullptr, END);
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(account().getCash(), cash - price);
}

TEST_F(EquipItemRefinePanelTest, ClosingSlidesAwayAndPostsTheRefreshEvents) {
    int refreshes = 0;
    ListenerGroup l;
    l.listen(event::EQUIP_UP_CLOSE, [&] { ++refreshes; });
    l.listen(event::REFINE_USE_EQUIP, [&] { ++refreshes; });
    // The press only starts the slide, so the panel is still on the scene here and is gone after
    // the frames.
    panel->onTouchReturn(nullptr, END);
    EXPECT_EQ(panel->getParent(), scene);
    frames(30);
    EXPECT_EQ(panel->getParent(), nullptr);
    // The test's own reference goes and the pool is drained before the count is read, so the panel
    // is really released by then. Both events share the one counter.
    panel.reset();
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(EquipItemRefinePanelTest, APanelThatGoesWithTheEndingApplicationPostsNothing) {
    int posts = 0;
    ListenerGroup l;
    l.listen(event::EQUIP_UP_CLOSE, [&] { ++posts; });
    l.listen(event::REFINE_USE_EQUIP, [&] { ++posts; });
    // The director has to be ended before the panel is removed; the same removal in a running
    // application posts the refresh events.
    eng::Director::instance().end();
    panel->removeFromParent();
    panel.reset();
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(posts, 0);
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

TEST_F(EquipItemRefinePanelTest, SelectedMaterialsWithoutASlotAreNeitherKeptNorConsumed) {
    panel->onTouchAutoSelect(nullptr, END);
    ASSERT_EQ(slotted(), 6);
    // A seventh material selected behind the panel's back finds no slot: it is deselected.
    Slot* extra = materials[7];
    ASSERT_FALSE(view().selected.contains(extra));
    EquipItemRefineMgr::instance().view.preview->exp = 0;  // room for one more in the preview
    // Goes straight to the manager, past the picker and its limit of free slots, so seven
    // materials are selected for six slots.
    EquipItemRefineMgr::instance().selectMaterial(extra);
    ASSERT_TRUE(view().selected.contains(extra));
    panel->addMaterialToSlot(false);
    EXPECT_FALSE(view().selected.contains(extra));
    // The refine consumes the six slotted materials, and the deselected seventh has to be still in
    // the bag afterwards.
    panel->onTouchRefine(nullptr, END);
    EXPECT_TRUE(bag().slots.contains(extra)) << "never consumed unseen";
}

TEST_F(EquipItemRefinePanelTest, SlottedMaterialsStayOutOfTheCandidatesAfterARefresh) {
    tapSlot(1);
    pick(materials[0]);
    panel->onTouchButtonSure(nullptr, END);
    // The refresh must not offer a slotted material again, or it could be chosen a second time.
    panel->updateRefineSlot();
    EXPECT_FALSE(view().candidates.contains(materials[0]));
    EXPECT_EQ(panel->materialAt(0), materials[0]);
    // Taking it out returns it to the candidates and lowers the preview.
    tapSlot(1);
    EXPECT_TRUE(view().candidates.contains(materials[0]));
    EXPECT_TRUE(view().selected.empty());
    // The preview falls from 20 back to the goal's own 10.
    EXPECT_EQ(view().preview->exp, 10);
}

TEST_F(EquipItemRefinePanelTest, APurchasedRefineRefreshesThePanel) {
    // The manager raises the goal first and the event then tells the panel to redraw, which is why
    // the panel shows ten stars and a full bar without a press.
    EquipItemRefineMgr::instance().refineSuccess();
    event::post(event::SHOP_REFINE);
    EXPECT_EQ(played("EquipUpStar"), 1);
    EXPECT_TRUE(shown(panel.get(), "ImgStar10"));
    EXPECT_EQ(shownText("TxtExp"), "110/110");
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

TEST_F(EquipItemRefinePanelTest, PreviewRowsAndTheEvenLevelsBonuses) {
    // Attack and HP only: attack in row 1, HP in row 2; level 4 (150 experience) reached the
    // bonuses of levels 2 and 4.
    auto* row = const_cast<ItemData*>(Item::getData(BLADE));
    // With defence at 0 only two stats are left, which moves HP up to row 2. The change is made in
    // the loaded table, so it precedes initSlot.
    row->baseProp.def = 0;
    // 10 + 20 + 30 + 40 + 50 = 150, so five entries are reached; the first stands for level 0,
    // which makes this level 4.
    goal->item.reset(EquipBlessItem::create(BLADE, 150, 0));
    panel->initSlot(goal);
    const auto* item = static_cast<const EquipItem*>(goal->item.get());
    ASSERT_EQ(item->refineLevel, 4);
    EXPECT_EQ(shownText("TxtLeft1_1"), lang(197) + lang(206) + "+" + std::to_string(12 + item->refineProp.atk));
    EXPECT_EQ(shownText("TxtLeft2_1"), lang(199) + lang(206) + "+" + std::to_string(10 + item->refineProp.maxHp));
    // Gain of level 5: (factor 5 - factor 4) x the refine block / 100.
    const auto* factor = ResourceManager::instance().getEquipItemRefineFactorData(0);
    EXPECT_EQ(shownText("TxtLeft1_2"), "+" + std::to_string((factor->factor[5] - factor->factor[4]) * 24 / 100));
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // The second text of a row shows only while its bonus is not reached. Level 4 has the
        // bonuses of rows 1 and 2, so rows 3 to 5 show theirs.
        EXPECT_EQ(shown(panel.get(), "TxtRight" + std::to_string(k) + "_2"), k > 2);
    }
    const auto* crit = ResourceManager::instance().getEquipItemRefineCritData(1);
    // star[0] chooses the stat's name, text 200 plus that number, and a number above 3 also adds
    // the percent sign.
    EXPECT_EQ(shownText("TxtRight1_1"), lang(200 + crit->star[0]) + lang(206) + " +" + std::to_string(crit->num[0]) +
                                            (crit->star[0] > 3 ? "%" : ""));
}

TEST_F(EquipItemRefinePanelTest, TheBarAnimatesEachLevelStep) {
    // Six materials of 10 experience take the goal over more than one level step.
    panel->onTouchAutoSelect(nullptr, END);
    // Six materials take the goal from 10 to 70, past the level marks at 30 and 60.
    ASSERT_GE(view().preview->exp, 30);
    EXPECT_TRUE(panel->expBarTimer()->isVisible());
    // The animated bar replaces the plain one while it runs, so just one of the two is visible at
    // a time.
    EXPECT_FALSE(shown(panel.get(), "BarUpdate"));
    frames(60 * 5);
    EXPECT_FALSE(panel->expBarTimer()->isVisible());
    EXPECT_TRUE(shown(panel.get(), "BarUpdate"));
}

}  // namespace
}  // namespace zel::test
