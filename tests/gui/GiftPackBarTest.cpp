// The hub's gift side: the pack buttons' places for the packs owned, the VIP button, the VIP
// daily gold over clock times and grant counts, the sign-in dot and the countdown.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "app/ShellFixture.h"
#include "app/ZelTimer.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "gui/GiftPackBar.h"
#include "gui/GiftPanel.h"
#include "gui/MainUILayer.h"
#include "gui/MenuScene.h"
#include "info/GlobalInfo.h"

namespace zel::test {
namespace {

// The touch phase on which the gift handlers act.
constexpr int END = 2;
// The day stamp (shifted clock) of kRecordsNow, 2026-06-10 12:00 UTC, and the first second of
// the next day: 05:00 of the next day on the clock eight hours ahead.
constexpr int64_t kStamp = 1781049600;
// Subtracting CLOCK_AHEAD turns the shifted clock back into Unix time. 05:00 on the clock eight
// hours ahead is 21:00 UTC of the stamp's own day, 75600 seconds after the stamp.
constexpr int64_t kNextDay = kStamp + GiftPackBar::DAY_SPAN - GiftPackBar::CLOCK_AHEAD;

const eng::Vec2 kPos[3] = {{700, 400}, {700, 330}, {700, 260}};

// A hub that builds nothing of its own: the test hands the gift side a layout made here.
class BareHub : public MainUILayer {
public:
    // Calls the base layer's init directly, so MainUILayer's own init does not run.
    bool init() override { return eng::Layer::init(); }
};

// Returns the widget as its base type so that it can be created, named and added in one
// expression. The gift side finds its widgets by these names.
eng::ui::Widget* named(eng::ui::Widget* w, const char* name, const eng::Vec2& pos = {}) {
    w->setName(name);
    w->setPosition(pos);
    return w;
}

// A menu scene without a hub of its own, so that the money refreshes of the save store do not
// build the real hub (whose gift side would take the day's gold first).
class QuietMenu : public MenuScene {
public:
    bool init() override { return eng::Scene::init(); }
};

// Sets up a bare hub and a hand-made layout, but no bar: a test first sets what the account owns
// and then calls build, because the bar acts on that state as soon as it starts. The bar refers to
// the hub, the layout and the timer, so it has to go before them.
class GiftPackBarTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        GameContext::menuScene_ = eng::createWith<QuietMenu>();
        scene = runPlainScene();
        hub = eng::createWith<BareHub>();
        scene->addChild(hub);
        makeLayout();
        timer = ZelTimer::create();
    }
    // The gift widgets of the hub's layout, placed as the hub's layout places them.
    void makeLayout() {
        // The old layout goes first, so that a name is not found twice under the hub. A bar built
        // on it must already be gone, which is why callers that rebuild reset the bar beforehand.
        if (root) root->removeFromParent();
        root = named(eng::ui::Layout::create(), "MainUI");
        auto* gift = named(eng::ui::Layout::create(), "GrpGift");
        // The three buttons share one name, so a lookup by name cannot tell them apart; the tests
        // reach them through giftButton.
        for (int i = 0; i < 3; ++i) gift->addChild(named(eng::ui::Button::create(), "BtnGift", kPos[i]));
        auto* center = named(eng::ui::Layout::create(), "GrpCenter");
        center->addChild(named(eng::ui::Button::create(), "BtnVip", {600, 420}));
        center->addChild(named(eng::ui::ImageView::create(), "ImgVip", {600, 420}));
        root->addChild(gift);
        root->addChild(center);
        // The sign-in dot hangs on the root, outside both groups, so it is still there when a test
        // removes a group.
        root->addChild(named(eng::ui::ImageView::create(), "ImgPoint", {500, 60}));
        hub->addChild(root);
    }
    void TearDown() override {
        // The bar is destroyed while the hub and the scene it refers to still exist.
        bar.reset();
        ShellFixture::TearDown();
    }
    // This can only add packs. A case that needs fewer than the one before has to call freshSave.
    void own(bool vip, bool mars, bool pet, bool strengthen) {
        if (vip) account().setGitf("Vip");
        if (mars) account().setGitf("Mars");
        if (pet) account().setGitf("Pet");
        if (strengthen) account().setGitf("Strengthen");
    }
    // The assignment destroys a previous bar only after the new one is constructed, so a test that
    // builds twice resets the bar first and never has two at once.
    GiftPackBar& build() {
        bar = std::make_unique<GiftPackBar>(*hub, root, timer.get());
        bar->init();
        bar->onEnter();
        return *bar;
    }
    eng::ui::Widget* widget(const char* name) const { return eng::ui::findWidget(root, name); }
    eng::Node* goldPopup() const { return hub->getChildByName(GiftPackBar::VIP_GOLD_NAME); }
    int goldGrants() const { return stored(DataCenter::G_GIFT, "count"); }
    // Replaces the save with an empty in-memory database and starts the account anew. The bar goes
    // first because it listens for changes to that data.
    void freshSave() {
        bar.reset();
        dc().reset();
        dc().initDB(":memory:");
        startAccount();
    }

    eng::Scene* scene = nullptr;
    BareHub* hub = nullptr;
    eng::ui::Widget* root = nullptr;
    eng::RefPtr<ZelTimer> timer;
    std::unique_ptr<GiftPackBar> bar;
};

struct PlaceCase {
    bool mars, pet, strengthen;
    // Per button (Mars, pet, strengthen): shown, and its place when shown.
    bool shown[3];
    // An empty place belongs to a hidden button and is not compared.
    eng::Vec2 at[3];
};

// The buttons still on sale fill the places from the top. With the pet pack owned, for example,
// Mars stays at y 400 and strengthen moves from 260 to 330.
TEST_F(GiftPackBarTest, PackButtonsMoveUpAsPacksAreOwned) {
    // With just the Mars pack owned, the third button does not take the second place exactly but
    // sits 23 above it, at y 353.
    const eng::Vec2 raised = kPos[1] + eng::Vec2(0, 23);
    const PlaceCase cases[] = {
        {false, false, false, {true, true, true}, {kPos[0], kPos[1], kPos[2]}},
        {true, false, false, {false, true, true}, {{}, kPos[0], raised}},
        {false, true, false, {true, false, true}, {kPos[0], {}, kPos[1]}},
        {false, false, true, {true, true, false}, {kPos[0], kPos[1], {}}},
        {true, true, false, {false, false, true}, {{}, {}, kPos[0]}},
        {true, false, true, {false, true, false}, {{}, kPos[0], {}}},
        {false, true, true, {true, false, false}, {kPos[0], {}, {}}},
        {true, true, true, {false, false, false}, {{}, {}, {}}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mars " << c.mars << " pet " << c.pet << " strengthen " << c.strengthen);
        freshSave();
        makeLayout();
        own(false, c.mars, c.pet, c.strengthen);
        GiftPackBar& b = build();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b.giftButton(i)->isVisible(), c.shown[i]) << i;
            EXPECT_EQ(b.glow(i)->isVisible(), c.shown[i]) << i;
            if (!c.shown[i]) continue;
            EXPECT_EQ(b.giftButton(i)->getPosition(), c.at[i]) << i;
            EXPECT_EQ(b.glow(i)->getPosition(), c.at[i]) << i;
        }
        // The label keeps its place 50 below the first button, at y 350, even while it is hidden.
        EXPECT_EQ(b.getTimeLabel()->isVisible(), !c.mars) << "the countdown goes with the Mars button";
        EXPECT_EQ(b.getTimeLabel()->getPosition(), kPos[0] + eng::Vec2(0, -50));
    }
}

// Phases other than the end of a touch must open nothing. Each button then opens its own offer,
// and the VIP button opens the VIP one.
TEST_F(GiftPackBarTest, PackButtonsOpenTheirOffersOnTheEndOfATouch) {
    GiftPackBar& b = build();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.giftButton(i)->getTag(), GiftPackBar::GIFT_TAG_BASE + i);
        for (int phase : {0, 1, 3}) b.giftHandler(b.giftButton(i), phase);
    }
    b.vipHandler(widget("BtnVip"), 1);
    EXPECT_EQ(hub->getChildByName(BattleScene::GIFT_PANEL_NAME), nullptr);
    const int expected[] = {GiftPanel::GIFT_MARS, GiftPanel::GIFT_PET, GiftPanel::GIFT_STRENGTHEN};
    for (int i = 0; i < 3; ++i) {
        // The offers are not closed between touches, so the number of children grows by one each
        // time and the newest is the last.
        const size_t before = hub->getChildrenCount();
        b.giftHandler(b.giftButton(i), END);
        ASSERT_EQ(hub->getChildrenCount(), before + 1);
        auto* offer = dynamic_cast<GiftPanel*>(hub->getChildren().back());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->giftType, expected[i]);
        EXPECT_EQ(offer->getLocalZOrder(), GiftPackBar::OFFER_Z);
    }
    b.vipHandler(widget("BtnVip"), END);
    auto* vip = dynamic_cast<GiftPanel*>(hub->getChildren().back());
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->giftType, GiftPanel::GIFT_VIP);
}

// The rule is a static function of time, stamp and count, so it is checked without a hub. Gold is
// due when nothing was granted yet, or when 05:00 of the day after the stamp is reached and fewer
// than five grants were made.
TEST(VipGoldRule, Table) {
    struct Case {
        // The count needs its 64 bits: the low 32 bits of 1 << 40 are all zero, so a count cut to
        // 32 bits would read as 0 and gold would be granted.
        int64_t now, stamp, count;
        bool due;
    } const cases[] = {
        {kRecordsNow, 0, 0, true},                 // never granted
        {kRecordsNow, kStamp, 1, false},           // granted today
        {kNextDay - 1, kStamp, 1, false},          // 04:59:59 of the next day (clock ahead)
        {kNextDay, kStamp, 1, true},               // 05:00:00
        {kNextDay + 86400 * 3, kStamp, 4, true},   // the fifth grant
        {kNextDay + 86400 * 3, kStamp, 5, false},  // no sixth
        {kNextDay, kStamp, 9, false},
        {kNextDay, kStamp, int64_t{1} << 40, false},  // a damaged count is no reason to grant
        {kStamp - 86400, kStamp, 1, false},  // a clock set back
    };
    for (const Case& c : cases)
        EXPECT_EQ(GiftPackBar::vipGoldDue(c.now, c.stamp, c.count), c.due) << c.now << " " << c.stamp << " " << c.count;
    // The stamp is the start of the day on the shifted clock: 12:00 UTC is 20:00 there, still the
    // same day.
    EXPECT_EQ(GiftPackBar::vipGoldStamp(kRecordsNow), kStamp);
    // 21:00 UTC is 05:00 of the next day there, so the stamp moves on by 86400 seconds.
    EXPECT_EQ(GiftPackBar::vipGoldStamp(kNextDay), kStamp + 86400);
}

// The first grant happens while the bar is built. Later ones come from repeated checks with the
// clock moved on, until five have been made.
TEST_F(GiftPackBarTest, VipGoldOnceADayAtMostFiveTimes) {
    own(true, false, false, false);
    // Starting from zero makes the balance the number of grants times VIP_GOLD.
    account().setMoney(0);
    build();
    EXPECT_EQ(account().getMoney(), GiftPackBar::VIP_GOLD);
    EXPECT_EQ(goldGrants(), 1);
    EXPECT_EQ(stored(DataCenter::G_GIFT, "Time"), kStamp);
    ASSERT_NE(goldPopup(), nullptr);
    EXPECT_FALSE(dc().isDirty(DataCenter::G_GIFT)) << "flushed";

    // The same day: nothing more, however often it is checked.
    bar->initVipGift();
    // The refresh event is a second way into the same check and must not pay again either.
    event::post(event::UPDATE_GIFT);
    EXPECT_EQ(account().getMoney(), GiftPackBar::VIP_GOLD);

    int64_t day = kNextDay;
    // Runs past the limit on purpose: on days 6 and 7 the count and the balance stay at five
    // grants.
    for (int grant = 2; grant <= 7; ++grant, day += 86400) {
        clock.setUnixSeconds(day - 1);
        bar->initVipGift();
        clock.setUnixSeconds(day);
        bar->initVipGift();
        // The grant just made has already stored its stamp, so a repeat in the same second adds
        // nothing.
        bar->initVipGift();
        const int expected = std::min(grant, GiftPackBar::VIP_GOLD_TIMES);
        EXPECT_EQ(goldGrants(), expected) << "day " << grant;
        EXPECT_EQ(account().getMoney(), expected * GiftPackBar::VIP_GOLD) << "day " << grant;
    }
}

TEST_F(GiftPackBarTest, VipGoldPopupClosesOnItsButton) {
    own(true, false, false, false);
    build();
    eng::Node* popup = goldPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.f);
    // The popup grows from scale 0. The button's place on screen is worked out below, after it has
    // reached full size.
    frames(45);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.f);
    auto* ok = eng::ui::findWidget(popup, "BtnBuy");
    ASSERT_NE(ok, nullptr);
    // Keeps the popup alive after it closes, so its parent can still be read.
    eng::RefPtr<eng::Node> held(popup);
    sounds->clearCalls();
    auto* touches = director().getEventDispatcher();
    // Touches are sent in world coordinates, so the button's centre is converted from its own
    // space.
    const eng::Vec2 at = ok->convertToWorldSpace(eng::Vec2(ok->getContentSize().width / 2, ok->getContentSize().height / 2));
    touches->touchBegan(1, at);
    frames(1);
    EXPECT_EQ(popup->getParent(), hub) << "only the end of a touch closes it";
    touches->touchEnded(1, at);
    frames(2);
    // A second tap two frames later, before the closing time is over, must do no harm.
    touches->touchBegan(2, at);
    touches->touchEnded(2, at);
    frames(45);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(sounds->calls().empty()) << "no sound";
}

// Nothing calls the bar between the purchase and the checks, so it has to learn of the purchase by
// itself, swap the button for the badge and grant the first gold.
TEST_F(GiftPackBarTest, BuyingVipWhileTheHubExists) {
    account().setCash(300);
    account().setMoney(0);
    GiftPackBar& b = build();
    EXPECT_TRUE(widget("BtnVip")->isVisible());
    EXPECT_FALSE(widget("ImgVip")->isVisible());
    EXPECT_EQ(goldPopup(), nullptr);
    GameContext::payConfirm(GiftPanel::shopRow(GiftPanel::GIFT_VIP), false);
    EXPECT_FALSE(widget("BtnVip")->isVisible());
    EXPECT_FALSE(b.getVipGlow()->isVisible());
    EXPECT_TRUE(widget("ImgVip")->isVisible());
    EXPECT_EQ(account().getMoney(), GiftPackBar::VIP_GOLD) << "the first gold at once";
    EXPECT_NE(goldPopup(), nullptr);
}

// Values of the wrong type count as zero instead of being converted. Were 2.5 read as 2, the count
// after the grant would be 3 and not 1.
TEST_F(GiftPackBarTest, BrokenGiftDocumentReadsAsNoGrantYet) {
    own(true, false, false, false);
    replaceDoc(DataCenter::G_GIFT, R"({"Vip":true,"Time":"yesterday","count":2.5})");
    account().setMoney(0);
    build();
    EXPECT_EQ(account().getMoney(), GiftPackBar::VIP_GOLD);
    EXPECT_EQ(goldGrants(), 1);
    EXPECT_EQ(stored(DataCenter::G_GIFT, "Time"), kStamp);
}

// The dot shows while today's sign-in is open. A stamp from the day before leaves it open; a stamp
// for today or for a later day counts as signed.
TEST_F(GiftPackBarTest, SignInDot) {
    struct Case {
        int64_t startDay;
        bool signedIn;
    } const cases[] = {{0, false}, {kStamp, true}, {kStamp - 86400, false}, {kStamp + 86400, true}};
    for (const Case& c : cases) {
        // The stamp fits an int: 1781049600 is below the limit of 2147483647.
        dc().setGlobalBase("startDay", eng::Value(static_cast<int>(c.startDay)));
        EXPECT_EQ(GiftPackBar::signedToday(), c.signedIn) << c.startDay;
        // The bar is built on the first pass; the later ones change the dot through the event
        // alone.
        if (!bar) build();
        event::post(event::UPDATE_SIGN);
        EXPECT_EQ(widget("ImgPoint")->isVisible(), !c.signedIn) << c.startDay;
    }
    // The sign-in day changes at the same 05:00 as the VIP gold, with the second before it still
    // counted as the old day.
    EXPECT_FALSE(GiftPackBar::signedToday(kNextDay, kStamp));
    EXPECT_TRUE(GiftPackBar::signedToday(kNextDay - 1, kStamp));
    replaceDoc(DataCenter::G_BASE, R"({"startDay":"today"})");
    EXPECT_FALSE(GiftPackBar::signedToday()) << "a wrong type reads as never signed";
}

TEST_F(GiftPackBarTest, CountdownMatchesTheOffer) {
    GiftPackBar& b = build();
    // 7322.4 s is 2 hours, 2 minutes and 2.4 seconds, and the fraction is dropped. A negative rest
    // is shown as zero.
    timer->remainingTime = 7322.4f;
    b.update(kDt);
    EXPECT_EQ(b.getTimeLabel()->getString(), "02:02:02");
    timer->remainingTime = -3.f;
    b.update(kDt);
    EXPECT_EQ(b.getTimeLabel()->getString(), "00:00:00");
}

// Entering again has to replace the running glow action. If it were added instead, build and the
// two further entries would leave three on each glow.
TEST_F(GiftPackBarTest, EveryEntryRestartsTheGlows) {
    GiftPackBar& b = build();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.glow(i)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(b.getVipGlow()->getNumberOfRunningActions(), 1u);
    b.onEnter();
    b.onEnter();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.glow(i)->getNumberOfRunningActions(), 1u);
    // The VIP glow sits 7 above its button at y 420.
    EXPECT_EQ(b.getVipGlow()->getPosition(), eng::Vec2(600, 427));
}

// A hub layout without "GrpGift" or without "GrpCenter": the glows of the missing group are not
// made, and every later entry and refresh goes on without them.
TEST_F(GiftPackBarTest, AMissingGroupHasNoGlowAndTheEntriesGoOn) {
    for (const char* missing : {"GrpGift", "GrpCenter"}) {
        SCOPED_TRACE(missing);
        // The bar works on the layout that makeLayout is about to remove, so it goes first.
        bar.reset();
        makeLayout();
        widget(missing)->removeFromParent();
        // With these packs owned, the refresh has to hide and move buttons, some of whose glows do
        // not exist in this pass.
        own(true, true, false, false);
        GiftPackBar& b = build();
        const bool gift = std::string(missing) == "GrpGift";
        // The pack glows are null exactly when their own group is missing; the VIP glow below is
        // the opposite case.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b.glow(i) == nullptr, gift) << i;
        EXPECT_EQ(b.getVipGlow() == nullptr, !gift);
        for (int n = 0; n < 3; ++n) {
            b.onEnter();
            b.updateGift();
            frames(2);
        }
    }
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

using MenuBuild = ShellFixture;

// The day's VIP gold, granted while the menu scene is being built, refreshes the money display:
// that refresh must not build a second menu scene.
TEST_F(MenuBuild, TheVipGoldGrantedWhileTheMenuIsBuiltBuildsNoSecondMenu) {
    // Owned before the menu is first requested, so the grant falls in the middle of the build.
    account().setGitf("Vip");
    account().setMoney(0);
    MenuScene* menu = GameContext::getMenuScene();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GameContext::menuScene_, menu);
    EXPECT_EQ(account().getMoney(), GiftPackBar::VIP_GOLD) << "granted once";
    EXPECT_EQ(stored(DataCenter::G_GIFT, "count"), 1);
    EXPECT_EQ(MainUILayer::current(), menu->getMainUILayer());
    auto* gold = dynamic_cast<eng::ui::Text*>(
        eng::ui::findWidget(eng::ui::findWidget(menu->getMainUILayer(), "GrpGold"), "TxtNum"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getString(), std::to_string(GiftPackBar::VIP_GOLD)) << "the display shows the gold";
    // Releases references still waiting in the pool, which would otherwise raise the count below.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(menu->refCount(), 1u) << "held by the context only";
    // A second hub would have registered a listener of its own, so the count also shows that none
    // was built.
    EXPECT_EQ(director().getEventDispatcher()->listenerCount(event::UPDATE_GIFT), 1u) << "one hub listens";
}

}  // namespace
}  // namespace zel::test
