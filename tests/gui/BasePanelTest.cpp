// The panel base (back button, close modes, money refresh) and the diamond dialog (callback per
// phase, removal on release) and the touch shield.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"
#include "gui/BasePanel.h"
#include "gui/PayCheckPanel.h"
#include "gui/ShieldLayer.h"
#include "gui/ScreensFixture.h"
#include "info/GlobalInfo.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

// Gives the tests a panel of a chosen type and close mode, and lets them switch its touch shield
// off while the panel itself stays in the scene.
class TypedPanel : public BasePanel {
public:
    // Both fields are set before the base init runs, so whatever that builds from the type or mode
    // already sees the test's values.
    bool init(int type, int mode) {
        panelType = type;
        closeMode = mode;
        return BasePanel::init();
    }
    // Resetting the handle ends the shield's listening at once; the last test relies on this to
    // tell the shield's effect from the panel's mere presence.
    void dropShield() { shieldListener_.reset(); }
};

class BasePanelTest : public ScreensFixture {
protected:
    // The base set-up comes first, then the plain scene the panels are added to, then a listener
    // that counts the daily panel posts.
    void SetUp() override {
        ScreensFixture::SetUp();
        scene = runPlainScene();
        listeners.listen(event::CAST_DAILY_PANEL, [this] { ++daily; });
    }
    void TearDown() override {
        // The listener's lambda captures this fixture, so it is dropped before the rest is torn
        // down and no later post can reach it.
        listeners.clear();
        ShellFixture::TearDown();
    }
    // Returns null, with nothing added, when the panel's creation fails. A test that looks at a
    // panel after closing it should hold its own RefPtr, since closing takes it out of the scene.
    TypedPanel* open(int type, int mode = BasePanel::CLOSE_WITH_FADE) {
        TypedPanel* p = eng::createWith<TypedPanel>(type, mode);
        if (p) scene->addChild(p);
        return p;
    }
    // Looks at the scene's direct children only and adds 1 for each LayerColor, so a colour layer
    // nested inside a panel is not counted.
    size_t colourLayers() const {
        size_t n = 0;
        for (eng::Node* c : scene->getChildren()) n += dynamic_cast<eng::LayerColor*>(c) != nullptr;
        return n;
    }

    eng::Scene* scene = nullptr;
    ListenerGroup listeners;
    // Posts of CAST_DAILY_PANEL seen so far; the back button test zeroes it before each case.
    int daily = 0;
};

TEST_F(BasePanelTest, BackPostsCastDailyPanelForItsTypesAndCloses) {
    // Each pair is a panel type and whether its back button must post. Types 0, 1, 6 and 7 close
    // without a post.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {3, true}, {6, false}, {8, true}, {9, true},
                                          {10, true}, {11, true}, {12, true}, {0, false}, {7, false}};
    for (const auto& [type, posts] : cases) {
        SCOPED_TRACE(type);
        daily = 0;
        sounds->clearCalls();
        // This reference keeps the panel alive after the close, because its parent and its title
        // widget are still read below.
        eng::RefPtr<TypedPanel> panel(open(type, BasePanel::CLOSE_AT_ONCE));
        ASSERT_TRUE(panel);
        panel->backHandler(nullptr, 0);  // only the touch end closes
        EXPECT_EQ(panel->getParent(), scene);
        panel->backHandler(nullptr, END);
        EXPECT_EQ(daily, posts ? 1 : 0);
        EXPECT_EQ(panel->getParent(), nullptr);
        // The handler ran twice, for phase 0 and for the end, yet one sound is expected: the first
        // phase must be silent too.
        EXPECT_EQ(played("BtnClose"), 1);
        // The title image of the type sits in "GrpName".
        eng::Node* name = eng::ui::findWidget(panel.get(), "GrpName");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getChildrenCount(), BasePanel::titleImage(type) ? 1u : 0u);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BasePanelTest, CloseModesFadeFromBlackCloseAtOnceOrStay) {
    TypedPanel* fading = open(6, BasePanel::CLOSE_WITH_FADE);
    fading->backToMain();
    EXPECT_EQ(fading->getParent(), nullptr);
    EXPECT_EQ(colourLayers(), 1u);  // the black layer, fading out
    // The cast drops a part frame, and the two extra frames make up for it: a fade of 10.4 steps
    // would run 10 + 2 = 12 frames.
    frames(static_cast<int>(BasePanel::CLOSE_FADE / kDt) + 2);
    EXPECT_EQ(colourLayers(), 0u);

    TypedPanel* atOnce = open(6, BasePanel::CLOSE_AT_ONCE);
    atOnce->backToMain();
    EXPECT_EQ(atOnce->getParent(), nullptr);
    EXPECT_EQ(colourLayers(), 0u);

    // Mode 5 stands for a value that matches neither closing mode; backToMain must then leave the
    // panel where it is.
    TypedPanel* stays = open(6, 5);
    stays->backToMain();
    EXPECT_EQ(stays->getParent(), scene);
}

TEST_F(BasePanelTest, UpdateMoneyRefreshesEveryOpenPanelAndStopsWithThePanel) {
    TypedPanel* a = open(1);
    TypedPanel* b = open(12);
    account().setMoney(987);
    account().setCash(65);
    event::post(event::UPDATE_MONEY);
    for (TypedPanel* p : {a, b}) {
        EXPECT_EQ(textOf(p, "TxtMoney"), "987");
        EXPECT_EQ(textOf(p, "TxtDiamond"), "65");
    }
    a->removeFromParent();
    // Draining gives up references still waiting in the pool, so the panel is really gone before
    // the next post. A listener that outlived it would then run on a dead object.
    eng::AutoreleasePool::instance().drain();
    event::post(event::UPDATE_MONEY);  // the released panel's listener is gone with it
    EXPECT_EQ(textOf(b, "TxtMoney"), "987");
}

TEST_F(BasePanelTest, TheDiamondDialogCallsBackOnEveryPhaseAndGoesOnRelease) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        sounds->clearCalls();
        eng::RefPtr<PayCheckPanel> dialog(PayCheckPanel::create());
        ASSERT_TRUE(dialog);
        scene->addChild(dialog.get());
        std::vector<int> phases;
        auto record = [&](eng::Ref*, int phase) { phases.push_back(phase); };
        if (confirm) dialog->setConfirmHandler(record);
        else dialog->setCancelHandler(record);
        // The phases before the end reach the callback but must leave the dialog in the scene.
        for (int phase : {0, 1}) {
            confirm ? dialog->confirmHandler(nullptr, phase) : dialog->cancelHandler(nullptr, phase);
            EXPECT_EQ(dialog->getParent(), scene);
        }
        confirm ? dialog->confirmHandler(nullptr, END) : dialog->cancelHandler(nullptr, END);
        EXPECT_EQ(phases, (std::vector<int>{0, 1, END}));
        EXPECT_EQ(dialog->getParent(), nullptr);
        // One click sound per phase, 0, 1 and END, unlike the panel's back button.
        EXPECT_EQ(played("BtnClick"), 3);
    }
}

// The dialog fills its texts and keeps the price; a second one does not open over a shown one.
TEST_F(BasePanelTest, TheDiamondDialogShowsItsPriceAndOpensOnceAtATime) {
    // The slot is shared by the open calls below: it holds the dialog opened last, and open
    // refuses while that one is still shown.
    eng::RefPtr<PayCheckPanel> slot;
    int confirms = 0;
    PayCheckPanel* dialog = PayCheckPanel::open(slot, [&](eng::Ref*, int) { ++confirms; }, nullptr);
    ASSERT_TRUE(dialog);
    dialog->show("Title", 35, "Line", {10, 0, 0, 0});
    EXPECT_EQ(textOf(dialog, "Txt_Des"), "Title");
    EXPECT_EQ(textOf(dialog, "TxtDiamon"), "35");
    EXPECT_EQ(textOf(dialog, "TxtDes1"), "Line");
    EXPECT_EQ(dialog->shownPrice(), 35);
    scene->addChild(dialog);
    // The refused call must also leave the slot as it was, not clear it.
    EXPECT_EQ(PayCheckPanel::open(slot, nullptr, nullptr), nullptr);  // still shown
    EXPECT_EQ(slot.get(), dialog);
    dialog->confirmHandler(nullptr, END);
    EXPECT_EQ(confirms, 1);
    PayCheckPanel* next = PayCheckPanel::open(slot, nullptr, nullptr);  // the first went on release
    EXPECT_TRUE(next);
    EXPECT_NE(next, dialog);
}

// A shop row is charged only at the price the dialog showed and only to an account that has it.
TEST_F(BasePanelTest, AShopRowIsChargedOnlyAtThePriceShown) {
    constexpr int ROW = 60007;  // the arena attempts: 20 diamonds
    const ShopData* row = ResourceManager::instance().getShopData(ROW);
    ASSERT_TRUE(row);
    // The cases are built from the row's own price. At 20 diamonds, "paid" starts with 25 and ends
    // with 5, "short" has 19, and "another price shown" has 25 but was shown 19, so it is refused
    // despite enough cash.
    const int price = row->diamondCost;
    struct Case { const char* name; int shop; int shown; int cash; bool bought; };
    const Case cases[] = {
        {"paid", ROW, price, price + 5, true},
        {"short", ROW, price, price - 1, false},
        {"another price shown", ROW, price - 1, price + 5, false},
        {"no such row", 999999, price, price + 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account().setCash(c.cash);
        EXPECT_EQ(PayCheckPanel::shopRowPayable(c.shop, c.shown), c.bought);
        EXPECT_EQ(account().getCash(), c.cash);  // the check alone charges nothing
        // Runs after the check on the same balance, so both must agree; a refused purchase leaves
        // the cash untouched.
        EXPECT_EQ(PayCheckPanel::buyShopRow(c.shop, c.shown), c.bought);
        EXPECT_EQ(account().getCash(), c.bought ? c.cash - price : c.cash);
    }
}

TEST_F(BasePanelTest, ADialogWhoseCallbackRemovesItSurvivesTheCall) {
    PayCheckPanel* dialog = PayCheckPanel::create();
    scene->addChild(dialog);
    dialog->setPrice(120);
    dialog->setDes("Buy it?");
    dialog->scaleBack(1.5f);
    EXPECT_EQ(textOf(dialog, "TxtDiamon"), "120");
    EXPECT_EQ(textOf(dialog, "TxtDes1"), "Buy it?");
    EXPECT_FLOAT_EQ(eng::ui::findWidget(dialog, "Back")->getScaleX(), 1.5f);
    int calls = 0;
    // The callback pulls away both things the running call depends on: the dialog's place in the
    // scene and the stored function itself. confirmHandler therefore has to keep the dialog and
    // the callback alive until it returns.
    dialog->setConfirmHandler([&](eng::Ref*, int) {
        ++calls;
        dialog->removeFromParent();           // the only reference but the running call's
        dialog->setConfirmHandler(nullptr);   // and the callback replaced during its own call
        eng::AutoreleasePool::instance().drain();
    });
    dialog->confirmHandler(nullptr, END);
    EXPECT_EQ(calls, 1);
}

TEST_F(BasePanelTest, ATouchShieldStopsEveryTapWithoutClaimingIt) {
    int ends = 0;
    addTapCounter(scene, 0, ends);
    frames(1);
    tap(400, 240);
    EXPECT_EQ(ends, 1);
    // This call puts the shield up and the later one with true takes it down. The counter goes
    // from 1, stays there through two taps, and reaches 2 once the shield is off.
    GameContext::enterShield(50, false, 0);
    ASSERT_NE(GameContext::shieldLayer_, nullptr);
    frames(1);
    tap(400, 240);
    tap(10, 10);
    EXPECT_EQ(ends, 1);
    GameContext::enterShield(0, true, 0);
    frames(1);
    tap(400, 240);
    EXPECT_EQ(ends, 2);
}

TEST_F(BasePanelTest, ThePanelTakesEveryTapOverItUntilItsShieldIsOff) {
    int ends = 0;
    addTapCounter(scene, 0, ends);
    eng::RefPtr<TypedPanel> panel(open(BasePanel::TYPE_PET));
    ASSERT_TRUE(panel);
    frames(1);
    // Where the hub's entrances and settings button lie, the screen's corners and centre.
    const eng::Vec2 taps[] = {{390, 295}, {560, 295}, {200, 32}, {466, 32}, {5, 5}, {795, 475}, {400, 240}};
    for (const eng::Vec2& at : taps) tap(at.x, at.y);
    EXPECT_EQ(ends, 0);
    // The panel is still in the scene here, so the tap that now gets through shows that the shield
    // listener was what held the others back.
    panel->dropShield();
    tap(400, 240);
    EXPECT_EQ(ends, 1);
    panel->removeFromParent();
    tap(400, 240);
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace zel::test
