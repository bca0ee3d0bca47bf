// The account record: currencies with their reason codes, energy, progress and props.
#include <gtest/gtest.h>

#include <limits>

#include "app/EventUI.h"
#include "app/GameContext.h"
#include "app/ListenerHandle.h"
#include "items/RecordsFixture.h"
#include "resource/ResourceManager.h"

namespace zel::test {
namespace {

// Collects the type of each data event, so that tests can check which changes announce themselves
// and how often.
class GlobalInfoTest : public RecordsFixture {
protected:
    void SetUp() override {
        // The listener is added after the base setup, so events sent while the account is being
        // built are not in dataCodes.
        RecordsFixture::SetUp();
        dataListener = ListenerHandle::add(EventListenerUI::create([this](EventUI* e) {
            if (e->eventType == EventUI::UI_EVENT_DATA) dataCodes.push_back(e->dataType);
        }));
    }
    std::vector<int> dataCodes;
    // Declared after dataCodes and so destroyed before it: the listener's handle goes while the
    // vector it fills still exists.
    ListenerHandle dataListener;
};

// The reason code decides who hears of a change. Diamonds gained for reasons 4 and 9999 are
// reported as rewards, while those from shop row 50012 are not. Spending feeds an achievement with
// the full amount, even when the balance goes negative. The quest stops at its target: 32 diamonds
// spent add only 10.
TEST_F(GlobalInfoTest, CurrencyChangesByAmountAndReason) {
    struct Case {
        const char* name;
        bool cash;
        int amount;
        int reason;
        int savedMoney, savedCash;
        std::vector<int> dataCodes;
        std::vector<std::string> analytics;
        unsigned goldAch, diamondAch;  // progress gained by achievements 12 and 13
        int diamondQuest;              // progress gained by the quest of type 3
    } cases[] = {
        {"gold 0 does nothing", false, 0, 1001, 2500, 0, {}, {}, 0, 0, 0},
        {"gold gained", false, 300, 1007, 2800, 0, {101}, {}, 0, 0, 0},
        {"gold spent feeds achievement 12", false, -500, 1102, 2000, 0, {101}, {}, 500, 0, 0},
        {"gold overspent goes negative", false, -2600, 1106, -100, 0, {101}, {}, 2600, 0, 0},
        {"diamonds 0 do nothing", true, 0, 2, 2500, 0, {}, {}, 0, 0, 0},
        {"diamond reward", true, 50, 4, 2500, 50, {101}, {"onReward 50 4"}, 0, 0, 0},
        {"diamond reward at code 9999", true, 7, 9999, 2500, 7, {101}, {"onReward 7 9999"}, 0, 0, 0},
        {"diamonds delivered by a shop row", true, 60, 50012, 2500, 60, {101}, {}, 0, 0, 0},
        {"diamonds spent, unchecked", true, -32, 102, 2500, -32, {101}, {"onPurchase 102 1 32"}, 0, 32,
         10 /* the quest's target */},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Balances are set before the logs are cleared, so only what the add call causes is
        // compared.
        account().setMoney(2500);
        account().setCash(0);
        dataCodes.clear();
        analyticsCalls->clear();
        // Achievements and the quest carry over from case to case, so the gains are measured as
        // differences.
        const unsigned gold0 = achNum(12), diamond0 = achNum(13);
        const int quest0 = questNum(3);
        const size_t writes = dc().store().writeCount();
        if (c.cash)
            account().addCash(c.amount, c.reason);
        else
            account().addMoney(c.amount, c.reason);
        // Both currencies are checked in each case, in the account and in the document, so a
        // change booked to the wrong one shows.
        EXPECT_EQ(account().getMoney(), c.savedMoney);
        EXPECT_EQ(account().getCash(), c.savedCash);
        EXPECT_EQ(stored("G_Base", "money"), c.savedMoney);
        EXPECT_EQ(stored("G_Base", "cash"), c.savedCash);
        EXPECT_EQ(dataCodes, c.dataCodes);
        EXPECT_EQ(*analyticsCalls, c.analytics);
        EXPECT_EQ(achNum(12) - gold0, c.goldAch);
        EXPECT_EQ(achNum(13) - diamond0, c.diamondAch);
        EXPECT_EQ(questNum(3) - quest0, c.diamondQuest);
        EXPECT_EQ(dc().store().writeCount(), writes) << "spending does not flush";
    }
}

// Gold and diamonds stop at the stored type's limits rather than wrapping, and the story gate
// takes the highest progress without overflowing.
TEST_F(GlobalInfoTest, CurrenciesAndProgressSaturate) {
    // 2147483000 + 1000 passes the limit by 353 and must stay at MAX. Plain int addition would
    // overflow, which is undefined in C++. MAX - 1 and 10 - 3 show that ordinary changes near and
    // far from the limit stay exact.
    constexpr int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    const struct {
        bool cash;
        int start, amount, expected;
    } cases[] = {
        {false, 2147483000, 1000, MAX}, {false, MAX, 1, MAX},   {false, MAX, -1, MAX - 1},
        {false, MIN + 5, -10, MIN},     {true, 2147483000, 1000, MAX}, {true, MAX - 1, MAX, MAX},
        {true, 10, -3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.cash ? " cash " : " gold ") + std::to_string(c.amount));
        if (c.cash) {
            account().setCash(c.start);
            // The add must work on the start value just set, and the stored value must agree with
            // the one in memory.
            account().addCash(c.amount, 5);
            EXPECT_EQ(account().getCash(), c.expected);
            EXPECT_EQ(stored(DataCenter::G_BASE, "cash"), c.expected);
        } else {
            account().setMoney(c.start);
            account().addMoney(c.amount, 5);
            EXPECT_EQ(account().getMoney(), c.expected);
            EXPECT_EQ(stored(DataCenter::G_BASE, "money"), c.expected);
        }
    }
    ResourceManager::instance().loadLevelData();
    ResourceManager::instance().loadLevelDescData();
    account().setLevelProgress(MAX);
    EXPECT_TRUE(GameContext::canEnterLevel(5));
}

TEST_F(GlobalInfoTest, EnergyProgressComboAndProps) {
    // Energy is capped at 150 on the way in, and a capped change still sends its data event, hence
    // two codes below.
    account().setEnergy(200);
    EXPECT_EQ(stored("G_Base", "energy"), 150);
    account().setEnergy(-3);  // no floor: callers check
    EXPECT_EQ(stored("G_Base", "energy"), -3);
    EXPECT_EQ(dataCodes, (std::vector<int>{101, 101}));

    // Progress and best combo only rise: the later, lower values 5 and 12 are ignored.
    account().setLevelProgress(7);
    account().setLevelProgress(5);
    EXPECT_EQ(stored("G_Base", "levelProgress"), 7);
    account().setMaxCombo(40);
    account().setMaxCombo(12);
    EXPECT_EQ(stored("G_Base", "maxCombo"), 40);

    account().buyProp(2);
    account().buyProp(2);
    // Two bought and one used leave one, in the account and in the document.
    account().useProp(2);
    EXPECT_EQ(account().getProp(2), 1);
    EXPECT_TRUE(account().hasProp(2));
    EXPECT_EQ(stored("G_Base", "ownProp2"), 1);
    EXPECT_EQ(account().getProp(7), 0);  // outside 1 to 4: nothing
    // Prop 0 is outside the range as well; the call must simply do nothing.
    account().addProp(0, 3);
    // Counted only now, so that a write made by the purchases above is not taken for the flush of
    // setProp.
    const size_t writes = dc().store().writeCount();
    account().setProp(3, true);
    EXPECT_TRUE(account().isPropSet(3));
    EXPECT_GT(dc().store().writeCount(), writes) << "choosing a prop flushes";
}

TEST_F(GlobalInfoTest, SoundGiftsAndHeroSelection) {
    replaceDoc("G_Base", R"({"money":10,"cash":3,"AudioOn":false,"MusicOn":true})");
    replaceDoc("G_Gift", R"({"Vip":true,"Pet":1})");
    // The account reads its documents here, so both have to be replaced first.
    startAccount();
    EXPECT_EQ(account().getMoney(), 10);
    EXPECT_FALSE(account().audioOn);
    EXPECT_EQ(eng::audio().effectsVolume(), 0.0f);
    EXPECT_EQ(eng::audio().musicVolume(), 1.0f);
    EXPECT_TRUE(account().isVip);
    EXPECT_FALSE(account().isPet) << "a number is no boolean";

    account().setGitf("Mars");
    EXPECT_TRUE(account().isMars);
    // Only the flags change. The effects volume is still the 0 that loading set from
    // "AudioOn":false.
    account().setSound(true, false);
    EXPECT_TRUE(account().audioOn);
    EXPECT_EQ(eng::audio().effectsVolume(), 0.0f) << "callers set the volumes";

    CharInfo* before = GameContext::charInfo;
    errors.clear();
    // Profession 1 has no record: the call logs one error and leaves the current hero in place
    // instead of setting a null pointer.
    account().initSelectedChar(1);
    EXPECT_EQ(GameContext::charInfo, before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("jni/../../Classes/info/GlobalInfo function:initSelectedChar line:138"), std::string::npos);
    EXPECT_NE(account().getCharInfo(2), nullptr);
}

// Choosing a profession that has no hero record changes nothing: the store stays on the current
// hero's documents, so the next save cannot write this hero's bag and equipment into the other's.
TEST_F(GlobalInfoTest, AProfessionWithoutARecordKeepsTheCurrentHerosDocuments) {
    DataCenter::updateData();  // the current hero's documents as its records write them
    // The text of both equipment documents is kept after a full write, so any later difference
    // comes from the refused choice and not from the first save.
    const std::string otherEquip = docText("CK_Equip");
    const std::string ownEquip = docText("ZS_Equip");
    // If the two were equal, writing one hero's equipment over the other's would go unnoticed.
    ASSERT_NE(otherEquip, ownEquip);
    CharInfo* before = GameContext::charInfo;
    errors.clear();
    GameContext::initSelectedChar(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("function:initSelectedChar line:138"), std::string::npos);
    EXPECT_EQ(GameContext::charInfo, before);
    EXPECT_EQ(dc().selectedChar(), 0);
    // Runs a whole save, from the records into the documents and on to the store, because a wrong
    // selection would only do its damage here.
    DataCenter::updateData();
    dc().flush(false);
    EXPECT_EQ(docText("CK_Equip"), otherEquip);
    EXPECT_EQ(docText("ZS_Equip"), ownEquip);

    GameContext::initSelectedChar(2);  // a hero with a record is chosen as before
    EXPECT_EQ(dc().selectedChar(), 2);
    EXPECT_EQ(GameContext::charInfo, account().getCharInfo(2));
}

}  // namespace
}  // namespace zel::test
