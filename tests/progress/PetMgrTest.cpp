// The pet collection: unlock routing and prices, training, battle positions and stats.
#include <gtest/gtest.h>

#include <algorithm>

#include "items/RecordsFixture.h"
#include "resource/ItemData.h"

namespace zel::test {
namespace {

// Puts pets into chosen states by writing the save document and letting the manager read it back.
// In these tests state 0 is locked, 1 owned and 2 in battle.
class PetMgrTest : public RecordsFixture {
protected:
    static PetMgr& pets() { return PetMgr::instance(); }
    // Nine pets, all locked at level 1, except those given as {index, state, level, actId}.
    struct Pet {
        int index, state, level, actId;
    };
    // Writes slots 0 to 8 in order, a slot's place being the pet's index. An index given twice
    // takes the later entry, and one outside 0 to 8 is dropped. init() comes last because it
    // builds the slots from the document.
    void setPets(std::initializer_list<Pet> given) {
        std::string text = R"({"slots":[)";
        for (int i = 0; i < 9; ++i) {
            Pet p{i, 0, 1, 0};
            for (const Pet& g : given)
                if (g.index == i) p = g;
            if (i) text += ',';
            text += R"({"state":)" + std::to_string(p.state) + R"(,"actId":)" + std::to_string(p.actId) +
                    R"(,"trainData":{"level":)" + std::to_string(p.level) + "}}";
        }
        replaceDoc("G_Pet", text + "]}");
        pets().init();
    }
};

TEST_F(PetMgrTest, UnlockRouting) {
    // Diamond unlocks buy a shop row (70001 costs 100, 70003 200, 70004 250, 70006 350); a
    // purchase short of diamonds prompts language text 4 and buys nothing.
    struct Case {
        const char* name;
        int pet, progress, money, cash;
        // The code alone does not tell whether a pet was gained: pet 5 below its level returns 3
        // with 350 diamonds spent and the pet owned, while index 9 returns 0 and changes nothing.
        // Balances and state are therefore compared too; a state of -1 skips that check for an
        // index without a slot.
        int code, moneyAfter, cashAfter, state;
        const char* purchase;  // the analytics line of the purchase, "" for none
        // True where diamonds run out. Running short of gold returns 2 without a prompt, so that
        // case stays false.
        bool short_;
    } cases[] = {
        {"pet 1 for gold", 1, 3, 6000, 0, 0, 1000, 0, 1, "", false},
        {"pet 1 for gold, too little", 1, 3, 2500, 0, 2, 2500, 0, 0, "", false},
        {"pet 2 for gold", 2, 6, 12000, 0, 0, 0, 0, 1, "", false},
        {"pet 1 below its level", 1, 0, 0, 100, 0, 0, 0, 1, "onPurchase 70001 1 100", false},
        {"pet 1 below its level, diamonds short", 1, 0, 0, 10, 3, 0, 10, 0, "", true},
        {"pet 3 at its level", 3, 10, 0, 200, 0, 0, 0, 1, "onPurchase 70003 1 200", false},
        {"pet 3 below, price 300", 3, 0, 0, 150, 3, 0, 150, 0, "", true},
        {"pet 4, arena rank 2000", 4, 15, 0, 400, 0, 0, 200, 1, "onPurchase 70003 1 200", false},
        {"pet 5 below its level: row 70006", 5, 0, 0, 350, 3, 0, 0, 1, "onPurchase 70006 1 350", false},
        {"pet 5 below its level, diamonds short", 5, 0, 0, 0, 3, 0, 0, 0, "", true},
        {"pet 6 at its level", 6, 25, 0, 600, 0, 0, 250, 1, "onPurchase 70006 1 350", false},
        {"pet 7 is the pack's", 7, 0, 0, 0, 0, 0, 0, 0, "", false},
        {"pet 0", 0, 0, 0, 0, 0, 0, 0, 1, "", false},
        {"no such pet", 9, 0, 0, 0, 0, 0, 0, -1, "", false},
        {"negative index", -1, 0, 0, 0, 0, 0, 0, -1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The managers are shared by all cases, so slots, balances, analytics lines and prompts
        // are set afresh; a pet bought in one case would otherwise be owned in the next.
        setPets({{0, 1, 1, 0}});
        account().levelProgress = c.progress;
        account().setMoney(c.money);
        account().setCash(c.cash);
        analyticsCalls->clear();
        ActionCaster::instance().clearPrompt();
        pets().setTrainPet(0);  // the pet selected before must not decide the price
        EXPECT_EQ(pets().unlockPet(c.pet), c.code);
        EXPECT_EQ(account().getMoney(), c.moneyAfter);
        EXPECT_EQ(account().getCash(), c.cashAfter);
        if (c.state >= 0) {
            EXPECT_EQ(pets().getPetState(c.pet), c.state);
        }
        EXPECT_EQ(*analyticsCalls, *c.purchase ? std::vector<std::string>{c.purchase} : std::vector<std::string>{});
        EXPECT_EQ(prompts(), c.short_ ? std::vector<std::string>{lang(4)} : std::vector<std::string>{});
    }
}

// In the tutorial battle the current record is a demonstration copy: a pet bought or trained
// then recomputes the account's own hero.
TEST_F(PetMgrTest, ChangesInTheTutorialRecomputeTheRealHero) {
    setPets({{0, 1, 1, 0}, {2, 0, 1, 0}});
    CharInfo* real = &hero();
    const int before = real->power();
    eng::RefPtr<CharInfo> fake(real->genFakeCharInfo());
    // The smart pointer holds its own reference by now, so this gives back the one the copy came
    // with.
    fake->release();
    GameContext::charInfo = fake.get();
    // unlockSuccess() and upgradeSuccess() take no index and act on the pet selected here.
    pets().setTrainPet(2);
    pets().unlockSuccess();
    const int unlocked = real->power();
    EXPECT_GT(unlocked, before);
    pets().upgradeSuccess();
    const int trained = real->power();
    EXPECT_GT(trained, unlocked);
    // A further recompute changes nothing, which shows that the power read before it was not
    // stale.
    real->updateProp();
    EXPECT_EQ(real->power(), trained) << "already recomputed";
    EXPECT_EQ(fake->power(), 0);
    // The copy dies with this test, so the global pointer must go back to the account's hero
    // first.
    GameContext::charInfo = real;
}

TEST_F(PetMgrTest, AnOwnedPetIsNotSoldAgain) {
    setPets({{0, 1, 1, 0}, {2, 1, 1, 0}});
    // Level 6 and 20000 gold would cover the 12000 price, so the refusal with code 1 comes from
    // ownership.
    account().levelProgress = 6;
    account().setMoney(20000);
    EXPECT_EQ(pets().unlockPet(2), 1);
    EXPECT_EQ(account().getMoney(), 20000);
    EXPECT_TRUE(analyticsCalls->empty());
}

TEST_F(PetMgrTest, AGoldUnlockIsSavedAtOnce) {
    setPets({{0, 1, 1, 0}});
    account().levelProgress = 6;
    account().setMoney(12000);
    const size_t writes = dc().store().writeCount();
    ASSERT_EQ(pets().unlockPet(2), 0);
    // A higher write count and a cleared dirty flag together show that the change reached the
    // store and is not waiting for a later flush.
    EXPECT_GT(dc().store().writeCount(), writes);
    EXPECT_FALSE(dc().isDirty("G_Pet"));
    const std::string saved = dc().getDB("G_Pet");
    // A result of 0 means the saved text starts with this prefix: pet 0 owned, pet 1 still locked,
    // pet 2 now owned.
    EXPECT_EQ(saved.rfind(R"({"slots":[{"state":1,"actId":0,"trainData":{"level":1}},)"
                          R"({"state":0,"actId":0,"trainData":{"level":1}},{"state":1,)",
                          0),
              0u)
        << saved;
    EXPECT_EQ(achNum(10), 1u) << "the colour of the pet gained";
}

TEST_F(PetMgrTest, Training) {
    // Pet 3 at level 5: the step to 6 needs entry 5 of its lists: 65 Starshards and
    // 3100 gold.
    setPets({{0, 1, 1, 0}, {3, 1, 5, 0}});
    // Selecting a pet works out its next step, so trainData.level below is the target 6, not the
    // present 5.
    pets().setTrainPet(3);
    ASSERT_NE(pets().material, nullptr);
    EXPECT_EQ(pets().material->itemId(), 21002);
    EXPECT_EQ(pets().material->needNum, 65);
    EXPECT_EQ(pets().material->num, 40);
    EXPECT_EQ(pets().trainGold, 3100);
    EXPECT_EQ(pets().trainData.level, 6);
    // Material is checked before gold: 40 of 65 gives 4, and once 25 more arrive the missing gold
    // gives 2. With 5000 gold the step succeeds and leaves 5000 - 3100 = 1900.
    EXPECT_EQ(pets().canTrainPet(false), 4);
    bag().addItem(21002, 25);
    EXPECT_EQ(pets().trainPet(false), 2);
    account().setMoney(5000);
    const int power = hero().power();
    EXPECT_EQ(pets().trainPet(false), 0);
    EXPECT_EQ(pets().getPetLevel(3), 6);
    EXPECT_EQ(bag().getItemNum(21002), 0);
    EXPECT_EQ(account().getMoney(), 1900);
    EXPECT_EQ(questNum(5), 1);
    // Base 38 at the factor 225 of level 6: 8550 / 100 is 85 in whole numbers.
    EXPECT_EQ(pets().slots[3].trainData.atk, 38 * 225 / 100);
    EXPECT_GT(hero().power(), power);
    EXPECT_NE(dc().getDB("G_Pet").find(R"({"state":1,"actId":0,"trainData":{"level":6}})"), std::string::npos);

    // Diamonds go through the purchase of row 60008 + pet (80 here), which reports a shortage
    // itself and delivers the top level.
    pets().setTrainPet(3);
    ActionCaster::instance().clearPrompt();
    EXPECT_EQ(pets().trainPet(true), 3);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(4)});
    EXPECT_EQ(pets().getPetLevel(3), 6);
    account().setCash(80);
    EXPECT_EQ(pets().trainPet(true), 0);
    EXPECT_EQ(account().getCash(), 0);
    EXPECT_EQ(pets().getPetLevel(3), 20);
    EXPECT_EQ(achNum(11), 1u);
    // Selected again so that the manager works from the new level 20; both ways of paying then
    // return 1.
    pets().setTrainPet(3);
    EXPECT_TRUE(pets().isPetTrainMax());
    EXPECT_EQ(pets().canTrainPet(false), 1);
    EXPECT_EQ(pets().trainPet(true), 1);
}

TEST_F(PetMgrTest, BattlePositionsAndStats) {
    setPets({{0, 1, 1, 0}, {1, 2, 1, 0}, {4, 2, 3, 2}});
    std::array<int, 3> used{};
    pets().getUsedPet(used);
    // Pets in battle are packed to the front in index order and -1 fills the rest: pet 4 has actId
    // 2 yet comes second.
    EXPECT_EQ(used, (std::array<int, 3>{1, 4, -1}));
    pets().getActvieSkillId(used);
    EXPECT_EQ(used, (std::array<int, 3>{80101, 80403, -1}));
    int level = 0;
    EXPECT_EQ(pets().getActivePet(&level), 1);
    EXPECT_EQ(level, 1);

    pets().activePet(true, 6, 2);  // a later pet claims position 2
    pets().getUsedPet(used);
    EXPECT_EQ(used, (std::array<int, 3>{1, 6, -1}));

    PropData sum;
    pets().calcProp(sum);
    // Pets 0, 1, 4 and 6 at levels 1, 1, 3, 1 (factors 100, 100, 150, 100).
    EXPECT_EQ(sum.atk, 20 + 26 + 44 * 150 / 100 + 56);
    EXPECT_EQ(sum.maxHp, 150 + 190 + 310 * 150 / 100 + 390);

    // Indices outside the slots are ignored.
    pets().activePet(false, 42, 0);
    pets().setPetState(-1, 1);
    EXPECT_EQ(pets().getPetName(42), "");
    EXPECT_EQ(pets().getPetLevel(99), 0);
    EXPECT_FALSE(pets().isPetUnlocked(-3));
    EXPECT_EQ(pets().getPetName(4), ResourceManager::instance().getPetPropData(4)->name.str());
}

TEST_F(PetMgrTest, AMissingTrainFactorCountsAsZero) {
    replaceDoc("G_Pet", R"({"slots":[{"state":1},{"state":1,"trainData":{"level":25}}]})");
    errors.clear();
    pets().init();
    // The slot count comes from the document, two here instead of nine. Pet 0 has no trainData and
    // reads as level 0, pet 1 stands at 25, above the top level 20; neither has a factor, so their
    // stats are zero and two errors are logged.
    ASSERT_EQ(pets().slots.size(), 2u);
    EXPECT_EQ(pets().getPetLevel(0), 0);
    EXPECT_EQ(pets().slots[0].trainData.atk, 0);
    EXPECT_EQ(pets().slots[1].trainData.hp, 0);
    EXPECT_EQ(errors.size(), 2u);
    pets().setTrainPet(1);  // beyond the lists: no entry to read
    EXPECT_EQ(pets().canTrainPet(false), 1);
}

}  // namespace
}  // namespace zel::test
