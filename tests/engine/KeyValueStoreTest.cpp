// A damaged store file: found on open, kept aside untouched, and the store rebuilt from the rows
// a full scan still reads. A sound file is left alone. A batch that fails midway writes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "support/StoreDamage.h"

namespace {

// Gives each test its own directory, a clock that stands at a set time and a list of the error
// lines logged. The clock matters because its time becomes part of the name of a file kept aside,
// so tests can spell that name out. SetUp only chooses the path; the file itself comes from
// writeRows or from the test.
class DamagedStore : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kvdXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/ZelZorv.db";
        eng::setClock(&clock);
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture and the clock is one of its members, so both are unhooked
        // before the fixture goes away.
        eng::setLogSink(nullptr);
        eng::setClock(nullptr);
        std::filesystem::remove_all(dir);
    }
    // 25 keys with texts long enough to fill several table pages.
    std::vector<std::pair<std::string, std::string>> writeRows() {
        std::vector<std::pair<std::string, std::string>> rows;
        // Keys run from K100 to K124. A value is 307 or 308 bytes long, 7690 in all.
        for (int i = 0; i < 25; ++i)
            rows.emplace_back("K" + std::to_string(100 + i), "{\"v\":" + std::to_string(i) + std::string(300, ' ') + "}");
        // Local on purpose: the store object is gone when the caller goes on to open or damage the
        // file.
        eng::KeyValueStore kv;
        EXPECT_TRUE(kv.open(path));
        EXPECT_TRUE(kv.setBatch(rows));
        return rows;
    }
    static std::string bytesOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A look-up straight through SQLite, as an older build of the store made it.
    std::string rawLookup(const std::string& key) const {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        // Stays "error" if the statement cannot even be prepared, so a broken file is told apart
        // from a key that is not found.
        std::string result = "error";
        if (sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            result = rc == SQLITE_ROW ? "found" : rc == SQLITE_DONE ? "absent" : "error";
        }
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return result;
    }

    eng::ManualClock clock{1781064000};
    std::string dir, path;
    std::vector<std::string> errors;
};

TEST_F(DamagedStore, TheFixtureHitsTheKeyIndexAndLooksLikeAnEmptyStore) {
    writeRows();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Asks SQLite where the key index really starts. If the file layout ever shifts, this test
    // fails and points at kKeyIndexPage, instead of the recovery tests failing for no clear
    // reason.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'data'",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), zel::test::kKeyIndexPage);
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_TRUE(zel::test::damageKeyIndex(path));
    // The look-up by key goes through the index, so it reports no row, without any error, while
    // the row is still in the table.
    EXPECT_EQ(rawLookup("K100"), "absent") << "the damage is silent without a check";
}

TEST_F(DamagedStore, IsKeptAsideAndRebuiltFromEveryReadableRow) {
    const auto rows = writeRows();
    ASSERT_TRUE(zel::test::damageKeyIndex(path));
    // Taken before the open, which puts another file at this path.
    const std::string damaged = bytesOf(path);
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    const std::string kept = path + ".bad.1781064000";
    EXPECT_EQ(kv.keptDamaged(), kept);
    EXPECT_EQ(bytesOf(kept), damaged) << "the damaged file is kept as it was";
    // value_or turns a lost key into a readable mismatch instead of a dereferenced empty result.
    for (const auto& [key, value] : rows) EXPECT_EQ(kv.get(key).value_or("absent"), value) << key;
    EXPECT_EQ(kv.keys().size(), rows.size());
    // Rows copied during the rebuild do not count as writes of the store.
    EXPECT_EQ(kv.writeCount(), 0u);
    // One damaged file gives a single error line, which names the file, the copy and the number of
    // rows saved.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path + " is damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("kept as " + kept), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("25 rows"), std::string::npos) << errors[0];
    // The rebuilt file is sound: a second open keeps nothing aside and writes as usual.
    kv.close();
    errors.clear();
    ASSERT_TRUE(kv.open(path));
    // The kept name belongs to the latest open, so it is empty again after a sound one.
    EXPECT_EQ(kv.keptDamaged(), "");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(kv.set("K100", "{}"));
    // This look-up uses the index, so it shows that the rebuilt file has a working one.
    EXPECT_EQ(rawLookup("K100"), "found");
}

TEST_F(DamagedStore, AFileThatIsNoDatabaseIsKeptAsideNotWritten) {
    { std::ofstream(path) << std::string(5000, 'x'); }
    { std::ofstream(path + ".bad.1781064000") << "an earlier copy"; }
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    // The name with the clock's time is already taken, so a further ".1" is added and the earlier
    // copy survives.
    EXPECT_EQ(kv.keptDamaged(), path + ".bad.1781064000.1");
    EXPECT_EQ(bytesOf(path + ".bad.1781064000.1"), std::string(5000, 'x'));
    EXPECT_EQ(bytesOf(path + ".bad.1781064000"), "an earlier copy");
    // Nothing could be read from the file, so the store starts empty but accepts writes.
    EXPECT_TRUE(kv.keys().empty());
    EXPECT_TRUE(kv.set("a", "1"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DamagedStore, ASoundFileAndAnUnopenableOne) {
    writeRows();
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    EXPECT_EQ(kv.keptDamaged(), "");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(kv.lastError(), "");
    kv.close();
    // A path under a plain file cannot be opened: the error names the file and SQLite's reason,
    // which writes report too.
    const std::string bad = path + "/sub/ZelZorv.db";
    EXPECT_FALSE(kv.open(bad));
    // The path is the one last asked for, even though opening it failed.
    EXPECT_EQ(kv.path(), bad);
    EXPECT_EQ(kv.lastError(), "unable to open database file");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(bad), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("unable to open database file"), std::string::npos) << errors.back();
    // A write on the unopened store fails and leaves the reason for the failed open in lastError.
    EXPECT_FALSE(kv.set("a", "1"));
    EXPECT_EQ(kv.lastError(), "unable to open database file");
}

// A NULL value is a stored value, read as the empty text, which the save store keeps aside.
TEST_F(DamagedStore, ANullValueIsFoundAsEmptyText) {
    writeRows();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Inserted through SQLite directly, to get a real NULL into the row and not an empty text.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO data(key, value) VALUES('G_Gift', NULL)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    // Starts non-empty, so a read that reports Found without setting the text would fail the check
    // below.
    std::string out = "x";
    EXPECT_EQ(kv.read("G_Gift", out), eng::KeyValueStore::ReadResult::Found);
    EXPECT_EQ(out, "");
}

// Batches on a sound store.
class StoreBatch : public DamagedStore {};

// A new file gets its table with its first write: opening it commits nothing, reads find
// nothing, a probe leaves it without a table, and the first batch makes the table and its rows
// in one transaction.
TEST_F(StoreBatch, ANewFileGetsItsTableWithItsFirstWrite) {
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    EXPECT_EQ(rawLookup("A"), "error") << "no table before the first write";
    std::string out;
    EXPECT_EQ(kv.read("A", out), eng::KeyValueStore::ReadResult::Absent);
    EXPECT_TRUE(kv.keys().empty());
    EXPECT_TRUE(kv.remove("A"));
    EXPECT_TRUE(kv.probeWrite()) << kv.lastError();
    EXPECT_EQ(rawLookup("A"), "error") << "the probe's table is rolled back with its row";
    EXPECT_TRUE(kv.setBatch({{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(rawLookup("A"), "found");
    EXPECT_EQ(kv.get("B").value_or("absent"), "2");
    EXPECT_EQ(kv.keys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(kv.remove("A"));
    EXPECT_EQ(kv.get("A").value_or("absent"), "absent");
    // Reopened, the file is an ordinary store.
    kv.close();
    ASSERT_TRUE(kv.open(path));
    EXPECT_EQ(kv.get("B").value_or("absent"), "2");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A new file whose first batch fails keeps no table: the next batch still makes it.
TEST_F(StoreBatch, AFailedFirstBatchLeavesANewFileWithoutItsTable) {
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Another connection holds the file's lock: the batch waits out the busy time and fails.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(kv.setBatch({{"A", "1"}}));
    EXPECT_FALSE(kv.lastError().empty());
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string out;
    EXPECT_EQ(kv.read("A", out), eng::KeyValueStore::ReadResult::Absent);
    EXPECT_EQ(rawLookup("A"), "error");
    errors.clear();
    EXPECT_TRUE(kv.setBatch({{"A", "1"}})) << kv.lastError();
    EXPECT_EQ(rawLookup("A"), "found");
}

TEST_F(StoreBatch, ABatchThatFailsMidwayWritesNoneOfItsRowsAndTheNextOneGoesThrough) {
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    ASSERT_TRUE(kv.setBatch({{"A", "1"}, {"C", "1"}}));
    // Another connection makes the store refuse a row of key B.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON data WHEN NEW.key = 'B' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(kv.setBatch({{"A", "2"}, {"B", "2"}, {"C", "2"}}));
    EXPECT_EQ(kv.get("A"), std::optional<std::string>("1"));
    EXPECT_EQ(kv.get("C"), std::optional<std::string>("1"));
    EXPECT_FALSE(kv.get("B").has_value());
    EXPECT_NE(kv.lastError().find("refused"), std::string::npos) << kv.lastError();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("write failed"), std::string::npos) << errors.back();
    // Nothing of the failed batch is left pending: the next batch is written, for every reader.
    EXPECT_TRUE(kv.setBatch({{"A", "3"}, {"D", "3"}}));
    EXPECT_EQ(kv.get("A"), std::optional<std::string>("3"));
    EXPECT_EQ(rawLookup("D"), "found");
    EXPECT_EQ(rawLookup("B"), "absent");
}

}  // namespace

namespace {

// Runs SQL straight on a store file, as another program would.
void rawExec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// A write that SQLite ends by rolling the whole transaction back (as it does on a full disk)
// reports the write's own cause, not the failed ROLLBACK after it.
TEST_F(DamagedStore, AFailedWriteKeepsItsFirstCause) {
    rawExec(path,
            "CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT);"
            "CREATE TRIGGER full BEFORE INSERT ON data BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END;");
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    EXPECT_FALSE(kv.setBatch({{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(kv.lastError(), "database or disk is full");
    EXPECT_FALSE(kv.probeWrite());
    EXPECT_EQ(kv.lastError(), "database or disk is full");
}

// A table of another program, with columns of its own, is read but never written.
TEST_F(DamagedStore, ATableWithForeignColumnsIsNeverWritten) {
    rawExec(path,
            "CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT, owner TEXT);"
            "INSERT INTO data VALUES('G_Base', '{}', 'other');");
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    EXPECT_EQ(kv.get("G_Base").value_or("absent"), "{}");
    EXPECT_FALSE(kv.probeWrite());
    EXPECT_NE(kv.lastError().find("key, value, owner"), std::string::npos) << kv.lastError();
    EXPECT_FALSE(kv.set("G_Bag", "{}"));
    EXPECT_FALSE(kv.remove("G_Base"));
    EXPECT_EQ(rawLookup("G_Bag"), "absent");
    EXPECT_EQ(rawLookup("G_Base"), "found");
}

TEST_F(DamagedStore, AProbeOfASoundStoreStoresNothing) {
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    EXPECT_TRUE(kv.probeWrite());
    EXPECT_TRUE(kv.keys().empty());
    EXPECT_TRUE(kv.lastError().empty());
}

}  // namespace
