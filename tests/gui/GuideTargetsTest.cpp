// The first win's equip guide on the menu: each step waits, holding no tap, for the screen it
// points into, and points at the widget drawn there; a tap on a hand works that widget, so
// following the hands puts the crest on.
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "app/VisibleRect.h"
#include "engine/ui/Widget.h"
#include "gui/GuideTargets.h"
#include "gui/MissonPanel.h"
#include "gui/PanelsFixture.h"
#include "gui/ShadowLayer.h"
#include "gui/panels/HeroPropPanel.h"
#include "gui/panels/ItemTipsUI.h"
#include "gui/panels/SlotUI.h"
#include "gui/panels/TipsUILayer.h"
#include "items/BagMgr.h"
#include "plot/TalkDialog.h"
#include "progress/GuideManager.h"

namespace zel::test {
namespace {

constexpr int CREST = 10112;

class GuideTargetsTest : public PanelsFixture {
protected:
    static ShadowLayer* overlay() { return GameContext::modalOverlay_.get(); }
    static int shownStep() { return overlay() && overlay()->guideData ? overlay()->guideData->id : -1; }
    static eng::Vec2 hole() {
        const GuideRect& r = overlay()->guideRect;
        return VisibleRect::center() + eng::Vec2(r.x, r.y + 30.f);
    }
    static eng::Vec2 middleOf(const eng::Node* n) {
        return n->convertToWorldSpace(eng::Vec2(n->getContentSize().width * 0.5f, n->getContentSize().height * 0.5f));
    }
    void tapHole() {
        const eng::Vec2 c = hole();
        tap(c.x, c.y);
    }
};

TEST_F(GuideTargetsTest, TheEquipGuideWaitsForEachScreenAndEndsWithTheCrestWorn) {
    account().levelProgress = 1;  // the first win
    ASSERT_NE(BagMgr::instance().equipSlots[1], nullptr);
    ASSERT_EQ(BagMgr::instance().equipSlots[1]->item, nullptr);

    // Back from the battle the story map is still open: the step waits and takes no tap.
    MissonPanel* map = MissonPanel::create();
    ASSERT_NE(map, nullptr);
    hub->addChild(map);
    frames(1);
    GuideManager::instance().guideStart(101);
    frames(30);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(GameContext::isMenuGuideWaiting(101));
    map->removeFromParent();
    frames(1);
    ASSERT_EQ(shownStep(), 101);

    // A word to read; then the hand on the hub's hero tab.
    frames(240);
    tap(700, 300);
    ASSERT_EQ(shownStep(), 102);
    const eng::Node* heroTab = eng::ui::findWidgetByTag(hub->getRoot(), guide::HERO_TAB);
    ASSERT_NE(heroTab, nullptr);
    EXPECT_EQ(hole(), middleOf(heroTab));

    // The tap opens the hero panel; the crest step waits until the bag has slid in, and the
    // panel's own advance does not skip it.
    tapHole();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(GameContext::isMenuGuideWaiting(103));
    frames(15);
    HeroPropPanel* panel = GameContext::getHeroPropPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->hasSlidIn());
    EXPECT_EQ(overlay(), nullptr);
    frames(30);
    ASSERT_EQ(shownStep(), 103);
    ASSERT_NE(overlay()->getTalkDialog(), nullptr);
    EXPECT_FLOAT_EQ(overlay()->getTalkDialog()->getPositionY() + overlay()->getPositionY(),
                    VisibleRect::bottom().y + ShadowLayer::TALK_LIFT) << "the crest lies clear of the box";
    const SlotUI* cell = panel->bagCellOf(CREST);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(hole(), middleOf(cell));

    // The tap opens the crest's card; the wear step waits until it has come to rest.
    tapHole();
    EXPECT_TRUE(GameContext::isMenuGuideWaiting(104));
    frames(30);
    ASSERT_EQ(shownStep(), 104);
    auto* card = dynamic_cast<ItemTipsUI*>(tips->getChildByTag(TipsUILayer::TAG_CARD));
    ASSERT_NE(card, nullptr);
    const eng::Node* wear = eng::ui::findWidget(card->getLayout(), "BtnPlace");
    ASSERT_NE(wear, nullptr);
    EXPECT_EQ(hole(), middleOf(wear));
    // The talk box goes to the top, off the buttons it would cover at the bottom.
    ASSERT_NE(overlay()->getTalkDialog(), nullptr);
    EXPECT_GT(overlay()->getTalkDialog()->getPositionY() + overlay()->getPositionY(),
              VisibleRect::center().y);

    tapHole();
    ASSERT_NE(BagMgr::instance().equipSlots[1]->item, nullptr);
    EXPECT_EQ(BagMgr::instance().equipSlots[1]->item->itemId, CREST);
    EXPECT_TRUE(GuideManager::instance().isGuided(104));
    frames(30);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(GameContext::isMenuGuideWaiting(GuideManager::instance().curGuideId));
}

TEST_F(GuideTargetsTest, AWaitingStepIsForgottenWhenTheGuideMovesOn) {
    MissonPanel* map = MissonPanel::create();
    ASSERT_NE(map, nullptr);
    hub->addChild(map);
    frames(1);
    GuideManager::instance().guideStart(101);
    EXPECT_TRUE(GameContext::isMenuGuideWaiting(101));
    GuideManager::instance().curGuideId = 43;  // a battle step took over
    frames(1);
    EXPECT_FALSE(GameContext::isMenuGuideWaiting(101));
    map->removeFromParent();
    frames(2);
    EXPECT_EQ(overlay(), nullptr);
}

}  // namespace
}  // namespace zel::test
