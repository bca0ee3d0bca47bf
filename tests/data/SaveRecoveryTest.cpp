// Saves the store reads back as well as it can and never loses: a save written by an older build,
// stored texts that are empty or of the wrong type, a damaged file, and a store that cannot be
// written.
#include <filesystem>

#include "data/SaveFixture.h"
#include "engine/core/KeyValueStore.h"
#include "support/StoreDamage.h"

namespace zel::test {
namespace {

const std::string kBad = ".bad." + std::to_string(kNow);

bool anyErrorHas(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

// Documents as an older build wrote them: nested members it did not have yet are added at every
// depth, and every stored value stays where it was.
TEST_F(SaveFixture, ASaveOfAnOlderBuildIsCompletedAtEveryDepth) {
    const struct {
        const char* key;
        const char* old;
        const char* completed;
    } cases[] = {
        {"G_Bag", R"({"slotNum":20,"slots":[{"id":10112,"num":1},{"id":10110,"num":1,"refineData":{"exp":35}},)"
                  R"({"id":21002,"num":40},{"id":20001}]})",
         R"({"slotNum":20,"slots":[{"id":10112,"num":1,"refineData":{"exp":0},"itemBlessData":{"level":0}},)"
         R"({"id":10110,"num":1,"refineData":{"exp":35},"itemBlessData":{"level":0}},)"
         R"({"id":21002,"num":40},{"id":20001,"num":0}]})"},
        {"G_Store", R"({"slots":[{"id":10010,"num":1},{"id":21002,"num":5}]})",
         R"({"slots":[{"id":10010,"num":1,"refineData":{"exp":0}},{"id":21002,"num":5}],"slotNum":32})"},
        {"G_Pet", R"({"slots":[{"state":1,"actId":0},{"state":2,"actId":1,"trainData":{"level":7}}]})",
         R"({"slots":[{"state":1,"actId":0,"trainData":{"level":1}},{"state":2,"actId":1,"trainData":{"level":7}},)"
         R"({"state":0,"trainData":{"level":1}},{"state":0,"trainData":{"level":1}},)"
         R"({"state":0,"trainData":{"level":1}},{"state":0,"trainData":{"level":1}},)"
         R"({"state":0,"trainData":{"level":1}},{"state":0,"trainData":{"level":1}},)"
         R"({"state":0,"trainData":{"level":1}}]})"},
        {"G_Special", R"({"Specials":[true,false,true]})", R"({"Specials":[true,false,true,false,false]})"},
        {"CK_Equip", R"({"slots":[{"itemData":{"id":12010,"refineData":{"exp":12}}},{"blessData":{"level":3}}]})",
         R"({"slots":[{"itemData":{"id":12010,"refineData":{"exp":12},"itemBlessData":{"level":0}},)"
         R"("blessData":{"level":0}},{"blessData":{"level":3}},{"blessData":{"level":0}},)"
         R"({"blessData":{"level":0}},{"blessData":{"level":0}},{"blessData":{"level":0}}]})"},
        // Lists of records complete nothing: their readers take an absent member as 0.
        {"G_Quest", R"({"questRecords":[{"type":2,"id":7}]})", R"({"questRecords":[{"type":2,"id":7}],"endMark":0})"},
    };
    {
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        for (const auto& c : cases) kv.set(c.key, c.old);
    }
    dc().initDB();
    for (const auto& c : cases) {
        EXPECT_EQ(stored(c.key), c.completed) << c.key;
        EXPECT_EQ(stored(c.key + kBad), "") << c.key << ": nothing was replaced";
    }
    EXPECT_FALSE(anyErrorHas(errors, "wrong type"));
    restart();
    EXPECT_EQ(writes(), 0u) << "a completed save is complete";
}

// An entry of an item the table does not know is completed with nothing: it stays as it was.
TEST_F(SaveFixture, EntriesOfUnknownItemsAreNotCompleted) {
    const std::string bag = R"({"slotNum":16,"slots":[{"id":424242},{"id":10110,"num":1,"refineData":{"exp":3},)"
                            R"("itemBlessData":{"level":0}}]})";
    const std::string equip = R"({"slots":[{"blessData":{"level":0},"itemData":{"id":424243}},{"blessData":{"level":0}},)"
                              R"({"blessData":{"level":0}},{"blessData":{"level":0}},{"blessData":{"level":0}},)"
                              R"({"blessData":{"level":0}}]})";
    {
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        kv.set("G_Bag", bag);
        kv.set("ZS_Equip", equip);
    }
    dc().initDB();
    EXPECT_EQ(stored("G_Bag"), bag);
    EXPECT_EQ(stored("ZS_Equip"), equip);
    EXPECT_FALSE(dc().isDirty("G_Bag"));
}

// A member of the wrong type, at any depth, gets its default; the stored text is kept aside first.
TEST_F(SaveFixture, AMemberOfTheWrongTypeIsReplacedAndTheTextKeptAside) {
    const std::string bag = R"({"slotNum":16,"slots":[{"id":10110,"num":1,"refineData":7,"itemBlessData":{"level":2}}]})";
    const std::string base = R"({"nick":"Ilsa","money":"lots"})";
    {
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        kv.set("G_Bag", bag);
        kv.set("G_Base", base);
    }
    dc().initDB();
    EXPECT_EQ(stored("G_Bag"),
              R"({"slotNum":16,"slots":[{"id":10110,"num":1,"refineData":{"exp":0},"itemBlessData":{"level":2}}]})");
    EXPECT_EQ(stored("G_Bag" + kBad), bag);
    EXPECT_EQ(stored("G_Base" + kBad), base);
    EXPECT_EQ(memberText("G_Base", "money"), "2500");
    EXPECT_TRUE(anyErrorHas(errors, "G_Bag.slots[0].refineData has the wrong type"));
    EXPECT_TRUE(anyErrorHas(errors, "kept as G_Bag" + kBad));
}

// An empty stored value is unreadable like any text that does not parse: kept aside, never
// overwritten, and a copy of that name is never replaced by a later one.
TEST_F(SaveFixture, AnEmptyStoredValueIsKeptAside) {
    {
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        kv.set("G_Gift", "");
        kv.set("G_Gift" + kBad, "");
    }
    dc().initDB();
    EXPECT_EQ(dc().getDB("G_Gift" + kBad + ".1"), "");
    EXPECT_TRUE(dc().store().get("G_Gift" + kBad + ".1").has_value()) << "the copy exists";
    EXPECT_EQ(memberText("G_Gift", "firstGold"), "true");
    EXPECT_TRUE(anyErrorHas(errors, "G_Gift does not parse; kept as G_Gift" + kBad + ".1"));
    EXPECT_EQ(dc().store().keys().size(), 25u + 2u);
}

// 64 damaged bytes in the key index: the player's documents come back, no default shadows them,
// and the damaged file is kept.
TEST_F(SaveFixture, ADamagedStoreGivesBackThePlayersSave) {
    dc().initDB();
    dc().setGlobalBase("money", eng::Value(4321));
    dc().setCache("ZS_Base", "level", eng::Value(17));
    dc().flush(false);
    dc().reset();
    ASSERT_TRUE(damageKeyIndex(dbPath()));
    errors.clear();
    dc().initDB();
    EXPECT_EQ(memberText("G_Base", "money"), "4321");
    EXPECT_EQ(memberText("ZS_Base", "level"), "17");
    EXPECT_EQ(dc().store().keys().size(), 25u) << "no duplicate rows";
    EXPECT_EQ(writes(), 0u) << "nothing taken for a new save";
    EXPECT_TRUE(std::filesystem::exists(dbPath() + kBad));
    EXPECT_TRUE(anyErrorHas(errors, dbPath() + " is damaged"));
}

// A store whose writes fail says which file and why, and the run knows its changes are unsaved.
TEST_F(SaveFixture, AFailedWriteNamesTheFileAndTheReason) {
    dc().initDB();
    EXPECT_FALSE(dc().lastFlushFailed());
    // The directory goes while the store is open: the next commit cannot create its journal.
    std::filesystem::remove_all(dir);
    dc().setGlobalBase("money", eng::Value(1));
    errors.clear();
    dc().flush(false);
    EXPECT_TRUE(dc().lastFlushFailed());
    EXPECT_TRUE(dc().isDirty("G_Base"));
    ASSERT_FALSE(errors.empty());
    const std::string& line = errors.back();
    EXPECT_NE(line.find("cannot write " + dbPath() + " (1 texts): "), std::string::npos) << line;
    EXPECT_NE(line.find(dc().store().lastError()), std::string::npos) << line;
    EXPECT_FALSE(dc().store().lastError().empty());
    // A store that cannot even be opened reports its file and SQLite's reason the same way.
    dc().reset();
    std::filesystem::create_directories(dir);
    { std::ofstream(dir + "/plain") << "x"; }
    eng::FileUtils::instance().setWritableDir(dir + "/plain/");
    errors.clear();
    dc().initDB();
    EXPECT_TRUE(dc().lastFlushFailed());
    EXPECT_TRUE(anyErrorHas(errors, "cannot write " + dir + "/plain/ZelZorv.db (25 texts): unable to open"));
}

}  // namespace
}  // namespace zel::test
