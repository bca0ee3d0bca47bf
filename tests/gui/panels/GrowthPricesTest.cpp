// Every purchase of the refine, strengthen, skill and pet panels charges exactly the price its
// panel shows, in the currency it shows.
#include <gtest/gtest.h>

#include <functional>

#include "data/DataCenter.h"
#include "gui/PanelFactory.h"
#include "gui/panels/EquipItemRefinePanel.h"
#include "gui/panels/EquipStrengthenPanel.h"
#include "gui/panels/GrowthPanelFixture.h"
#include "gui/panels/HeroSkillPanel.h"
#include "gui/panels/PetPanel.h"
#include "gui/panels/SlotListView.h"

namespace zel::test {
namespace {

// Opens each growth panel as a player would, reads the price text from it or from its confirm
// dialog, completes the purchase and compares the text with what left the account. One table
// drives it: a case's show function prepares the hero and the panel, returns the text and leaves
// the paying step in buy, and the loop reads the balances between the two. SetUp runs once for the
// whole table, so the cases share one account, bag and hero, and what one case sets or spends is
// still there for the next.
enum Currency { GOLD, DIAMONDS };

class GrowthPricesTest : public GrowthPanelFixture {
public:
    // The balances are never topped up between cases, so they have to cover the sum of all the
    // gold prices and all the diamond prices in the table.
    void SetUp() override {
        GrowthPanelFixture::SetUp();
        setBag(40, {});
        account().setMoney(200000);
        account().setCash(5000);
        hero().setLevel(50);
    }
    // The cast is unchecked, so T has to be the class that createHubPanel builds for this id. The
    // scene holds the panel afterwards, and the returned pointer is good until the test loop
    // removes the panel.
    template <class T>
    T* open(HubPanel id) {
        auto* p = static_cast<T*>(createHubPanel(id));
        EXPECT_NE(p, nullptr);
        if (p) scene->addChild(p);
        frames(40);
        return p;
    }
    // The goal slot is handed to the manager before the panel is created, and auto-select runs
    // last, with the goal and the two 10020 pieces already in the bag.
    EquipItemRefinePanel* refinePanel() {
        Slot* goal = addPiece(10010, 10);
        for (int i = 0; i < 2; ++i) addPiece(10020, 10);
        EquipItemRefineMgr::instance().setGoalSlot(goal);
        auto* p = open<EquipItemRefinePanel>(HubPanel::Refine);
        p->onTouchAutoSelect(nullptr, END);
        return p;
    }
    EquipStrengthenPanel* strengthenPanel(int id) {
        EquipItemBlessMgr::instance().setGoalSlot(addPiece(id, 10, 2));
        return open<EquipStrengthenPanel>(HubPanel::Strengthen);
    }
    // Chain and tab must name the same skill: 100 goes with 600, 200 with 610 and 400 with 630.
    // The hero gets the level before the panel opens; chain 400 at level 3 is skill row 10403.
    HeroSkillPanel* skillPanel(int chain, int level, int tab) {
        hero().learnSkill(10000 + chain);
        hero().upgradeSkillCurMax(10000 + chain, level);
        auto* p = open<HeroSkillPanel>(HubPanel::Skills);
        p->skillTabSwitch(tab);
        return p;
    }
    // Builds a save of nine pets in which pet 0 has state 1 and the given training level and the
    // other eight have state 0. The document is replaced before init, which is what makes the
    // manager take it up.
    PetPanel* petPanel(int level, int pet) {
        std::string doc = "{\"slots\":[{\"state\":1,\"actId\":-1,\"trainData\":{\"level\":" + std::to_string(level) + "}}";
        for (int i = 1; i < 9; ++i) doc += ",{\"state\":0,\"actId\":-1,\"trainData\":{\"level\":1}}";
        replaceDoc(DataCenter::G_PET, doc + "]}");
        PetMgr::instance().init();
        // Drops whatever earlier cases left in the bag, such as the 1000 pieces of 21002, so a
        // case that counts on missing material really has none.
        setBag(40, {});
        auto* p = open<PetPanel>(HubPanel::Pets);
        tap(p->petCell(pet).center.x, p->petCell(pet).center.y);  // selects it
        // Proves that the tap hit the wanted cell; otherwise the price read next could belong to
        // another pet.
        EXPECT_EQ(p->getCurPetIndex(), pet);
        return p;
    }
};

// Opening and paying are kept apart so that the balances can be read after show has run. A case
// has to assign buy, and it names the one currency that may change.
struct PriceCase {
    const char* what;
    Currency currency;
    // Opens the panel, returns the price it shows; buy completes the purchase.
    std::function<std::string(GrowthPricesTest&, std::function<void()>& buy)> show;
};

TEST_F(GrowthPricesTest, ThePriceShownIsThePriceCharged) {
    const PriceCase cases[] = {
        {"refine for gold", GOLD, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.refinePanel();
             buy = [p] { p->onTouchRefine(nullptr, END); };
             return textOf(p, "TxtGoldNeed");
         }},
        {"refine to the top", DIAMONDS, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.refinePanel();
             // This button only brings up the dialog. The price is read there, and nothing is paid
             // until the dialog is confirmed.
             p->onTouchRefine1(nullptr, END);
             buy = [p] { p->dialog()->confirmHandler(nullptr, END); };
             return textOf(p->dialog(), "TxtDiamon");
         }},
        {"strengthen one level", GOLD, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.strengthenPanel(10012);
             buy = [p] { p->onTouchBlessOne(nullptr, END); };
             return textOf(p, "TxtGold");
         }},
        {"strengthen to 10", DIAMONDS, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.strengthenPanel(10014);
             p->onTOuchBlessAll(nullptr, END);
             buy = [p] { p->dialog()->confirmHandler(nullptr, END); };
             return textOf(p->dialog(), "TxtDiamon");
         }},
        {"strengthen a tier-6 item to 10", DIAMONDS, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.strengthenPanel(10064);
             p->onTOuchBlessAll(nullptr, END);
             buy = [p] { p->dialog()->confirmHandler(nullptr, END); };
             return textOf(p->dialog(), "TxtDiamon");
         }},
        {"a skill level for gold", GOLD, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.skillPanel(100, 7, 600);
             // A level priced in gold is bought by the button itself, with no dialog in between,
             // so the press belongs in buy.
             buy = [p] { p->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ONE); };
             return textOf(p, "TxtGoldNeed");
         }},
        {"a skill level for diamonds", DIAMONDS, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.skillPanel(400, 3, 630);
             // The same button as in the gold case, but chain 400 asks diamonds, so here it only
             // opens the dialog and is part of the preparation.
             p->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ONE);
             buy = [p] { p->dialog()->confirmHandler(nullptr, END); };
             return textOf(p->dialog(), "TxtDiamon");
         }},
        {"a skill chain to the top", DIAMONDS, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.skillPanel(200, 3, 610);
             p->levelUpTabSwitch(HeroSkillPanel::TAG_LEVEL_ALL);
             buy = [p] { p->dialog()->confirmHandler(nullptr, END); };
             return textOf(p->dialog(), "TxtDiamon");
         }},
        {"a pet for gold", GOLD, [](GrowthPricesTest& t, std::function<void()>& buy) {
             // Set before the panel opens and not put back, so the pet cases further down run with
             // it as well.
             account().levelProgress = 6;
             auto* p = t.petPanel(1, 2);
             buy = [p] { p->unlockHandler(nullptr, END); };
             // Whatever the widget's name suggests, the number in it is checked against gold in
             // this case.
             return textOf(p, "txtDia");
         }},
        {"a pet for diamonds", DIAMONDS, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.petPanel(1, 4);
             // For pet 2 this call is the purchase; for pet 4 it opens the dialog whose
             // confirmation pays.
             p->unlockHandler(nullptr, END);
             buy = [p] { p->getUnlockDialog()->confirmHandler(nullptr, END); };
             return textOf(p->getUnlockDialog(), "TxtDiamon");
         }},
        {"a pet training step", GOLD, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.petPanel(5, 0);
             // The material goes in after petPanel, which empties the bag, and the panel then has
             // to be told to refresh its view of pet 0.
             bag().addItem(21002, 1000);
             p->updatePerProp(0);
             buy = [p] { p->upgrade(nullptr, END); };
             return textOf(p, "Txt_Gold");
         }},
        {"pet training to the top", DIAMONDS, [](GrowthPricesTest& t, std::function<void()>& buy) {
             auto* p = t.petPanel(5, 0);
             p->toMaxLv(nullptr, END);
             buy = [p] { p->getToMaxDialog()->confirmHandler(nullptr, END); };
             return textOf(p->getToMaxDialog(), "TxtDiamon");
         }},
        {"the training material offer", DIAMONDS, [](GrowthPricesTest& t, std::function<void()>& buy) {
             account().isStrengthen = true;
             auto* p = t.petPanel(5, 0);
             // With no material in the bag, the upgrade opens an offer instead of training, in the
             // same dialog slot that a pet purchase uses.
             p->upgrade(nullptr, END);
             buy = [p] { p->getUnlockDialog()->confirmHandler(nullptr, END); };
             return textOf(p->getUnlockDialog(), "TxtDiamon");
         }},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::function<void()> buy;
        const std::string shown = c.show(*this, buy);
        ASSERT_TRUE(buy);
        // stoi throws when the text does not start with a number, which ends the whole table and
        // not just this case.
        const int price = std::stoi(shown);
        // A price of 0 would let the comparison below pass with nothing charged.
        EXPECT_GT(price, 0);
        const int gold = account().getMoney(), cash = account().getCash();
        buy();
        // Both balances are checked each time: a gold price of 300 must take 300 gold and 0
        // diamonds, so a charge in the wrong currency or in both fails.
        EXPECT_EQ(gold - account().getMoney(), c.currency == GOLD ? price : 0);
        EXPECT_EQ(cash - account().getCash(), c.currency == DIAMONDS ? price : 0);
        // Removing a panel changes the scene's child list, so the loop walks a copy of it. Panels
        // have to go before the next case, or its taps could land on an old one.
        for (eng::Node* n : std::vector<eng::Node*>(scene->getChildren().begin(), scene->getChildren().end()))
            if (dynamic_cast<BasePanel*>(n)) n->removeFromParent();
        frames(2);
    }
}

}  // namespace
}  // namespace zel::test
