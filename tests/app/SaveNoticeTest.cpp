// A store that cannot be written: the player is told once, with the cause, and purchases are
// refused (nothing charged) while nothing can be saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "app/SaveNotice.h"
#include "app/ShellFixture.h"

namespace zel::test {
namespace {

// Each test gets a fresh temporary directory for its stores, so a broken store made by one test
// cannot reach another.
class SaveNoticeTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zel-notice-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ResourceManager::instance().loadShopData();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Prepares a store with plain SQLite before DataCenter opens it; opening a missing file
    // creates it. The statement check is an EXPECT, so the handle is closed even when the SQL
    // fails.
    static void rawExec(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    static std::string lang(int id) { return ResourceManager::instance().getLangData(id); }
    // Counts prompts, not occurrences: a prompt holding the part twice still adds 1.
    static size_t shown(const std::string& part) {
        size_t n = 0;
        for (const auto& p : ActionCaster::instance().promptTexts()) n += p.find(part) != std::string::npos;
        return n;
    }
    std::string dir;
};

TEST_F(SaveNoticeTest, AnUnwritableStoreIsToldOnceAndRefusesPurchases) {
    const struct {
        const char* what;
        std::string (*make)(const std::string& dir);
        const char* cause;  // a part of the cause the notice names
    } cases[] = {
        {"foreign columns",
         [](const std::string& d) {
             const std::string p = d + "/foreign.db";
             // The extra third column makes the table foreign, and the notice has to name it.
             rawExec(p, "CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT, owner TEXT)");
             return p;
         },
         "owner"},
        {"a directory in its place",
         [](const std::string& d) {
             std::filesystem::create_directory(d + "/dir.db");
             return d + "/dir.db";
         },
         "unable to open"},
        {"a full disk",
         [](const std::string& d) {
             const std::string p = d + "/full.db";
             // The table has the usual two columns, so nothing is wrong until a row is inserted
             // and the trigger raises the error. The cause is expected right after initDB, so an
             // insert must have been tried by then.
             rawExec(p, "CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT);"
                        "CREATE TRIGGER full BEFORE INSERT ON data BEGIN "
                        "SELECT RAISE(ROLLBACK, 'database or disk is full'); END;");
             return p;
         },
         "disk is full"},
    };
    // Only the first 20 characters are compared, because the text on screen also carries the
    // cause, which differs from row to row.
    const std::string notice = lang(savenotice::TEXT_CANNOT_SAVE).substr(0, 20);
    const std::string closed = lang(savenotice::TEXT_PURCHASES_CLOSED).substr(0, 20);
    runPlainScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the store of the previous row, so the next notice and its cause belong to the new
        // one.
        DataCenter::instance().reset();
        DataCenter::instance().initDB(c.make(dir));
        EXPECT_NE(DataCenter::instance().saveFailure().find(c.cause), std::string::npos)
            << DataCenter::instance().saveFailure();
        ActionCaster::instance().clearPrompt();
        frames(3);
        EXPECT_EQ(shown(notice), 1u);
        EXPECT_EQ(shown(c.cause), 1u) << "the notice names the cause";
        // Three more frames with the prompts left in place: a notice repeated every frame would
        // raise the count above 1.
        frames(3);
        EXPECT_EQ(shown(notice), 1u) << "told once";

        // Exactly the price, so the refusal cannot be blamed on a short balance.
        account().setCash(200);
        account().setMoney(0);
        GameContext::payConfirm(50012, false);  // 200 diamonds
        EXPECT_EQ(account().getCash(), 200) << "nothing charged";
        EXPECT_EQ(account().getMoney(), 0);
        EXPECT_EQ(shown(closed), 1u);
    }
}

// The counterpart of the test above: the same purchase with the same 200 diamonds goes through,
// which ties the refusals there to the store.
TEST_F(SaveNoticeTest, ASoundStoreTellsNothingAndSells) {
    DataCenter::instance().reset();
    DataCenter::instance().initDB(dir + "/sound.db");
    EXPECT_TRUE(DataCenter::instance().saveFailure().empty());
    ActionCaster::instance().clearPrompt();
    runPlainScene();
    frames(3);
    EXPECT_TRUE(ActionCaster::instance().promptTexts().empty());
    account().setCash(200);
    account().setMoney(0);
    GameContext::payConfirm(50012, false);
    EXPECT_EQ(account().getCash(), 0);
    EXPECT_EQ(account().getMoney(), 50000);
}

}  // namespace
}  // namespace zel::test
