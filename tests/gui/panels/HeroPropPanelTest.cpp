// The hero and bag panel: quick-sell by colour, the back button while quick-sell is open, the
// bag enlargement charged once with its new cells usable, its dialog gone with the panel and its
// late delivery granted without it, the worn cells after a wear from the
// bag, and the guide's rectangle of a bag item.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameContext.h"
#include "app/VisibleRect.h"
#include "engine/media/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CheckBox.h"
#include "gui/PanelsFixture.h"
#include "gui/ShadowLayer.h"
#include "gui/panels/HeroPropPanel.h"
#include "gui/panels/HeroSpriter.h"
#include "gui/panels/ItemTipsUI.h"
#include "gui/panels/SlotUI.h"
#include "gui/panels/TipsUILayer.h"
#include "items/Item.h"
#include "resource/MetaData.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

// HeroPropUILayer.ExportJson: the bag grid's scroll view at (420, 2), 280 x 420, cells 70 apart,
// cell (row r, column c) centred at (453 + 70 c, 382 - 70 r); "Btn_Sell" (750, 70); the
// quick-sell group at (250, 90): "Cb1" to "Cb4" at (300, 260 - 38 i), "BtnSure" (340, 115),
// "BtnCancel" (460, 115); the back button (40, 452). The bag dialog's "BtnCheck" (330, 150)
// once moved for the offer of a locked cell. The card's wear button (290, 72).
float cellX(int c) { return 453.f + 70 * c; }
float cellY(int r) { return 382.f - 70 * r; }
constexpr float SELL_X = 750, SELL_Y = 70, SURE_X = 340, SURE_Y = 115, BACK_X = 40, BACK_Y = 452;

class HeroPropPanelTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        // Type order: the green weapon, the blue and white crests, then the rest.
        setBag(16, {{10011, 1}, {10112, 1}, {10110, 1}, {10110, 1}, {21002, 40}, {20001, 2}});
        openPanel();
    }
    void openPanel() {
        panel = HeroPropPanel::create();
        ASSERT_NE(panel, nullptr);
        hub->addChild(panel);
        frames(30);  // the right group's slide-in
        posted.clear();
        clearPrompts();
    }
    static int slotNum() {
        return eng::json::getInt(*DataCenter::instance().getCacheDoc(DataCenter::G_BAG), "slotNum", -1);
    }
    HeroPropPanel* panel = nullptr;
};

TEST_F(HeroPropPanelTest, QuickSellSellsOnlyTheTickedColours) {
    const int whitePrice = BagMgr::calPrice(bag().slots[2]) + BagMgr::calPrice(bag().slots[3]);
    const int before = account().getMoney();
    tap(SELL_X, SELL_Y);
    frames(20);
    EXPECT_TRUE(panel->quickSellOpen());
    tap(300, 260);  // "Cb1": white
    ASSERT_TRUE(find<eng::ui::CheckBox>(panel->getLayout(), "Cb1")->isSelected());
    tap(SURE_X, SURE_Y);
    EXPECT_EQ(account().getMoney(), before + whitePrice);
    EXPECT_EQ(bag().getItemNum(10110), 0);
    EXPECT_EQ(bag().getItemNum(10011), 1);
    EXPECT_EQ(bag().getItemNum(10112), 1);
    std::string toast = lang(210);
    EXPECT_EQ(prompts(), std::vector<std::string>{toast.replace(toast.find("|0|"), 3, std::to_string(whitePrice))});
    EXPECT_EQ(postedCount(event::UPDATE_MONEY), 1);
    EXPECT_FALSE(find<eng::ui::CheckBox>(panel->getLayout(), "Cb1")->isSelected());
    EXPECT_EQ(panel->getBagListView()->getCells()[2]->getSlot()->itemId(), 20001);  // the grid follows
    frames(30);
    EXPECT_FALSE(shown(panel->getLayout(), "GrpQuickSell"));

    // Nothing ticked: the toast says 0 and the sale sound still plays.
    clearPrompts();
    sounds->clearCalls();
    tap(SELL_X, SELL_Y);
    frames(20);
    tap(SURE_X, SURE_Y);
    toast = lang(210);
    EXPECT_EQ(prompts(), std::vector<std::string>{toast.replace(toast.find("|0|"), 3, "0")});
    EXPECT_EQ(played("chushouchenggong"), 1);
}

TEST_F(HeroPropPanelTest, TheBackButtonClosesTheOpenQuickSellGroupOnly) {
    tap(SELL_X, SELL_Y);
    frames(20);
    tap(BACK_X, BACK_Y);
    frames(30);
    EXPECT_EQ(panel->getParent(), hub);
    EXPECT_FALSE(panel->quickSellOpen());
    EXPECT_FALSE(shown(panel->getLayout(), "GrpQuickSell"));
    eng::RefPtr<HeroPropPanel> held(panel);
    tap(BACK_X, BACK_Y);
    frames(30);
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(HeroPropPanelTest, TheBagEnlargementIsChargedOnceAndItsCellsOpen) {
    const int price = ResourceManager::instance().getShopData(HeroPropPanel::SHOP_BAG)->diamondCost;
    SlotUI* locked = panel->getBagListView()->getCells()[16];  // grid row 4
    ASSERT_TRUE(locked->isLocked());
    account().setCash(price - 1);
    tap(cellX(0), cellY(4));
    ASSERT_EQ(postedCount(event::ADD_SLOT_INITIATIVE), 1);
    ASSERT_NE(panel->getPayDialog(), nullptr);
    EXPECT_EQ(panel->getPayDialog()->getParent(), tips);
    tap(330, 150);  // short of diamonds: the error prompt, the dialog stays
    EXPECT_EQ(account().getCash(), price - 1);
    EXPECT_EQ(slotNum(), 16);
    EXPECT_NE(panel->getPayDialog(), nullptr);

    account().setCash(price + 5);
    tap(330, 150);
    EXPECT_EQ(account().getCash(), 5);
    EXPECT_EQ(slotNum(), 48);
    EXPECT_EQ(bag().capacity, 48);
    EXPECT_EQ(panel->getPayDialog(), nullptr);
    EXPECT_FALSE(locked->isLocked());
    event::post(event::SHOP_BAG);  // a delivery this panel did not start grants nothing
    EXPECT_EQ(bag().capacity, 48);

    posted.clear();
    tap(cellX(0), cellY(4));  // the new cell is an ordinary empty cell now
    EXPECT_EQ(postedCount(event::ADD_SLOT_INITIATIVE), 0);
    EXPECT_EQ(tips->getChildByTag(TipsUILayer::TAG_CARD), nullptr);
}

TEST_F(HeroPropPanelTest, TwoPanelsAliveEnlargeTheBagOnce) {
    HeroPropPanel* first = panel;
    openPanel();
    const int price = ResourceManager::instance().getShopData(HeroPropPanel::SHOP_BAG)->diamondCost;
    account().setCash(price);
    first->addSlot(true);
    ASSERT_NE(first->getPayDialog(), nullptr);
    first->payCheck(nullptr, END);
    EXPECT_EQ(bag().capacity, 48);
    EXPECT_EQ(account().getCash(), 0);
}

// The bag dialog of a locked cell left open while the panel goes back: the dialog goes with
// the panel, so neither of its buttons can reach the panel or charge for nothing.
class HeroPropPanelDialogTest : public HeroPropPanelTest, public ::testing::WithParamInterface<float> {};

TEST_P(HeroPropPanelDialogTest, TheBagDialogGoesWithItsPanel) {
    const int price = ResourceManager::instance().getShopData(HeroPropPanel::SHOP_BAG)->diamondCost;
    account().setCash(price);
    tap(cellX(0), cellY(4));
    ASSERT_NE(panel->getPayDialog(), nullptr);
    eng::RefPtr<eng::ui::Widget> dialog(panel->getPayDialog());
    tap(BACK_X, BACK_Y);
    frames(40);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(tips->getChildrenCount(), 0u);
    dialog.reset();
    tap(GetParam(), 150);
    frames(2);
    EXPECT_EQ(account().getCash(), price);
    EXPECT_EQ(slotNum(), 16);
}

INSTANTIATE_TEST_SUITE_P(CancelThenCheck, HeroPropPanelDialogTest, ::testing::Values(470.f, 330.f));

// A bag paid through the platform answers later: the enlargement is granted by the delivery,
// with or without the panel that asked.
TEST_F(HeroPropPanelTest, ALateBagDeliveryIsGrantedAfterItsPanelIsGone) {
    tap(cellX(0), cellY(4));
    ASSERT_NE(panel->getPayDialog(), nullptr);
    eng::RefPtr<HeroPropPanel> held(panel);
    tap(BACK_X, BACK_Y);
    frames(40);
    ASSERT_EQ(held->getParent(), nullptr);
    held.reset();
    GameContext::payCallBack(HeroPropPanel::SHOP_BAG);
    EXPECT_EQ(bag().capacity, 48);
    EXPECT_EQ(slotNum(), 48);
}

TEST_F(HeroPropPanelTest, AWearFromTheBagShowsInTheWornCells) {
    ASSERT_EQ(panel->equipCell(1)->getSlot()->item, nullptr);
    tap(cellX(1), cellY(0));  // the blue crest 10112
    frames(20);
    ASSERT_NE(tips->getChildByTag(TipsUILayer::TAG_CARD), nullptr);
    tap(290, 72);
    ASSERT_NE(panel->equipCell(1)->getSlot()->item, nullptr);
    EXPECT_EQ(panel->equipCell(1)->getSlot()->itemId(), 10112);
    EXPECT_EQ(panel->getBagListView()->getCells()[1]->getSlot()->itemId(), 10110);
}

TEST_F(HeroPropPanelTest, RemovingIntoAFullBagSwapsTheCardForTheBagOffer) {
    std::vector<ItemCfg> full;
    for (int i = 0; i < 16; ++i) full.push_back({10110, 1});
    setBag(16, full);
    panel->updateData();
    tap(51, 331);  // the worn weapon's cell, "GrpEquip1" (20, 300) 62 x 62
    frames(20);
    ASSERT_NE(tips->getChildByTag(TipsUILayer::TAG_CARD), nullptr);
    tap(290, 72);  // remove: the bag is full, the card's own layer is emptied for the offer
    EXPECT_EQ(postedCount(event::ADD_SLOT_PASSIVE), 1);
    EXPECT_EQ(tips->getChildByTag(TipsUILayer::TAG_CARD), nullptr);
    ASSERT_NE(panel->getPayDialog(), nullptr);
    EXPECT_EQ(panel->getPayDialog()->getParent(), tips);
    EXPECT_EQ(BagMgr::instance().equipSlots[0]->item->itemId, 10010);
    frames(30);
}

TEST_F(HeroPropPanelTest, TheCrestStepPointsAtTheCrestInTheOpenPanel) {
    // Step 103, "Tap the crest to see it.": the hole and hand are centred on the bag cell that
    // shows item 10112, where a tap opens its card; the row itself keeps its own place.
    GuideData row;
    row.id = ShadowLayer::GUIDE_CREST_STEP;
    row.handType = 0;
    row.rect = {5, 5, 60, 60};
    ASSERT_EQ(GameContext::getHeroPropPanel(), panel);
    ShadowLayer* guide = ShadowLayer::create(ShadowLayer::SHADOW_GUIDE);
    guide->guideData = &row;
    eng::RefPtr<ShadowLayer> held(guide);
    hub->addChild(guide, 1000);
    frames(1);
    const SlotUI* cell = panel->bagCellOf(ShadowLayer::GUIDE_CREST_ITEM);
    ASSERT_NE(cell, nullptr) << "the crest is in the bag";
    const eng::Vec2 middle = cell->convertToWorldSpace(
        eng::Vec2(cell->getContentSize().width * 0.5f, cell->getContentSize().height * 0.5f));
    EXPECT_FLOAT_EQ(guide->guideRect.x, middle.x - VisibleRect::center().x);
    EXPECT_FLOAT_EQ(guide->guideRect.y + 30.f, middle.y - VisibleRect::center().y);
    EXPECT_FLOAT_EQ(guide->guideRect.width, 60.f);
    EXPECT_FLOAT_EQ(row.rect.x, 5.f);
    EXPECT_FLOAT_EQ(row.rect.y, 5.f);
    // A tap on the hand goes on to the cell: the crest's card opens.
    tap(middle.x, middle.y);
    frames(20);
    auto* card = dynamic_cast<ItemTipsUI*>(TipsUILayer::current()->getChildByTag(TipsUILayer::TAG_CARD));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getSlot()->itemId(), ShadowLayer::GUIDE_CREST_ITEM);
    guide->removeFromParent();

    // A step that points at no widget keeps the row's place.
    row.id = 77;
    ShadowLayer* other = ShadowLayer::create(ShadowLayer::SHADOW_GUIDE);
    other->guideData = &row;
    eng::RefPtr<ShadowLayer> heldOther(other);
    hub->addChild(other, 1000);
    frames(1);
    EXPECT_FLOAT_EQ(other->guideRect.x, 5.f);
    EXPECT_FLOAT_EQ(other->guideRect.y, 5.f);
    other->removeFromParent();
}

TEST_F(HeroPropPanelTest, TheGuideFindsABagItemAndNothingForAnAbsentOne) {
    EXPECT_NE(panel->getGuideRectByItemId(10112), eng::Vec2(0, 0));
    EXPECT_EQ(panel->getGuideRectByItemId(10014), eng::Vec2(0, 0));
}

// Without the VIP pack the gift group plays its twelve frames and its button opens the pack's
// offer; with it the group is hidden, at opening or when the purchase posts "Update_VipBtn",
// which also rebuilds the hero preview.
TEST_F(HeroPropPanelTest, TheVipButtonOffersThePackUntilItIsOwned) {
    ASSERT_FALSE(account().isVip);
    eng::ui::Widget* gift = find<eng::ui::Widget>(panel->getLayout(), "GrpGift");
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(shown(panel->getLayout(), "GrpGift"));
    EXPECT_FLOAT_EQ(gift->getScale(), 0.8f);
    // The glow plays behind the button, whose title stays readable.
    const eng::Sprite* anim = nullptr;
    for (eng::Node* c : gift->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(c); s && s->getLocalZOrder() == -1) anim = s;
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getPosition(), eng::Vec2(50, 57));
    EXPECT_GT(anim->getNumberOfRunningActions(), 0u);

    eng::ui::Widget* vip = find<eng::ui::Widget>(gift, "BtnVip");
    ASSERT_NE(vip, nullptr);
    const eng::Size size = vip->getContentSize();
    const eng::Vec2 at = vip->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    tap(at.x, at.y);
    eng::Node* offer = director().getRunningScene()->getChildByName("GiftPanel");
    ASSERT_NE(offer, nullptr) << "the VIP pack's offer";
    EXPECT_NE(std::find(sounds->calls().begin(), sounds->calls().end(), "playEffect BtnClick.mp3"),
              sounds->calls().end());
    offer->removeFromParent();

    HeroSpriter* before = panel->getHeroSprite();
    ASSERT_NE(before, nullptr);
    eng::RefPtr<HeroSpriter> held(before);
    account().setGitf("Vip");
    event::post(event::UPDATE_VIP_BTN);
    EXPECT_FALSE(shown(panel->getLayout(), "GrpGift"));
    ASSERT_NE(panel->getHeroSprite(), nullptr);
    EXPECT_NE(panel->getHeroSprite(), before) << "a new preview";
    EXPECT_EQ(before->getParent(), nullptr);
    ASSERT_NE(panel->getHeroSprite()->getAnimation(), nullptr);
    EXPECT_FLOAT_EQ(panel->getHeroSprite()->getAnimation()->getScale(), 1.2f);

    panel->removeFromParent();
    openPanel();  // owned at opening: hidden from the start
    EXPECT_FALSE(shown(panel->getLayout(), "GrpGift"));
}

}  // namespace
}  // namespace zel::test
