// Save entries the game cannot resolve: with a table that failed to load, or a row it lacks, the
// bag, store, worn equipment and pets go to the background exactly as they were stored.
#include <gtest/gtest.h>

#include <filesystem>

#include "items/RecordsFixture.h"

namespace zel::test {
namespace {

const char* kBag =
    R"({"slotNum":16,"slots":[{"id":10112,"num":1,"refineData":{"exp":35},"itemBlessData":{"level":3}},)"
    R"({"id":10110,"num":1,"refineData":{"exp":10},"itemBlessData":{"level":0}},{"id":20001,"num":3},)"
    R"({"id":21002,"num":40}]})";
const char* kStore = R"({"slotNum":32,"slots":[{"id":10110,"num":1,"refineData":{"exp":20}},{"id":21002,"num":7}]})";
const char* kEquip =
    R"({"slots":[{"blessData":{"level":4},"itemData":{"id":10010,"refineData":{"exp":60},"itemBlessData":)"
    R"({"level":2}}},{"blessData":{"level":0}},{"blessData":{"level":0}},{"blessData":{"level":0}},)"
    R"({"blessData":{"level":0}},{"blessData":{"level":0}}]})";

class UnresolvedEntriesTest : public RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        char tmpl[] = "/tmp/zel-tables-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        emptyRoot = tmpl;
    }
    void TearDown() override {
        RecordsFixture::TearDown();
        std::filesystem::remove_all(emptyRoot);
    }
    // The player's save as the game wrote it: these three, the pets of a few trainings.
    void goodSave() {
        replaceDoc(DataCenter::G_BAG, kBag);
        replaceDoc(DataCenter::G_STORE, kStore);
        replaceDoc("ZS_Equip", kEquip);
        startAccount();
        PetMgr::instance().setPetState(3, 2);
        DataCenter::updateData();
        dc().flush(false);
        for (const char* key : keys) before.push_back(dc().getDB(key));
    }
    // The next start, with every table missing (an empty content folder).
    void startWithoutTables() {
        eng::FileUtils::instance().setRoot(emptyRoot);
        loadTables();
        startAccount();
    }
    std::vector<std::string> storedNow() {
        std::vector<std::string> now;
        for (const char* key : keys) now.push_back(dc().getDB(key));
        return now;
    }

    const std::vector<const char*> keys = {DataCenter::G_BAG, DataCenter::G_STORE, "ZS_Equip", DataCenter::G_PET};
    std::vector<std::string> before;
    std::string emptyRoot;
};

TEST_F(UnresolvedEntriesTest, WithoutTablesTheBackgroundWritesTheSaveAsItWas) {
    goodSave();
    ASSERT_EQ(before[0], kBag);
    startWithoutTables();
    EXPECT_EQ(bag().getNum(), 0) << "nothing can be shown";
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_EQ(storedNow(), before);
    // And the documents read back whole once the tables are there again.
    eng::FileUtils::instance().setRoot(ZEL_ASSETS);
    loadTables();
    startAccount();
    EXPECT_EQ(bag().getNum(), 4);
    EXPECT_EQ(bag().getItemNum(21002), 40);
    ASSERT_NE(BagMgr::instance().equipSlots[0]->item, nullptr);
    EXPECT_EQ(dynamic_cast<const EquipItem*>(BagMgr::instance().equipSlots[0]->item.get())->exp, 60);
}

// One row missing: its entries stay in the save as they were, the others are written as usual,
// and the position holding an unknown worn item takes no other.
TEST_F(UnresolvedEntriesTest, EntriesOfAnUnknownItemAreKeptAsTheyWere) {
    const std::string unknownEntry = R"({"id":19999,"num":2,"refineData":{"exp":80},"itemBlessData":{"level":5},"x":[1]})";
    const std::string unknownWorn = R"({"id":19998,"refineData":{"exp":7},"itemBlessData":{"level":1}})";
    replaceDoc(DataCenter::G_BAG, R"({"slotNum":16,"slots":[)" + unknownEntry + R"(,{"id":10110,"num":1},{"id":20001,"num":3}]})");
    std::string equip = kEquip;
    equip.replace(equip.find(R"({"blessData":{"level":0}})"), 25, R"({"blessData":{"level":1},"itemData":)" + unknownWorn + "}");
    replaceDoc("ZS_Equip", equip);
    startAccount();
    EXPECT_EQ(bagView(), (std::vector<std::pair<int, int>>{{10110, 1}, {20001, 3}}));
    const std::string wornBefore = docText("ZS_Equip");
    EXPECT_FALSE(BagMgr::instance().placeEquip(bag().getSlot(0))) << "position 1 still holds item 19998";
    bag().addItem(21002, 5);
    BagMgr::instance().saveBag();
    EXPECT_EQ(docText(DataCenter::G_BAG),
              R"({"slotNum":16,"slots":[{"id":10110,"num":1,"refineData":{"exp":10},"itemBlessData":{"level":0}},)"
              R"({"id":20001,"num":3},{"id":21002,"num":5},)" + unknownEntry + "]}");
    BagMgr::instance().saveEquip();
    EXPECT_EQ(docText("ZS_Equip"), wornBefore);
    EXPECT_NE(wornBefore.find(unknownWorn), std::string::npos);
}

// Entries past the bag's places are kept too: nothing in the save is lost for want of room.
TEST_F(UnresolvedEntriesTest, EntriesBeyondTheCapacityAreKept) {
    setBag(2, {{10110, 1}, {10112, 1}, {21002, 9}});
    EXPECT_EQ(bag().getNum(), 2);
    BagMgr::instance().saveBag();
    EXPECT_NE(docText(DataCenter::G_BAG).find(R"({"id":21002,"num":9})"), std::string::npos);
}

}  // namespace
}  // namespace zel::test
