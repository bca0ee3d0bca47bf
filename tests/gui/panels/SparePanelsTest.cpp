// The panels nothing constructs: the refine picker (one goal view after two picks, the diamond
// refine priced and shown by its goal, the bar of a row with an empty entry, touches kept from
// what lies beneath), the community test panel, and the level entry dialog's stars.
#include <gtest/gtest.h>

#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "gui/panels/EquipRefinePanel.h"
#include "gui/panels/KTPanel.h"
#include "gui/panels/ModesFixture.h"
#include "gui/panels/SectionPanel.h"
#include "items/EquipItemRefineMgr.h"
#include "resource/LevelTables.h"

namespace zel::test {
namespace {

class SparePanelsTest : public ModesFixture {
protected:
    // The base fixture comes first. The level descriptions are needed by SectionPanel and the
    // refine manager's tables by the refine panel's prices.
    void SetUp() override {
        ModesFixture::SetUp();
        ResourceManager::instance().loadLevelDescData();
        EquipItemRefineMgr::instance().init();
    }
    EquipRefinePanel* openRefine() {
        EquipRefinePanel* p = EquipRefinePanel::create();
        if (p) scene->addChild(p, 10);
        return p;
    }
    // Gives the first slot holding the item, or null when the bag has none. The slot still belongs
    // to the bag.
    static Slot* bagSlot(int itemId) {
        for (int i = 0; i < bag().getNum(); ++i)
            if (bag().getSlot(i)->itemId() == itemId) return bag().getSlot(i);
        return nullptr;
    }
};

// The manager's goal is set to the cheap item beforehand, so a panel that charged by the manager's
// last goal instead of its own would be found out.
TEST_F(SparePanelsTest, TwoPicksLeaveOneGoalViewAndTheDiamondRefineChargesTheGoalsPrice) {
    setBag(32, {{10010, 1}, {10013, 1}, {10020, 1}});
    eng::RefPtr<EquipRefinePanel> panel(openRefine());
    ASSERT_TRUE(panel);
    Slot* cheap = bagSlot(10010);
    Slot* dear = bagSlot(10013);
    ASSERT_TRUE(cheap && dear);
    // Another screen priced a refine last.
    EquipItemRefineMgr::instance().setGoalSlot(cheap);

    // Each round opens the picker and closes it with a chosen cell. The second pick has to replace
    // the first goal view, not join it.
    for (Slot* pick : {cheap, dear}) {
        panel->showSelectPanel();
        EXPECT_NE(panel->getLayout()->getChildByTag(EquipRefinePanel::PICKER_TAG), nullptr);
        // The cell has no parent, so the RefPtr keeps it alive while the panel takes its slot.
        eng::RefPtr<SlotUI> cell(SlotUI::create(pick, nullptr));
        panel->hideSelectPanel(cell.get());
        EXPECT_EQ(panel->getLayout()->getChildByTag(EquipRefinePanel::PICKER_TAG), nullptr);
    }
    // Counted by hand, because getChildByTag() gives a single node and would not reveal a second
    // view.
    size_t goals = 0;
    for (eng::Node* c : panel->getGoalHolder()->getChildren()) goals += c->getTag() == EquipRefinePanel::GOAL_TAG;
    EXPECT_EQ(goals, 1u);
    EXPECT_EQ(panel->getGoalSlot(), dear);

    const int price = EquipItemRefineMgr::diamondPrice(10013);
    // With equal prices the charge below could not tell the two items apart.
    ASSERT_NE(price, EquipItemRefineMgr::diamondPrice(10010));
    EXPECT_EQ(textOf(panel->getLayout(), "TxtRefineDiamond"), std::to_string(price));
    // Three more than the price: a remainder of exactly 3 shows that the dear item's price was
    // taken, and taken once.
    account().setCash(price + 3);
    panel->onTouchRefine1(nullptr, END);
    EXPECT_EQ(account().getCash(), 3);
}

TEST_F(SparePanelsTest, TheRefineBarOfARowWithAnEmptyEntryIsEmpty) {
    struct Case {
        int exp, next;
        std::vector<int> entries;
        int e, n, percent;
    };
    // In the first case 30 has passed the entry of 20, so the bar shows 30 - 20 = 10 of 100 - 20 =
    // 80, and 12.5 percent is cut to 12. In the second, 10 has not reached 20 and nothing is taken
    // off: 10 of 100. In the last, 20 of 20 leaves 0 of 0, which must read as 0 percent.
    const Case cases[] = {
        {30, 100, {20, 50}, 10, 80, 12},
        {10, 100, {20, 50}, 10, 100, 10},
        {0, 0, {0, 0}, 0, 0, 0},           // an empty entry leaves nothing to divide by
        {20, 20, {20, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto bar = EquipRefinePanel::refineBar(c.exp, c.next, c.entries.data(), static_cast<int>(c.entries.size()));
        EXPECT_EQ(bar.e, c.e) << c.exp;
        EXPECT_EQ(bar.n, c.n) << c.exp;
        EXPECT_EQ(bar.percent, c.percent) << c.exp;
    }
}

TEST_F(SparePanelsTest, TheRefinePickerKeepsTouchesFromWhatLiesBeneath) {
    int below = 0;
    auto* under = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    scene->addChild(under, 1);
    auto* touch = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it; the comma makes true the value returned.
    touch->onTouchBegan = [&below](eng::Touch*, eng::Event*) { return ++below, true; };
    ListenerHandle handle = ListenerHandle::addForNode(touch, under);
    eng::RefPtr<EquipRefinePanel> panel(openRefine());
    frames(1);
    tap(400, 10);
    EXPECT_EQ(below, 0);
    panel->removeFromParent();
    // The same point reaches the listener once the panel is gone, which shows that the 0 above was
    // the panel's doing and not a tap that missed.
    tap(400, 10);
    EXPECT_EQ(below, 1);
}

// A proxy that keeps each call it is asked for.
class RecordingProxy : public KT::KTProxy {
public:
    void showLoginView() override { calls.push_back("showLoginView"); }
    bool isLogin() const override {
        calls.push_back("isLogin");
        return true;
    }
    void reportScore(const std::string& board) override { calls.push_back("reportScore " + board); }
    void getGlobalLeaderboard(const std::string& board) override { calls.push_back("getGlobalLeaderboard " + board); }
    // mutable because isLogin() is const and still has to record its call.
    mutable std::vector<std::string> calls;
};

TEST_F(SparePanelsTest, TheCommunityPanelPassesTheBoardsText) {
    eng::RefPtr<KTPanel> panel(KTPanel::create());
    ASSERT_TRUE(panel && panel->getProxy());
    eng::RefPtr<RecordingProxy> proxy(eng::createWith<RecordingProxy>());
    // Replaces the proxy the panel was created with, before any handler runs.
    panel->setProxy(proxy.get());
    sounds->clearCalls();
    for (auto handler : {&KTPanel::uploadScoreHandler, &KTPanel::getRankHandler, &KTPanel::handLoginHandler,
                         &KTPanel::isLoginHandler, &KTPanel::getInfoHandler, &KTPanel::autoLoginHandler})
        (panel.get()->*handler)(nullptr, END);
    EXPECT_EQ(played("BtnClick"), 5);  // the automatic login makes no sound
    // Six handlers leave four recorded calls, in the order pressed. getInfoHandler clicks but
    // makes none of these calls, and autoLoginHandler neither clicks nor makes one. Both score
    // calls pass the board as text.
    EXPECT_EQ(proxy->calls, (std::vector<std::string>{"reportScore 10001", "getGlobalLeaderboard 10001",
                                                      "showLoginView", "isLogin"}));
    proxy->calls.clear();
    // Any value other than END will do: the handlers act when the touch ends.
    panel->uploadScoreHandler(nullptr, END - 1);  // not a touch end: nothing
    EXPECT_TRUE(proxy->calls.empty());
}

TEST_F(SparePanelsTest, TheLevelEntryShowsStarsByGradeAndNoneWithoutARecord) {
    // The second argument is the grade, and 0 is the best: the stars are 3 minus the grade. Level
    // 201 gets no record, so its whole group must be hidden.
    hero().updateLevelRecord(101, 0, 5, 60);
    hero().updateLevelRecord(102, 1, 5, 60);
    hero().updateLevelRecord(103, 2, 5, 60);
    const std::pair<int, int> cases[] = {{101, 3}, {102, 2}, {103, 1}, {201, -1}};
    for (const auto& [level, stars] : cases) {
        SCOPED_TRACE(level);
        eng::RefPtr<SectionPanel> panel(SectionPanel::create(level));
        ASSERT_TRUE(panel);
        eng::ui::Widget* group = find(panel->getLayout(), "GrpStar");
        EXPECT_EQ(group->isVisible(), stars > 0);
        if (stars > 0)
            for (int i = 1; i <= 3; ++i)
                EXPECT_EQ(find(group, ("ImgStar" + std::to_string(i)).c_str())->isVisible(), i <= stars) << i;
        const LevelDescData* desc = ResourceManager::instance().getLevelDescData(level);
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(textOf(panel->getLayout(), "TxtEnergy"), std::to_string(desc->energy));
        // At most a frame and an icon per drop id the item table knows.
        ASSERT_NE(panel->getDrops(), nullptr);
        EXPECT_FLOAT_EQ(panel->getDrops()->getScale(), 0.6f);
        EXPECT_LE(panel->getDrops()->getChildrenCount(), 2 * desc->items.size());
    }
    // The panel is put on the scene so that startBattle() has a parent to remove it from; the
    // RefPtr keeps it readable afterwards.
    eng::RefPtr<SectionPanel> panel(SectionPanel::create(201));
    scene->addChild(panel.get());
    sounds->clearCalls();
    panel->startBattle(nullptr, END);
    EXPECT_EQ(played("BtnEnterBattle"), 1);
    EXPECT_EQ(panel->getParent(), nullptr);
}

}  // namespace
}  // namespace zel::test
