// The achievement and quest lists and their row: group order and positions, rewards paid once,
// a stage beyond the numerals, go targets, quest rates and the quality raise charged as shown.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "engine/ui/ScrollView.h"
#include "gui/panels/AchQuestUI.h"
#include "gui/panels/AchievementPanel.h"
#include "gui/panels/ModesFixture.h"
#include "gui/panels/QuestPanel.h"
#include "items/Item.h"
#include "engine/ui/Text.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/AchievementData.h"
#include "resource/QuestData.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

// Opens the achievement and quest panels on the test scene, calls the touch handlers of their rows
// directly and checks the row order, the texts shown and what the account gains or pays. The rows
// show records held by the AchievementManager and QuestManager singletons, so a test changes those
// records before it opens a panel. The tests hold the panel in a RefPtr, since a go button can
// take it off the scene while the test still reads it.
class AchQuestPanelTest : public ModesFixture {
protected:
    // A reference to the manager's live record, not a copy: writing to it changes what the next
    // panel shows. The pointer is not checked, so the id must exist.
    static Achievement& ach(int id) { return *AchievementManager::instance().getAchievement(id); }
    static QuestData& quest(int type) { return *QuestManager::getInstance().activeQuest(type); }
    // Null when the panel cannot be created; otherwise the scene is its parent by the time it is
    // returned.
    template <class P>
    P* open() {
        P* p = eng::createWith<P>();
        if (p) scene->addChild(p);
        return p;
    }
    // The ids in container order, which is not always the order on screen: a claimed quest moves
    // to the bottom by position while its place in the vector stays.
    static std::vector<int> ids(const eng::RefVector<AchQuestUI>& rows) {
        std::vector<int> out;
        for (AchQuestUI* r : rows) out.push_back(r->getId());
        return out;
    }
    static AchQuestUI* rowOf(const eng::RefVector<AchQuestUI>& rows, int id) {
        for (AchQuestUI* r : rows)
            if (r->getId() == id) return r;
        return nullptr;
    }
    // The loop does not stop at the first match, so the last panel among the scene's children
    // wins. Null when there is none.
    BasePanel* topPanel() const {
        BasePanel* found = nullptr;
        for (eng::Node* c : scene->getChildren())
            if (auto* p = dynamic_cast<BasePanel*>(c)) found = p;
        return found;
    }
    // Achievement 2 at 100 kills and 5 with equipment of colour 1: both claimable.
    static void twoClaimable() {
        AchievementManager::instance().update(2, 100, false);
        AchievementManager::instance().onAcqEquip(1);
        ASSERT_TRUE(ach(2).isFinished);
        ASSERT_TRUE(ach(5).isFinished);
    }
};

TEST_F(AchQuestPanelTest, AchievementsAreListedClaimableUnfinishedCompleted) {
    twoClaimable();
    AchievementManager::initAchievement(ach(16), 500, 3, true, true);  // every stage taken
    errors.clear();  // the manager's banner frame is not loaded here
    eng::RefPtr<AchievementPanel> panel(open<AchievementPanel>());
    // The claimable 2 and 5 come first, then the unfinished ones by id, then 16, whose stages are
    // all taken.
    const std::vector<int> expected = {2, 5, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(ids(panel->getRows()), expected);
    for (size_t k = 0; k < panel->getRows().size(); ++k) {
        // Sixteen rows at a pitch of 85: the first sits at 15 * 85 = 1275 and the last at 0.
        EXPECT_FLOAT_EQ(panel->getRows()[k]->getPositionY(), 1275.f - 85.f * k) << k;
        EXPECT_EQ(panel->getRows()[k]->getParent(), panel->getListView()->getInnerContainer());
    }
    AchQuestUI* done = rowOf(panel->getRows(), 16);
    EXPECT_TRUE(done->button("GrpAchBtn", "BtnComp")->isVisible());
    EXPECT_FALSE(done->button("GrpAchBtn", "Btn_go")->isVisible());
    EXPECT_TRUE(rowOf(panel->getRows(), 2)->button("GrpAchBtn", "Btn_get")->isVisible());
    // No go target for 12 and 13.
    EXPECT_FALSE(rowOf(panel->getRows(), 12)->button("GrpAchBtn", "Btn_go")->isVisible());
    EXPECT_TRUE(rowOf(panel->getRows(), 11)->button("GrpAchBtn", "Btn_go")->isVisible());
    // The arena achievement untouched shows rank 2000; the name carries the stage's numeral.
    EXPECT_NE(textOf(rowOf(panel->getRows(), 8)->getLayout(), "Txt_Desc").find("(2000/1000)"), std::string::npos);
    EXPECT_EQ(textOf(rowOf(panel->getRows(), 1)->getLayout(), "Txt_Name"), ach(1).name.str() + "I");
    // Every row's text has its target filled in: no placeholder is left for the player to read.
    for (AchQuestUI* row : panel->getRows())
        EXPECT_EQ(textOf(row->getLayout(), "Txt_Desc").find_first_of("|{}"), std::string::npos)
            << textOf(row->getLayout(), "Txt_Desc");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AchQuestPanelTest, AnAchievementRewardIsPaidOnceAndItsRowSlides) {
    twoClaimable();
    eng::RefPtr<AchievementPanel> panel(open<AchievementPanel>());
    AchQuestUI* five = rowOf(panel->getRows(), 5);
    const int cash = account().getCash(), money = account().getMoney();
    clearPrompts();
    five->onTouchAchGet(nullptr, END);
    // Achievement 5 stood second in the list, after 2, and the row is counted from 1.
    EXPECT_EQ(AchievementManager::instance().awardRow, 2);
    EXPECT_EQ(account().getCash(), cash + 5);
    EXPECT_EQ(account().getMoney(), money + 3000);
    EXPECT_TRUE(prompts().empty());  // all three rewards: no toast
    // The list is not ready while the rows slide; it is ready again once the 40 frames at the end
    // of the test have run.
    EXPECT_FALSE(AchievementManager::instance().isListReady);
    // The next stage (colour 2) is not reached: 5 is unfinished now and listed after 2.
    EXPECT_EQ(textOf(five->getLayout(), "Txt_Name"), ach(5).name.str() + "II");
    EXPECT_EQ(ids(panel->getRows()).front(), 2);
    AchQuestUI* second = nullptr;
    // The row is looked up by place and motion, not by id: second place is 1275 - 85 = 1190, and a
    // running action means it is sliding. Both floats are whole numbers, so the exact comparison
    // holds.
    for (eng::Node* c : panel->getListView()->getInnerContainer()->getChildren())
        if (c->getPositionY() == 1275.f - 85.f && c->getNumberOfRunningActions() > 0) second = dynamic_cast<AchQuestUI*>(c);
    EXPECT_NE(second, nullptr);  // the row now at position 2 slides

    // A second take of the same stage pays nothing.
    five->onTouchAchGet(nullptr, END);
    EXPECT_EQ(account().getCash(), cash + 5);
    EXPECT_EQ(account().getMoney(), money + 3000);
    frames(40);
    EXPECT_TRUE(AchievementManager::instance().isListReady);
}

TEST_F(AchQuestPanelTest, AStageBeyondTheNumeralsAndAnIdOutsideTheListShowNothing) {
    eng::RefPtr<AchQuestUI> row(AchQuestUI::create(1, true));
    ASSERT_TRUE(row);
    // Numerals cover stages 1 to 10. The values on either side, 0 and 11, each give an empty text
    // and log one error, hence the count of two.
    EXPECT_EQ(row->romanNumeral(10), "X");
    errors.clear();
    EXPECT_EQ(row->romanNumeral(11), "");
    EXPECT_EQ(row->romanNumeral(0), "");
    EXPECT_EQ(errors.size(), 2u);
    errors.clear();
    // 17 is one past the sixteen achievements. The row is still created, but it logs an error and
    // offers neither button.
    eng::RefPtr<AchQuestUI> stray(AchQuestUI::create(17, true));
    ASSERT_TRUE(stray);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(stray->button("GrpAchBtn", "Btn_go")->isVisible());
    EXPECT_FALSE(stray->button("GrpAchBtn", "Btn_get")->isVisible());
    // No assertion follows: the call only has to return without touching an achievement that does
    // not exist.
    stray->onTouchAchGet(nullptr, END);  // nothing to pay
}

TEST_F(AchQuestPanelTest, GoTargetsOpenTheirPanelsOnceTheStoryAllowsIt) {
    struct Case {
        int id;
        bool isAchievement;
        int progress;
        int opens;  // the panel type opened, 0: a toast instead
    };
    // Several rows sit right at a story limit: achievement 8 gets a toast at progress 9 and the
    // arena at 10, achievement 9 opens endless at 20, and quest 6 is still refused at 19.
    const Case cases[] = {
        {1, true, 0, BasePanel::TYPE_LEVEL},   {8, true, 9, 0},  {8, true, 10, BasePanel::TYPE_ARENA},
        {9, true, 20, BasePanel::TYPE_ENDLESS}, {10, true, 2, 0}, {7, false, 10, BasePanel::TYPE_ARENA},
        {6, false, 19, 0},                      {2, false, 0, BasePanel::TYPE_LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.isAchievement ? " achievement" : " quest"));
        account().levelProgress = c.progress;
        clearPrompts();
        // Both branches are cast to the base because the conditional operator needs one common
        // type.
        BasePanel* list = c.isAchievement ? static_cast<BasePanel*>(open<AchievementPanel>())
                                          : static_cast<BasePanel*>(open<QuestPanel>());
        // A successful go removes the list from the scene. This reference keeps the list, and the
        // rows read from it below, alive for the checks that follow.
        eng::RefPtr<BasePanel> keep(list);
        const auto& rows = c.isAchievement ? static_cast<AchievementPanel*>(list)->getRows()
                                           : static_cast<QuestPanel*>(list)->getRows();
        AchQuestUI* row = rowOf(rows, c.id);
        ASSERT_NE(row, nullptr);
        if (c.isAchievement)
            row->onTouchAchGo(nullptr, END);
        else
            row->onTouchQueGo(nullptr, END);
        // False straight after the press in both outcomes, whether a panel opens or a toast
        // appears.
        EXPECT_FALSE(row->canGoNow());
        frames(20);
        if (c.opens) {
            EXPECT_EQ(list->getParent(), nullptr);
            ASSERT_NE(topPanel(), nullptr);
            EXPECT_EQ(topPanel()->panelType, c.opens);
            EXPECT_TRUE(prompts().empty());
        } else {
            EXPECT_EQ(list->getParent(), scene);
            ASSERT_EQ(prompts().size(), 1u);
            // The toast must have its placeholder filled in before it is shown.
            EXPECT_EQ(prompts()[0].find("|0|"), std::string::npos);
        }
        // Clears the scene so that topPanel() cannot find a panel left by the previous row.
        scene->removeAllChildren();
    }
}

TEST_F(AchQuestPanelTest, QuestRewardsAreMultipliedByTheQualityRateAndPaidOnce) {
    QuestData& q = quest(1);
    q.color = 3;  // rate 6
    // With rate 6 the 50 experience become 300 and the 100 gold become 600. There are no diamonds,
    // so these two rewards fill the first and second reward texts.
    q.gold = 100, q.diamond = 0, q.exps = 50;
    q.curNum = q.obj;
    q.isFinished = true;
    eng::RefPtr<QuestPanel> panel(open<QuestPanel>());
    ASSERT_EQ(ids(panel->getRows()).front(), 1);
    AchQuestUI* row = rowOf(panel->getRows(), 1);
    for (AchQuestUI* r : panel->getRows())  // quest texts are shown as they stand: no placeholder
        EXPECT_EQ(textOf(r->getLayout(), "Txt_Desc").find_first_of("|{}"), std::string::npos)
            << textOf(r->getLayout(), "Txt_Desc");
    EXPECT_EQ(textOf(row->getLayout(), "Txt_Diamond1"), "300");
    EXPECT_EQ(textOf(row->getLayout(), "Txt_Diamond2"), "600");
    EXPECT_TRUE(row->getLayout() && eng::ui::findWidget(row->getLayout(), "Img_Exp1")->isVisible());
    const int money = account().getMoney();
    clearPrompts();
    row->onTouchQueGet(nullptr, END);
    EXPECT_EQ(account().getMoney(), money + 600);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], "Gain 300 experience and 600 gold?");
    EXPECT_EQ(ids(panel->getRows()).front(), 1);          // creation order kept
    // Nine rows at a pitch of 85 start at 680, so 680 - 8 * 85 = 0 is the bottom place.
    EXPECT_EQ(row->getPositionY(), 680.f - 85.f * 8);      // now last: done
    row->onTouchQueGet(nullptr, END);
    EXPECT_EQ(account().getMoney(), money + 600);
}

TEST_F(AchQuestPanelTest, EachQualityHasItsRateAndAColourOutsideTheFourTakesTheNearest) {
    // The last two rows lie outside the range 1 to 4: colour 0 is paid at the rate of 1, and
    // colour 5 at the rate of 4, which is 10.
    struct Case { int color; int rate; } cases[] = {{1, 1}, {2, 3}, {3, 6}, {4, 10}, {0, 1}, {5, 10}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.color);
        QuestData& q = quest(1);
        q.color = c.color;
        q.gold = 100, q.diamond = 0, q.exps = 50;
        q.curNum = q.obj;
        q.isFinished = true;
        // The quest record outlives the panel, and the previous pass has claimed it. Without this
        // reset the reward would count as taken from the second pass on.
        q.haveGetReward = false;
        eng::RefPtr<QuestPanel> panel(open<QuestPanel>());
        AchQuestUI* row = rowOf(panel->getRows(), 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(textOf(row->getLayout(), "Txt_Diamond1"), std::to_string(50 * c.rate));
        EXPECT_EQ(textOf(row->getLayout(), "Txt_Diamond2"), std::to_string(100 * c.rate));
        const int money = account().getMoney();
        row->onTouchQueGet(nullptr, END);
        // Colour 2, for example, has rate 3: the row shows 150 experience and 300 gold, and the
        // account gains 300.
        EXPECT_EQ(account().getMoney(), money + 100 * c.rate);
        panel->removeFromParent();
    }
}

TEST_F(AchQuestPanelTest, TheQualityRaiseShowsAndChargesTheShopRowsPrice) {
    // Read from the shop table, so the test follows a change of price. It must stay between 1 and
    // 100 for the amounts of cash set below to make sense.
    const int price = ResourceManager::instance().getShopData(QuestManager::COLOR_CHANGE_SHOP_ID)->diamondCost;
    quest(2).color = 1;
    eng::RefPtr<QuestPanel> panel(open<QuestPanel>());
    AchQuestUI* row = rowOf(panel->getRows(), 2);
    row->onTouchAddQua(nullptr, END);
    ASSERT_TRUE(row->getPayDialog());
    EXPECT_EQ(textOf(row->getPayDialog()->getRoot(), "TxtDiamon"), std::to_string(price));
    // The dialog hangs beside the list view, not inside its scrolled content, so it does not move
    // with the rows.
    EXPECT_EQ(row->getPayDialog()->getParent(), panel->getListView()->getParent());

    // One diamond short: the quality and the cash must both stay as they were.
    account().setCash(price - 1);
    row->payCheck(nullptr, END);
    EXPECT_EQ(quest(2).color, 1);
    EXPECT_EQ(account().getCash(), price - 1);

    account().setCash(100);
    clearPrompts();
    row->payCheck(nullptr, END);
    EXPECT_EQ(account().getCash(), 100 - price);
    // One payment raises the quality by a single step, from 1 to 2, and the open row takes the new
    // colour for its name without being reopened.
    EXPECT_EQ(quest(2).color, 2);
    EXPECT_EQ(prompts().size(), 9u);  // every quest row shows the toast
    auto* name = dynamic_cast<eng::ui::Text*>(eng::ui::findWidget(row->getLayout(), "Txt_Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getTextColor(), Item::RGB[2]);

}

}  // namespace
}  // namespace zel::test
