// Gift pack offers: buying with and without diamonds or bag room, taps during the close, one
// purchase closing every offer, the battle pause an offer holds, its scheduler, and the
// Mars countdown.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/EventNames.h"
#include "app/ListenerHandle.h"
#include "app/ShellFixture.h"
#include "app/ZelTimer.h"
#include "engine/media/Label.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "gui/GiftPanel.h"
#include "gui/MainUILayer.h"
#include "info/GlobalInfo.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

// The touch phase the panel's handlers act on. OnlyTheEndOfATouchActs sends 0, 1 and 3 and expects
// no effect.
constexpr int END = 2;

// A hub that owns its countdown timer, so a test can set remainingTime by hand and see what the
// Mars offer shows.
class CountdownHub : public MainUILayer {
public:
    ZelTimer* getTimer() const override { return timer.get(); }
    eng::RefPtr<ZelTimer> timer{ZelTimer::create()};
};

// Each test starts on a plain scene with a 40-cell bag, no diamonds and a count of the purchase
// events. A test then sets the cash it needs, opens offers, calls their handlers directly with a
// touch phase, and runs frames to let the opening or closing animation finish.
class GiftPanelTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        scene = runPlainScene();
        setBag(40, {{21002, 40}, {20001, 3}});
        // A test that buys has to state its own cash, so the balance it checks afterwards can be
        // worked out from the test alone.
        account().setCash(0);
        listeners.listen(event::BUY_GIFT_SUCCESS, [this] { ++giftSuccess; });
        // Prompts raised during the set-up must not count, as the purchase table compares the
        // whole prompt list.
        clearPrompts();
    }
    void TearDown() override {
        // The purchase listener captures this fixture, so it goes before anything else is taken
        // down.
        listeners.clear();
        // The countdown test registers a hub that is a local of its own body. The registration
        // must not outlast that test.
        MainUILayer::setCurrent(nullptr);
        ShellFixture::TearDown();
    }

    // Creates an offer and adds it to the given parent, or to the plain scene when there is none.
    // It uses EXPECT and a null check because a fatal ASSERT cannot be used in a function that
    // returns a value, so a failed create comes back as null.
    GiftPanel* open(int type, eng::Node* parent = nullptr) {
        GiftPanel* panel = GiftPanel::create(type);
        EXPECT_NE(panel, nullptr);
        if (panel) (parent ? parent : scene)->addChild(panel, GameContext::Z_GIFT_PANEL);
        return panel;
    }
    static bool owned(int type) { return GiftPanel::isOwned(type); }
    // Past the close animation.
    static void afterClose() { frames(static_cast<int>(GiftPanel::CLOSE_TIME / kDt) + 3); }

    eng::Scene* scene = nullptr;
    ListenerGroup listeners;
    // Number of BUY_GIFT_SUCCESS events heard so far. It keeps counting until a test sets it back.
    int giftSuccess = 0;
};

// One purchase attempt: the state before it and the outcome expected from it.
struct BuyCase {
    const char* what;
    int type;
    int cash;
    bool fullBag;  // two cells, both holding equipment
    bool bought;
    int prompt;  // language id of the refusal, or 0
};

TEST_F(GiftPanelTest, BuyWithAndWithoutDiamondsOrBagRoom) {
    // The "diamonds" rows hold exactly the price, so a purchase leaves 0, and 299 against 300
    // checks the boundary from below. The rows without bag room have enough diamonds, which leaves
    // the bag as the only ground for refusal.
    const BuyCase cases[] = {
        {"vip, diamonds", GiftPanel::GIFT_VIP, 300, false, true, 0},
        {"vip, 1 short", GiftPanel::GIFT_VIP, 299, false, false, 4},
        {"mars, diamonds", GiftPanel::GIFT_MARS, 500, false, true, 0},
        {"pet, diamonds", GiftPanel::GIFT_PET, 400, false, true, 0},
        {"pet, no bag room", GiftPanel::GIFT_PET, 400, true, false, GiftPanel::LANG_BAG_FULL},
        {"strengthen, diamonds", GiftPanel::GIFT_STRENGTHEN, 200, false, true, 0},
        {"strengthen, no bag room", GiftPanel::GIFT_STRENGTHEN, 200, true, false, GiftPanel::LANG_BAG_FULL},
        {"strengthen, no diamonds", GiftPanel::GIFT_STRENGTHEN, 0, false, false, 4},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Packs bought in an earlier row would still be owned and change the result, so the
        // database is replaced before the account starts. Bag and cash are set after that, on the
        // new account.
        dc().reset();
        dc().initDB(":memory:");  // a fresh save: no pack owned
        startAccount();
        if (c.fullBag)
            setBag(2, {{10010, 1}, {10011, 1}});
        else
            setBag(40, {{21002, 40}, {20001, 3}});
        account().setCash(c.cash);
        clearPrompts();
        // The counter runs across rows, and the check below expects exactly 0 or 1 for this row.
        giftSuccess = 0;
        GiftPanel* panel = open(c.type);
        // A bought offer leaves the scene by itself. This reference keeps it alive so that its
        // parent can still be read after the close.
        eng::RefPtr<GiftPanel> held(panel);
        panel->buyHandler(nullptr, END);
        EXPECT_EQ(owned(c.type), c.bought);
        EXPECT_EQ(panel->isClosing(), c.bought) << "an offer closes only once bought";
        EXPECT_EQ(giftSuccess, c.bought ? 1 : 0);
        // The price comes from the shop row, so the check follows the shop data: 300 diamonds less
        // a price of 300 leaves 0, while a refused purchase leaves the cash as it was.
        const int price = ResourceManager::instance().getShopData(GiftPanel::shopRow(c.type))->diamondCost;
        EXPECT_EQ(account().getCash(), c.bought ? c.cash - price : c.cash);
        // Only refusals have their prompts checked. The list must then hold that one message and
        // no other.
        if (c.prompt) {
            EXPECT_EQ(prompts(), std::vector<std::string>{lang(c.prompt)});
        }
        afterClose();
        EXPECT_EQ(panel->getParent() == nullptr, c.bought);
        // A refused offer is still open here. It is taken out by hand so that the next row starts
        // without it.
        if (panel->getParent()) panel->removeFromParent();
    }
}

// Title and charge are both compared with the same shop row, so neither can drift from it
// unnoticed.
TEST_F(GiftPanelTest, ThePriceShownIsThePriceCharged) {
    for (int type : {GiftPanel::GIFT_VIP, GiftPanel::GIFT_MARS, GiftPanel::GIFT_PET, GiftPanel::GIFT_STRENGTHEN}) {
        GiftPanel* panel = open(type);
        auto* buy = dynamic_cast<eng::ui::Button*>(eng::ui::findWidget(panel, "BtnBuy"));
        ASSERT_NE(buy, nullptr);
        const int price = ResourceManager::instance().getShopData(GiftPanel::shopRow(type))->diamondCost;
        EXPECT_EQ(buy->getTitleText(), std::to_string(price) + " " + lang(GiftPanel::LANG_DIAMONDS));
        startAccount();
        // An empty bag and cash of exactly the price leave no reason to refuse, and a correct
        // charge brings the balance to exactly 0.
        setBag(40, {});
        account().setCash(price);
        panel->buyHandler(nullptr, END);
        EXPECT_EQ(account().getCash(), 0) << type;
    }
}

TEST_F(GiftPanelTest, EachPackShowsItsAnimatedItems) {
    // Counts the children of a widget inside a named group. A missing group or inner widget gives
    // 0, so the expectation fails with a number instead of crashing on a null pointer.
    auto kids = [](eng::Node* root, const char* group, const char* inner) -> size_t {
        eng::Node* g = eng::ui::findWidget(root, group);
        eng::Node* n = g ? eng::ui::findWidget(g, inner) : nullptr;
        return n ? n->getChildrenCount() : 0;
    };
    GiftPanel* vip = open(GiftPanel::GIFT_VIP);
    EXPECT_EQ(kids(vip, "GrpItem3", "GrpGlow"), 1u);
    EXPECT_EQ(kids(vip, "GrpItem3", "GrpPart"), 1u);
    EXPECT_EQ(eng::ui::findWidget(vip, "GrpHero")->getChildrenCount(), 1u);
    EXPECT_EQ(eng::ui::findWidget(vip, "GrpSkin")->getChildrenCount(), 1u);
    GiftPanel* pet = open(GiftPanel::GIFT_PET);
    EXPECT_EQ(kids(pet, "GrpItem1", "GrpPart"), 1u);
    EXPECT_EQ(kids(pet, "GrpItem2", "GrpPart"), 1u);
    GiftPanel* mars = open(GiftPanel::GIFT_MARS);
    EXPECT_EQ(eng::ui::findWidget(mars, "GrpTime")->getChildrenCount(), 2u) << "its image and the countdown";
    // One running action on the icon shows that it is animated and not just drawn.
    EXPECT_EQ(eng::ui::findWidget(eng::ui::findWidget(mars, "GrpItem1"), "ImgIcon")->getNumberOfRunningActions(), 1u);
    // Streaming errors.front() is fine with an empty list, because gtest evaluates the message
    // only when the check fails.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GiftPanelTest, OnlyTheEndOfATouchActs) {
    // More than the price of the pack, so that only the phase can be what stops the purchase.
    account().setCash(1000);
    GiftPanel* panel = open(GiftPanel::GIFT_VIP);
    for (int phase : {0, 1, 3}) {
        panel->buyHandler(nullptr, phase);
        panel->closeHandler(nullptr, phase);
    }
    EXPECT_FALSE(owned(GiftPanel::GIFT_VIP));
    EXPECT_FALSE(panel->isClosing());
    EXPECT_EQ(account().getCash(), 1000);
}

TEST_F(GiftPanelTest, BoughtOnceWhateverTheTapsDuringTheClose) {
    // Enough for four packs at 500, so a second charge would go through if only the balance stood
    // in its way.
    account().setCash(2000);
    GiftPanel* panel = open(GiftPanel::GIFT_MARS);
    eng::RefPtr<GiftPanel> held(panel);
    panel->buyHandler(nullptr, END);
    ASSERT_TRUE(panel->isClosing());
    const int after = account().getCash();
    EXPECT_EQ(after, 2000 - 500);
    // The taps below must arrive while the panel is closing but still in the scene, so only a few
    // frames run here.
    frames(3);  // in the middle of the 0.3 s close
    panel->buyHandler(nullptr, END);
    panel->closeHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), after);
    EXPECT_EQ(giftSuccess, 1);
    EXPECT_EQ(bag().getItemNum(10064), 1) << "one weapon delivered";
    afterClose();
    EXPECT_EQ(panel->getParent(), nullptr);

    // A new offer of a pack already owned charges nothing.
    GiftPanel* again = open(GiftPanel::GIFT_MARS);
    // Cash is still 1500, so ownership is what refuses this one. The offer also stays open, since
    // only a purchase or the close button closes it here.
    again->buyHandler(nullptr, END);
    EXPECT_EQ(account().getCash(), after);
    EXPECT_EQ(giftSuccess, 1);
    EXPECT_FALSE(again->isClosing());
}

TEST_F(GiftPanelTest, OnePurchaseClosesEveryOpenOffer) {
    // Exactly the VIP price. Nothing is left for the pet pack, so its offer closes because of the
    // other purchase and not through one of its own.
    account().setCash(300);
    GiftPanel* vip = open(GiftPanel::GIFT_VIP);
    GiftPanel* pet = open(GiftPanel::GIFT_PET);
    // Both offers leave the scene during the close, and their parents are read after that.
    eng::RefPtr<GiftPanel> a(vip), b(pet);
    vip->buyHandler(nullptr, END);
    EXPECT_TRUE(vip->isClosing());
    EXPECT_TRUE(pet->isClosing());
    afterClose();
    EXPECT_EQ(vip->getParent(), nullptr);
    EXPECT_EQ(pet->getParent(), nullptr);
    EXPECT_FALSE(owned(GiftPanel::GIFT_PET));
}

TEST_F(GiftPanelTest, TheCloseButtonClosesWithItsSound) {
    GiftPanel* panel = open(GiftPanel::GIFT_STRENGTHEN);
    eng::RefPtr<GiftPanel> held(panel);
    // Cleared after opening, so the list compared below holds only what closing plays.
    sounds->clearCalls();
    panel->closeHandler(nullptr, END);
    EXPECT_EQ(sounds->calls(), std::vector<std::string>{"playEffect BtnClose.mp3"});
    afterClose();
    EXPECT_EQ(panel->getParent(), nullptr);
    // The count of 1 is the local reference. A higher one would mean that a parent, an action or a
    // listener still held the panel.
    EXPECT_EQ(held->refCount(), 1u) << "nothing else keeps the closed offer";
}

TEST_F(GiftPanelTest, OverARunningBattleItPausesAndResumesIt) {
    RecordingBattleScene* battle = runRecordingBattle();
    // Drops what starting the battle logged, so that the pause is the first entry.
    log.clear();
    GiftPanel* panel = open(GiftPanel::GIFT_VIP, battle);
    EXPECT_TRUE(battle->isPaused());
    EXPECT_EQ(log, CallLog{"scene.battlePause"});
    panel->closeHandler(nullptr, END);
    afterClose();
    EXPECT_FALSE(battle->isPaused());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(log, (CallLog{"scene.battlePause", "scene.battleResume"}));
}

TEST_F(GiftPanelTest, ABattlePausedBeforeTheOfferStaysPaused) {
    RecordingBattleScene* battle = runRecordingBattle();
    // The battle is paused by another holder before any offer opens. Each holder has to release
    // its own pause, and the battle runs again only when none is left.
    battle->holdPause(BattleScene::PAUSE_MENU);
    log.clear();
    account().setCash(300);
    GiftPanel* first = open(GiftPanel::GIFT_VIP, battle);
    GiftPanel* second = open(GiftPanel::GIFT_PET, battle);
    first->closeHandler(nullptr, END);
    afterClose();
    EXPECT_TRUE(battle->isPaused());
    // Cash is 300 and the pet pack costs 400, so this tap is refused and the next line has to
    // close the offer.
    second->buyHandler(nullptr, END);  // not enough diamonds for the pet: stays
    second->closeHandler(nullptr, END);
    afterClose();
    EXPECT_TRUE(battle->isPaused()) << "the pause menu's pause is not the offers' to release";
    // Each offer asks for the still picture, which the paused battle adds; none pauses or resumes it.
    EXPECT_EQ(log, (CallLog{"scene.takePauseSnapshot", "scene.takePauseSnapshot"}));
    // The menu's hold is the last one. That the battle resumes at once shows that neither offer
    // left a hold behind.
    battle->releasePause(BattleScene::PAUSE_MENU);
    EXPECT_FALSE(battle->isPaused());
}

TEST_F(GiftPanelTest, RunsOutsideTheBattleSchedulerWhoeverAddsIt) {
    RecordingBattleScene* battle = runRecordingBattle();
    // The battle runs on the game scheduler, which is stopped below. An offer that took over its
    // parent's scheduler would freeze half open.
    battle->setScheduler(GameContext::gameScheduler.get());
    // Added like the potion key's offer: no name, through the battle scene's own funnel.
    GiftPanel* panel = GiftPanel::create(GiftPanel::GIFT_STRENGTHEN);
    eng::RefPtr<GiftPanel> held(panel);
    battle->addChild(panel, 10, std::string("offer"));
    // The returned set is what resumeTargets needs at the end of the test, so that the shared
    // scheduler does not stay stopped for later tests.
    auto stopped = GameContext::gameScheduler->pauseAllTargets();
    EXPECT_EQ(panel->getScheduler(), director().getScheduler());
    frames(static_cast<int>(GiftPanel::OPEN_TIME / kDt) + 3);
    ASSERT_FALSE(panel->getChildren().empty());
    // The opening animation scales the panel's first child up to 1. Reaching it with the game
    // scheduler stopped shows that the animation runs on the director's scheduler.
    EXPECT_FLOAT_EQ(panel->getChildren().front()->getScale(), 1.f) << "opened while the battle is stopped";
    panel->closeHandler(nullptr, END);
    afterClose();
    EXPECT_EQ(panel->getParent(), nullptr);
    GameContext::gameScheduler->resumeTargets(stopped);
}

TEST_F(GiftPanelTest, ItSwallowsTouchesBelowIt) {
    int below = 0;
    auto* under = eng::EventListenerTouchOneByOne::create();
    // Returning true would claim the touch, so this listener counts every touch that gets past the
    // offer.
    under->onTouchBegan = [&below](eng::Touch*, eng::Event*) {
        ++below;
        return true;
    };
    ListenerHandle handle = ListenerHandle::addForNode(under, scene);
    open(GiftPanel::GIFT_PET);
    frames(1);
    director().getEventDispatcher()->touchBegan(1, eng::Vec2(50, 50));
    director().getEventDispatcher()->touchEnded(1, eng::Vec2(50, 50));
    EXPECT_EQ(below, 0);
}

TEST_F(GiftPanelTest, ItsOwnButtonsTakeTapsAtTheirLayoutPositions) {
    account().setCash(300);
    GiftPanel* panel = open(GiftPanel::GIFT_VIP);
    eng::RefPtr<GiftPanel> held(panel);
    // The layout's positions hold on the screen only once the opening scale has reached 1, so the
    // tap waits for that.
    frames(static_cast<int>(GiftPanel::OPEN_TIME / kDt) + 3);
    // "BtnBuy" of VipGift.ExportJson stands at (400, 80).
    director().getEventDispatcher()->touchBegan(1, eng::Vec2(400, 80));
    director().getEventDispatcher()->touchEnded(1, eng::Vec2(400, 80));
    EXPECT_TRUE(owned(GiftPanel::GIFT_VIP));
    EXPECT_TRUE(panel->isClosing());
}

TEST_F(GiftPanelTest, MarsCountdownFollowsTheHub) {
    CountdownHub hub;
    // 3661.5 s is 1 hour, 1 minute and 1.5 seconds, shown as 01:01:01 with the fraction dropped.
    hub.timer->remainingTime = 3661.5f;
    MainUILayer::setCurrent(&hub);
    GiftPanel* panel = open(GiftPanel::GIFT_MARS);
    ASSERT_NE(panel->getTimeLabel(), nullptr);
    // Before its first frame the label shows a full day. The hub's time appears only with the next
    // update.
    EXPECT_EQ(panel->getTimeLabel()->getString(), "24:00:00");
    frames(1);
    EXPECT_EQ(panel->getTimeLabel()->getString(), "01:01:01");
    // A timer that ran past its end must show zeros, not a negative time.
    hub.timer->remainingTime = -30.f;
    frames(1);
    EXPECT_EQ(panel->getTimeLabel()->getString(), "00:00:00");
    EXPECT_EQ(GiftPanel::create(GiftPanel::GIFT_VIP)->getTimeLabel(), nullptr);
}

// A node named so in the tree under n, depth first.
eng::Node* findNamed(eng::Node* n, const std::string& name) {
    if (n->getName() == name) return n;
    for (eng::Node* c : n->getChildren())
        if (eng::Node* f = findNamed(c, name)) return f;
    return nullptr;
}

// A bounding box is given in the parent's space, so the parent's transform takes it to world
// space. The node must have a parent.
eng::Rect worldBox(const eng::Node* n) { return n->getParent()->getNodeToWorldTransform().apply(n->getBoundingBox()); }

TEST_F(GiftPanelTest, MarsCountdownSitsOnItsBoxBelowTheTitle) {
    GiftPanel* panel = open(GiftPanel::GIFT_MARS);
    frames(static_cast<int>(GiftPanel::OPEN_TIME / kDt) + 3);  // fully open
    const eng::Label* digits = panel->getTimeLabel();
    ASSERT_NE(digits, nullptr);
    eng::Node* box = findNamed(panel, "ImgTime");
    eng::Node* title = findNamed(panel, "ImgTitle");
    ASSERT_TRUE(box && title);
    const eng::Rect d = worldBox(digits), b = worldBox(box), t = worldBox(title);
    // Prints both boxes with a failing check, since a bare comparison would not show how far the
    // digits are off.
    SCOPED_TRACE(testing::Message() << "digits " << d.getMinX() << "," << d.getMinY() << " " << d.getMaxX() << ","
                                    << d.getMaxY() << " box " << b.getMinX() << "," << b.getMinY() << " " << b.getMaxX()
                                    << "," << b.getMaxY());
    EXPECT_GE(d.getMinX(), b.getMinX());
    EXPECT_LE(d.getMaxX(), b.getMaxX());
    EXPECT_GE(d.getMinY(), b.getMinY());
    EXPECT_LE(d.getMaxY(), b.getMaxY());
    // World y grows upwards, so below the title means that the digits' top edge is under the
    // title's bottom edge.
    EXPECT_LT(d.getMaxY(), t.getMinY()) << "the digits stay off the title plate";
}

TEST(GiftCountdownText, Table) {
    // Fractions are cut off, not rounded: 86399.9 gives 23:59:59 and 9.5 gives 00:00:09. Negative
    // times stop at zero.
    const std::pair<float, const char*> cases[] = {{86400.f, "24:00:00"}, {86399.9f, "23:59:59"}, {3600.f, "01:00:00"},
                                                   {61.f, "00:01:01"},    {9.5f, "00:00:09"},     {0.f, "00:00:00"},
                                                   {-1.f, "00:00:00"},    {-7200.f, "00:00:00"}};
    for (const auto& [r, text] : cases) EXPECT_EQ(GiftPanel::countdownText(r), text) << r;
}

// Callers have to expect null from create, as for 4 and -1 here. The shop row of the pet pack is
// pinned as well, since prices are looked up through it.
TEST(GiftPanelTypes, UnknownTypeMakesNoOffer) {
    EXPECT_EQ(GiftPanel::create(4), nullptr);
    EXPECT_EQ(GiftPanel::create(-1), nullptr);
    EXPECT_EQ(GiftPanel::shopRow(GiftPanel::GIFT_PET), 50011);
}

}  // namespace
}  // namespace zel::test
