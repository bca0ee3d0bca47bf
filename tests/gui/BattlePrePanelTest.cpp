// The pre-battle panel: the bag check before a start, a special stage's fee checked before
// anything is taken, the level gate asked first, battle props bought and switched on (charged
// and granted once, also with two panels alive, and on a late platform answer), the drops, and the tap outside that closes it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/PlatformInterface.h"
#include "engine/ui/Text.h"
#include "gui/BattlePrePanel.h"
#include "gui/LoadingLayer.h"
#include "gui/MissonPanel.h"
#include "gui/PanelsFixture.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/ShopData.h"
#include "resource/TuningGlobals.h"

namespace zel::test {
namespace {

// BattlePrepared.ExportJson: "Btn_Go" (600, 60), 13 higher with a fee; "Btn_Buy"/"Btn_Use" n at
// (715, 320 - 55 (n - 1)); the bag dialog's "BtnCheck" (320, 150) and "BtnCancel" (480, 150).
// (400, 450) lies outside every widget of the panel and under the money bar's texts.
constexpr float GO_X = 600, GO_Y = 60, BUY_X = 715, OUTSIDE_X = 460, OUTSIDE_Y = 440;
float propY(int n) { return 320.f - 55 * (n - 1); }

class BattlePrePanelTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        roomyBag(8);
    }
    void roomyBag(int free) {
        std::vector<ItemCfg> entries;
        for (int i = 0; i < 16 - free - 1; ++i) entries.push_back({10110, 1});
        entries.push_back({20001, 2});
        setBag(16, entries);
        ASSERT_EQ(bag().capacity - bag().getNum(), free);
    }
    BattlePrePanel* open(int level) {
        BattlePrePanel* panel = BattlePrePanel::create(level, BasePanel::TYPE_LEVEL);
        EXPECT_NE(panel, nullptr);
        hub->addChild(panel, MissonPanel::PRE_BATTLE_Z);
        frames(20);  // the opening slide
        posted.clear();
        clearPrompts();
        sounds->clearCalls();
        return panel;
    }
    std::string text(BattlePrePanel* p, const char* name) const {
        auto* t = find<eng::ui::Text>(p->getLayout(), name);
        return t ? t->getString() : "<none>";
    }
    int panels() const { return childrenOf<BattlePrePanel>(hub); }
    // Short of gold, the error prompt also offers the strengthen pack: dismiss that offer.
    static void dismissOffer() {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        ASSERT_NE(scene->getChildByName(BattleScene::GIFT_PANEL_NAME), nullptr);
        scene->removeChildByName(BattleScene::GIFT_PANEL_NAME);
    }
};

TEST_F(BattlePrePanelTest, ThreeFreeCellsAskFirstFourStartAtOnce) {
    struct Case { int free; bool asks; } cases[] = {{3, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        roomyBag(c.free);
        account().energy = 100;
        BattlePrePanel* panel = open(1);
        eng::RefPtr<BattlePrePanel> held(panel);
        tap(GO_X, GO_Y);
        if (c.asks) {
            ASSERT_NE(panel->getBagDialog(), nullptr);
            EXPECT_EQ(postedCount(event::LOADING_EVENT), 0);
            EXPECT_EQ(account().energy, 100);
            tap(480, 150);  // cancel: the panel stays, nothing starts
            EXPECT_EQ(panel->getBagDialog(), nullptr);
            tap(GO_X, GO_Y);
            tap(320, 150);  // start anyway
        }
        EXPECT_EQ(postedCount(event::LOADING_EVENT), 1);
        EXPECT_EQ(account().energy, 100 - option::levelEnergy);
        EXPECT_EQ(held->getParent(), nullptr);  // removed at once
        frames(5);
        EXPECT_NE(GameContext::loadingView_, nullptr);  // the loading view is up
        GameContext::enterLoadingView(GameContext::LOADING_CLOSE, 2, 1);
        frames(5);
    }
}

TEST_F(BattlePrePanelTest, AFeeShortOfGoldTakesNothingAndKeepsThePanelAndTheMap) {
    hub->addChild(MissonPanel::create());
    frames(1);
    const int fee = BattlePrePanel::entryFee(1003);
    EXPECT_EQ(fee, 3 * ResourceManager::instance().getCommonData(6)->digit);
    account().setMoney(fee - 1);
    account().energy = 100;
    BattlePrePanel* panel = open(1003);
    EXPECT_TRUE(shown(panel->getLayout(), "GrpEnterNeed"));
    EXPECT_EQ(text(panel, "TxtNeedNum"), std::to_string(fee));
    tap(GO_X, GO_Y + 13);
    EXPECT_EQ(account().getMoney(), fee - 1);
    EXPECT_EQ(account().energy, 100);
    EXPECT_EQ(postedCount(event::LOADING_EVENT), 0);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(188)});  // error prompt 2
    EXPECT_EQ(panel->getParent(), hub);
    for (eng::Node* c : hub->getChildren())
        if (auto* map = dynamic_cast<MissonPanel*>(c)) EXPECT_FALSE(map->loadingLocked());
    dismissOffer();

    account().setMoney(fee);
    tap(GO_X, GO_Y + 13);
    EXPECT_EQ(account().getMoney(), 0);
    EXPECT_EQ(postedCount(event::LOADING_EVENT), 1);
}

TEST_F(BattlePrePanelTest, ALevelTheGateRefusesTakesNothing) {
    account().levelProgress = 0;
    account().energy = 100;
    BattlePrePanel* panel = open(5);
    tap(GO_X, GO_Y);
    EXPECT_EQ(account().energy, 100);
    EXPECT_EQ(postedCount(event::LOADING_EVENT), 0);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(5)});
    EXPECT_EQ(panel->getParent(), hub);
}

TEST_F(BattlePrePanelTest, TheFeeGroupShowsForSpecialStagesOnly) {
    struct Case { int level; bool fee; } cases[] = {{1001, true}, {1005, true}, {50, false}, {101, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        BattlePrePanel* panel = open(c.level);
        EXPECT_EQ(shown(panel->getLayout(), "GrpEnterNeed"), c.fee);
        const LevelDescData* desc = ResourceManager::instance().getLevelDescData(c.level);
        EXPECT_EQ(text(panel, "Txt_Tiltle2"), desc->name.str());
        panel->removeFromParent();
    }
}

TEST_F(BattlePrePanelTest, PropsBoughtAndSwitchedOnAreSelectedForTheBattle) {
    const int diamondPrice = ResourceManager::instance().getShopData(BattlePrePanel::SHOP_BUFF)->diamondCost;
    account().setMoney(BattlePrePanel::GOLD_PROP_PRICE);
    account().setCash(diamondPrice);
    BattlePrePanel* panel = open(1);
    EXPECT_EQ(panel->getPropPrice(1), diamondPrice);
    for (int n = 1; n <= 4; ++n) {
        const BuffData* buff = ResourceManager::instance().getBuffData(1007 + n);
        ASSERT_NE(buff, nullptr) << n;
        std::ostringstream value;
        value << buff->value[0];
        EXPECT_EQ(text(panel, ("Txt_Decri" + std::to_string(n)).c_str()),
                  lang(n <= 2 ? 197 : 199) + "+" + value.str() + "%");
    }
    tap(BUY_X, propY(1));  // gold: exactly the price
    EXPECT_EQ(account().getMoney(), 0);
    EXPECT_EQ(account().getProp(1), 1);
    EXPECT_EQ(postedCount(event::UPDATE_MONEY), 1);
    tap(BUY_X, propY(3));  // gold, now short: nothing
    EXPECT_EQ(account().getProp(3), 0);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(188)});
    dismissOffer();

    BattlePrePanel* other = BattlePrePanel::create(1, BasePanel::TYPE_LEVEL);  // a second living panel
    hub->addChild(other, 1);
    tap(BUY_X, propY(2));  // diamonds
    EXPECT_EQ(account().getCash(), 0);
    EXPECT_EQ(account().getProp(2), 1);  // granted once, by the panel that bought
    clearPrompts();
    tap(BUY_X, propY(4));
    EXPECT_EQ(account().getProp(4), 0);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(189)});

    tap(BUY_X, propY(1));  // the use button now stands there
    tap(BUY_X, propY(2));
    EXPECT_EQ(account().getProp(1), 0);
    EXPECT_TRUE(account().isPropSet(1));
    EXPECT_TRUE(account().isPropSet(2));
    EXPECT_FALSE(account().isPropSet(3));
    tap(BUY_X, propY(1));  // dimmed: a second use takes nothing
    EXPECT_TRUE(account().isPropSet(1));

    // A prop already switched on shows a dimmed use button and no buy button.
    BattlePrePanel* again = open(2);
    auto* use = eng::ui::findWidget(again->getLayout(), "Btn_Use1");
    EXPECT_FALSE(use->isBright());
    EXPECT_FALSE(shown(again->getLayout(), "Btn_Buy1"));
}

// A host that takes the payment and answers later.
class LaterHost : public PlatformHost {
public:
    void quitGame() override {}
    void logRemote(const std::string&, int) override {}
    void getDeviceId() override {}
    void getMusicEnabled() override {}
    bool pay(int) override { return true; }
};

// A prop row paid through the platform (no diamond price): granted on the answer, whenever it
// comes, with the panel still open or already gone.
TEST_F(BattlePrePanelTest, EachPropsTextSaysWhatItsBuffGives) {
    // Props 1 and 2 are named by text 197, an attack bonus in percent; props 3 and 4 by text 199,
    // HP in percent of the maximum each second. The diamond prop (2, 4) gives more than the gold
    // one of its kind.
    struct Case {
        int prop;
        int lang;
        int buffKind;
        int property;
        float period;
    };
    const Case cases[] = {{1, 197, 1, 2, 0.f}, {2, 197, 1, 2, 0.f}, {3, 199, 2, 23, 1.f}, {4, 199, 2, 23, 1.f}};
    BattlePrePanel* panel = open(1);
    for (const Case& c : cases) {
        const BuffData* buff = ResourceManager::instance().getBuffData(1007 + c.prop);
        ASSERT_NE(buff, nullptr) << c.prop;
        EXPECT_EQ(buff->type, c.buffKind) << c.prop;
        EXPECT_EQ(buff->prop[0], c.property) << c.prop;
        EXPECT_FLOAT_EQ(buff->duration, c.period) << c.prop;
        EXPECT_EQ(buff->prop[1], 0) << c.prop;
        EXPECT_GT(buff->value[0], 0.f) << c.prop;
        std::ostringstream value;
        value << buff->value[0];
        EXPECT_EQ(text(panel, ("Txt_Decri" + std::to_string(c.prop)).c_str()), lang(c.lang) + "+" + value.str() + "%");
    }
    EXPECT_EQ(lang(197), "Attack bonus");
    EXPECT_EQ(lang(199), "HP per second");
    for (int gold : {1, 3})
        EXPECT_GT(ResourceManager::instance().getBuffData(1008 + gold)->value[0],
                  ResourceManager::instance().getBuffData(1007 + gold)->value[0]) << gold;
}

TEST_F(BattlePrePanelTest, APlatformPaidPropIsGrantedOnItsLateAnswer) {
    auto* row = const_cast<ShopData*>(ResourceManager::instance().getShopData(BattlePrePanel::SHOP_BUFF));
    ASSERT_NE(row, nullptr);
    const int price = row->diamondCost;
    row->diamondCost = 0;
    LaterHost host;
    PlatformInterface::setHost(&host);
    BattlePrePanel* panel = open(1);
    tap(BUY_X, propY(2));
    EXPECT_EQ(account().getProp(2), 0) << "nothing before the answer";
    PlatformInterface::payCallBack(0);
    EXPECT_EQ(account().getProp(2), 1);
    EXPECT_FALSE(shown(panel->getLayout(), "Btn_Buy2"));
    EXPECT_TRUE(shown(panel->getLayout(), "Btn_Use2"));

    tap(BUY_X, propY(4));
    eng::RefPtr<BattlePrePanel> held(panel);
    panel->removeFromParent();
    held.reset();
    PlatformInterface::payCallBack(0);
    EXPECT_EQ(account().getProp(4), 1);
    EXPECT_EQ(account().getProp(2), 1);
    row->diamondCost = price;
}

TEST_F(BattlePrePanelTest, MissingRowsWriteTheirLineAndTheScreensGoOn) {
    // No description for 1000 nor for an extra level 104: the error lines; the panel still opens
    // without drops, and the map shows the level locked.
    BattlePrePanel* none = open(1000);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getDropItemIds().empty());
    EXPECT_FALSE(MissonPanel::isLevelOpen(104));
    int lines = 0;
    for (const auto& e : errors)
        lines += e.find("levelDesc.json: row 1000 missing") != std::string::npos ||
                 e.find("levelDesc.json: row 104 missing") != std::string::npos;
    EXPECT_GE(lines, 2);
}

TEST_F(BattlePrePanelTest, DropsAreListedOnceEach) {
    BattlePrePanel* panel = open(1);
    const auto& ids = panel->getDropItemIds();
    ASSERT_FALSE(ids.empty());
    std::set<int> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size());
    const LottoData* row = ResourceManager::instance().getLottoData(4001);
    EXPECT_EQ(ids.size(), static_cast<size_t>(row->count));
}

TEST_F(BattlePrePanelTest, ATapOutsideClosesItOnlyAfterTheOpening) {
    BattlePrePanel* panel = BattlePrePanel::create(1, BasePanel::TYPE_LEVEL);
    eng::RefPtr<BattlePrePanel> held(panel);
    hub->addChild(panel, MissonPanel::PRE_BATTLE_Z);
    frames(3);
    tap(OUTSIDE_X, OUTSIDE_Y);
    frames(30);
    EXPECT_EQ(held->getParent(), hub);
    tap(OUTSIDE_X, OUTSIDE_Y);
    EXPECT_EQ(held->getParent(), hub);  // slides out first
    frames(30);
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(BattlePrePanelTest, ThePassConditionsPopupClosesBeforeThePanel) {
    BattlePrePanel* panel = open(1);
    eng::RefPtr<BattlePrePanel> held(panel);
    panel->tipsHandler(nullptr, END);
    EXPECT_TRUE(panel->tipsShown());
    panel->backToMain();
    EXPECT_FALSE(panel->tipsShown());
    frames(30);
    EXPECT_EQ(held->getParent(), hub);
}

}  // namespace
}  // namespace zel::test
