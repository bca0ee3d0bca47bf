// The loading view: its continue rule through real taps, the equipment gift drawn from its
// row, the price it shows against the one charged, and refused and repeated purchases.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "gui/LoadingLayer.h"
#include "gui/MenuScene.h"
#include "gui/panels/TipsUILayer.h"
#include "gui/ScreensFixture.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

// Drives the loading view through GameContext::enterLoadingView and taps or direct buyHandler
// calls, then reads the outcome back from widgets, the account and the bag. The progress and the
// random seed have to be set before a view is built, because the gift is drawn while it is being
// created. The current view and the current offer sit in static GameContext members that outlive a
// single view, so several tests also check them after a close or a release.
class LoadingLayerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        scene = runPlainScene();
        setBag(40, {{21002, 40}, {20001, 3}});
        clearPrompts();
    }
    // A view built for the progress, on the running scene as the game context adds it.
    LoadingLayer* openView(int progress, long seed = 1) {
        // Both inputs of the gift draw are fixed before the view exists, so one progress and seed
        // give the same gift on each run.
        account().levelProgress = progress;
        eng::rand48().seed48(seed);
        GameContext::enterLoadingView(GameContext::LOADING_OPEN, 2, 1);
        // Eight frames are about 0.13 s, so the returned view is on stage but still short of the
        // half second it needs before it can continue.
        frames(8);
        // The pointer is borrowed from GameContext; a test that uses the view after it continues
        // or closes must hold its own RefPtr.
        return GameContext::loadingView_.get();
    }
    static std::string buyTitle(LoadingLayer* view) {
        auto* b = dynamic_cast<eng::ui::Button*>(eng::ui::findWidget(view->getRoot(), "BtnBuy"));
        if (!b) return "<none>";
        // A title without a font is never drawn: the price would not be seen.
        return b->getTitleFontName().empty() ? "<no font>" : b->getTitleText();
    }
    // A missing widget counts as hidden, so a false result alone does not prove that the widget
    // exists.
    static bool visible(LoadingLayer* view, const char* name) {
        eng::ui::Widget* w = eng::ui::findWidget(view->getRoot(), name);
        return w && w->isVisible();
    }
    // Shop rows for the gift are keyed by level: level 2 reads row 91002. The row is not checked
    // for null, so the level must have one.
    static int price(int level) { return ResourceManager::instance().getShopData(91000 + level)->diamondCost; }

    eng::Scene* scene = nullptr;
};

TEST_F(LoadingLayerTest, TapsBeforeLoadedOrBeforeHalfASecondDoNothing) {
    LoadingLayer* view = openView(5);
    ASSERT_NE(view, nullptr);
    eng::RefPtr<LoadingLayer> held(view);
    int handled = 0;
    view->setLoadHandler([&] { ++handled; });
    // This tap fails both conditions, too early and not loaded; the one after 60 more frames fails
    // only the second, which shows that time alone is not enough.
    tap(700, 100);
    frames(60);
    tap(700, 100);  // up for a second, not loaded
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(visible(view, "ImgContinue"));
    GameContext::enterLoadingView(GameContext::LOADING_LOADED, 2, 1);
    frames(1);
    EXPECT_TRUE(visible(view, "ImgContinue"));
    tap(700, 100);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(GameContext::loadingView_, nullptr);
    tap(700, 100);  // the view is gone: nothing more
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LoadingLayerTest, ALoadDoneAtOnceWaitsForTheViewsHalfSecond) {
    LoadingLayer* view = openView(5);
    ASSERT_NE(view, nullptr);
    eng::RefPtr<LoadingLayer> held(view);
    int handled = 0;
    view->setLoadHandler([&] { ++handled; });
    GameContext::enterLoadingView(GameContext::LOADING_LOADED, 2, 1);
    // One frame at a time: taps do nothing until the view has been up half a second.
    for (int i = 0; i < 120 && !visible(view, "ImgContinue"); ++i) {
        // The tap comes before the frame is advanced, so each one lands while the continue picture
        // is still hidden. The limit of 120 frames ends the loop if the picture never appears.
        tap(700, 100);
        ASSERT_EQ(handled, 0) << "continued after " << view->getShownTime() << " s";
        frames(1);
    }
    // The shown time is a sum of float frame steps, hence the small tolerance below. The upper
    // bound allows less than one extra frame: 30 steps of 1/60 reach 0.5 s, and the picture must
    // not come a frame later.
    EXPECT_GE(view->getShownTime(), 0.5f - 1e-4f);
    EXPECT_LT(view->getShownTime(), 0.5f + 1.f / 60.f);
    tap(700, 100);
    EXPECT_EQ(handled, 1);
}

TEST_F(LoadingLayerTest, TheTipCoversTheProgressOrFallsBack) {
    LoadingLayer* view = openView(0);
    ASSERT_NE(view, nullptr);
    const std::string tip = textOf(view->getRoot(), "Txt2");
    bool covered = false;
    // The tip is one of possibly several fitting rows, so any row that covers progress 0 and has
    // the same text is accepted.
    for (const auto& [id, row] : ResourceManager::instance().loadingTipTable())
        covered |= row->minLevel <= 0 && 0 <= row->maxLevel && row->tips.str() == tip;
    EXPECT_TRUE(covered) << tip;
    // Closing first means the next tip is read from a view built for progress 5000, which no tip
    // row is expected to cover.
    GameContext::enterLoadingView(GameContext::LOADING_CLOSE, 0, 1);
    view = openView(5000);
    EXPECT_EQ(textOf(view->getRoot(), "Txt2"), LoadingLayer::NO_TIP);
}

TEST_F(LoadingLayerTest, TheMenusTooltipsShowAboveTheViewWhileItIsUp) {
    GameContext::switchToMenuScene(-1);
    frames(2);
    TipsUILayer* tips = GameContext::menuScene_->getTipsUILayer();
    ASSERT_NE(tips, nullptr);
    const int z = tips->getLocalZOrder();
    LoadingLayer* view = openView(3);
    // Local z orders rank children of the same parent, so the comparison below needs the view to
    // be added to the menu scene itself.
    ASSERT_EQ(view->getParent(), GameContext::menuScene_.get());
    EXPECT_GT(tips->getLocalZOrder(), view->getLocalZOrder());
    GameContext::enterLoadingView(GameContext::LOADING_CLOSE, 0, 1);
    EXPECT_EQ(tips->getLocalZOrder(), z);
}

TEST_F(LoadingLayerTest, GiftLevelFollowsTheProgress) {
    // The cases fit progress / 10 + 1 in whole numbers, capped at 5: 39 gives 3 + 1 = 4, 40 gives
    // 5, and 120 would give 13 but stays at 5.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {9, 1}, {10, 2}, {39, 4}, {40, 5}, {49, 5}, {120, 5}};
    for (const auto& [progress, level] : cases) EXPECT_EQ(LoadingLayer::giftLevelFor(progress), level) << progress;
}

// The expected list is a vector, so the candidates must also keep the order of the row.
struct CandidateCase {
    const char* what;
    std::vector<int> items;
    int progress;
    std::set<int> owned;
    std::vector<int> expected;
};

TEST_F(LoadingLayerTest, GiftCandidatesFromTheRow) {
    const CandidateCase cases[] = {
        {"none fits: only the starter weapons at progress 0", {10014, 10114}, 0, {}, {}},
        {"none fits: only the starter weapons at progress 1", {10014, 10114}, 1, {}, {}},
        {"the starter weapons at progress 2", {10014, 10114}, 2, {}, {10014, 10114}},
        {"one", {10014, 10112}, 1, {}, {10112}},
        {"many, none owned", {10012, 10112, 10213}, 49, {}, {10012, 10112, 10213}},
        {"owned ones left out", {10012, 10112, 10213}, 120, {10112}, {10012, 10213}},
        {"all owned: any of them", {10012, 10112}, 2, {10012, 10112}, {10012, 10112}},
        {"all owned but a starter weapon at progress 1", {10014, 10112}, 1, {10112}, {10112}},
        {"not equipment or not in the item table", {21002, 20001, 19999, 10112}, 5, {}, {10112}},
    };
    for (const CandidateCase& c : cases) {
        LoadingGiftData row;
        row.id = 7;
        row.items = c.items;
        // Ownership is passed in as a predicate, so no bag is needed. Starter weapons go before
        // ownership is weighed: {10014, 10112} at progress 1 with 10112 owned leaves just 10112,
        // and as everything left is owned, it is offered anyway.
        EXPECT_EQ(LoadingLayer::giftCandidates(row, c.progress, [&](int id) { return c.owned.count(id) != 0; }),
                  c.expected)
            << c.what;
    }
}

TEST_F(LoadingLayerTest, TheDrawnGiftComesFromItsRowAndShowsTheChargedPrice) {
    // Progress 0, 1 and 2 share gift level 1 but differ in whether starter weapons may be drawn;
    // 49 and 120 both use level 5.
    for (int progress : {0, 1, 2, 49, 120}) {
        for (long seed : {1L, 2L, 3L, 17L}) {
            SCOPED_TRACE("progress " + std::to_string(progress) + " seed " + std::to_string(seed));
            LoadingLayer* view = openView(progress, seed);
            ASSERT_NE(view, nullptr);
            const int level = LoadingLayer::giftLevelFor(progress);
            const LoadingGiftData* row = ResourceManager::instance().getLoadingGiftData(level);
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(view->hasGift());
            const int id = view->getGiftItemId();
            EXPECT_NE(std::find(row->items.begin(), row->items.end(), id), row->items.end());
            if (progress <= 1) EXPECT_TRUE(id != 10014 && id != 10114) << id;
            EXPECT_EQ(GameContext::curSlot_, view->getGiftSlot());
            EXPECT_EQ(GameContext::curEquipId_, id);
            EXPECT_EQ(buyTitle(view), std::to_string(price(level)) + " " + lang(156));
            GameContext::enterLoadingView(GameContext::LOADING_CLOSE, 0, 1);
            // Draining the pool drops references it may still hold on the closed view, so the
            // offer is checked after the view is really released.
            eng::AutoreleasePool::instance().drain();
            EXPECT_EQ(GameContext::curSlot_, nullptr);  // the offer is gone with its view
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LoadingLayerTest, BuyingChargesTheShownPriceOnceAndARefusalKeepsTheOffer) {
    LoadingLayer* view = openView(12);
    ASSERT_TRUE(view && view->hasGift());
    const int cost = price(view->getGiftLevel());
    const int id = view->getGiftItemId();

    // The refusal runs first on the same view, so the later purchase also proves that a refused
    // offer can still be bought.
    account().setCash(cost - 1);  // short by one: refused, nothing changes
    view->buyHandler(nullptr, END);
    EXPECT_FALSE(view->giftBought());
    EXPECT_EQ(account().getCash(), cost - 1);
    EXPECT_EQ(bag().getItemNum(id), 0);
    EXPECT_TRUE(visible(view, "BtnBuy"));

    account().setCash(cost + 50);
    for (int phase : {0, 1, 3}) view->buyHandler(nullptr, phase);  // only the touch end buys
    EXPECT_EQ(account().getCash(), cost + 50);
    view->buyHandler(nullptr, END);
    EXPECT_TRUE(view->giftBought());
    EXPECT_EQ(account().getCash(), 50);
    EXPECT_EQ(bag().getItemNum(id), 1);
    EXPECT_FALSE(visible(view, "BtnBuy"));
    EXPECT_TRUE(visible(view, "TxtBuy"));

    view->buyHandler(nullptr, END);  // a second tap pays nothing more
    EXPECT_EQ(account().getCash(), 50);
    EXPECT_EQ(bag().getItemNum(id), 1);
}

TEST_F(LoadingLayerTest, ReleasingAnotherViewLeavesThisViewsPurchaseListener) {
    LoadingLayer* view = openView(12);
    ASSERT_TRUE(view && view->hasGift());
    // This view is created directly, not through GameContext, yet its creation alone takes over
    // the current offer.
    eng::RefPtr<LoadingLayer> other(LoadingLayer::create());
    ASSERT_TRUE(other);
    EXPECT_EQ(GameContext::curSlot_, other->getGiftSlot());  // the newest offer is the one sold
    other.reset();
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(GameContext::curSlot_, nullptr);  // released with its view, not left dangling
    account().setCash(1000);
    // The current offer is null at this point, so the purchase succeeds only if the first view can
    // still sell its own slot and hear the result.
    view->buyHandler(nullptr, END);
    EXPECT_TRUE(view->giftBought());
    EXPECT_EQ(bag().getItemNum(view->getGiftItemId()), 1);
    EXPECT_FALSE(visible(view, "BtnBuy"));
}

TEST_F(LoadingLayerTest, AFullBagRefusesWithItsPromptAndChargesNothing) {
    // Two places, both filled with other equipment, leave no room for the gift.
    setBag(2, {{10010, 1}, {10011, 1}});
    LoadingLayer* view = openView(3);
    ASSERT_TRUE(view && view->hasGift());
    account().setCash(1000);
    clearPrompts();
    view->buyHandler(nullptr, END);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(174)});
    EXPECT_EQ(account().getCash(), 1000);
    EXPECT_FALSE(view->giftBought());
}

TEST_F(LoadingLayerTest, StatRowsShowTheNonZeroTotalsInOrder) {
    LoadingLayer* view = openView(20, 5);
    ASSERT_TRUE(view && view->hasGift());
    const auto* item = dynamic_cast<const EquipBlessItem*>(view->getGiftSlot()->item.get());
    ASSERT_NE(item, nullptr);
    // The expected figures are the item's base values plus its refine and bless bonuses, added up
    // here independently of the view.
    PropData total = Item::getPropData(item->itemId);
    total += item->refineProp;
    total += item->blessProp;
    const int stats[] = {total.atk, total.def, total.maxHp, total.crtRate};
    const char* values[] = {"TxtAck", "TxtDef", "TxtCri"};
    int row = 0;
    // A zero stat is skipped without using up a row. With totals 30, 0, 120 and 5 the rows show
    // texts 201, 203 and 204, the last as "+5%". The value widgets go by row, so "TxtDef" would
    // hold 120 there.
    for (int i = 0; i < 4 && row < 3; ++i) {
        if (stats[i] == 0) continue;
        eng::Node* group = eng::ui::findWidget(view->getRoot(), ("GrpProp" + std::to_string(row + 1)).c_str());
        EXPECT_EQ(textOf(group, "TxtName"), lang(201 + i) + ":");
        EXPECT_EQ(textOf(view->getRoot(), values[row]), "+" + std::to_string(stats[i]) + (i == 3 ? "%" : ""));
        ++row;
    }
    // Rows left without a stat must be hidden; with two non-zero totals this checks "TxtCri"
    // alone.
    for (; row < 3; ++row) EXPECT_FALSE(visible(view, values[row]));
}

}  // namespace
}  // namespace zel::test
