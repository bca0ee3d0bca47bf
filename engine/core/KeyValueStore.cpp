/*
 * Stores string keys and values in one SQLite table, data, and moves a damaged database file aside
 * instead of losing what it still holds. Opening runs a quick check, rebuilds the file from its
 * readable rows when damage is found, then notes whether the table is missing or has other
 * columns. Later calls rest on those notes: reads of a missing table find nothing, and writes to a
 * table with other columns are refused. Each batch runs in one transaction, which also creates a
 * missing table. Failures mostly end up in lastError_, which cleanup steps must not overwrite.
 */
#include "engine/core/KeyValueStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
const char* const kCreateTable = "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)";
// Owns one prepared statement for a scope. A failed prepare leaves it null, which the bool test
// shows and sqlite3_finalize accepts. It must be gone before the connection closes, since
// sqlite3_close refuses while statements are open.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

bool isDamage(int rc) {
    // Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

std::string columnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its byte count, so that the count is for the UTF-8 form. The
    // count keeps embedded NULs; an SQL NULL becomes an empty string.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Unknown means the check could not run for a reason other than damage, such as a lock; open()
// then goes on with the file as it is.
enum class Health { Sound, Damaged, Unknown };

// The first finding of a quick check report, on one line.
std::string firstFinding(const std::string& report) {
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        // Header lines starting with "***" and empty lines are passed over: "*** in database main
        // ***\nPage 5: x" gives "Page 5: x". A report of nothing else is returned whole.
        if (report.compare(start, 3, "***") != 0 && end > start) return report.substr(start, end - start);
        start = end + 1;
    }
    return report;
}

// SQLite's quick check; `why` gets its first finding, or the error that kept it from running.
Health checkHealth(sqlite3* db, std::string& why) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
    Health health = Health::Unknown;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            why = columnText(s, 0);
            // The whole report is compared before it is cut down to one finding.
            health = why == "ok" ? Health::Sound : Health::Damaged;
            why = firstFinding(why);
        }
    }
    if (health == Health::Unknown) {
        why = sqlite3_errmsg(db);
        // A file too broken for the check to start or finish is damaged too, judged by the result
        // code.
        if (isDamage(rc)) health = Health::Damaged;
    }
    sqlite3_finalize(s);
    return health;
}

// Every row a full scan of the table can read: forwards, then backwards from the end when a
// damaged page stopped the first pass. The first row read of a key wins.
std::vector<std::pair<std::string, std::string>> readableRows(sqlite3* db) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::set<std::string> seen;
    // NOT INDEXED with rowid order walks the table itself, so a broken key index does not matter.
    // If a page in the middle is unreadable, the first pass gives the rows before it and the
    // second those after it.
    for (const char* sql : {"SELECT key, value FROM data NOT INDEXED ORDER BY rowid",
                            "SELECT key, value FROM data NOT INDEXED ORDER BY rowid DESC"}) {
        Statement st(db, sql);
        if (!st) break;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            // SQLite allows NULL in a TEXT primary key; such a row has no key to store it under.
            if (sqlite3_column_type(st.s, 0) == SQLITE_NULL) continue;
            std::string key = columnText(st.s, 0);
            if (seen.insert(key).second) rows.emplace_back(std::move(key), columnText(st.s, 1));
        }
        // A pass that reached the end has seen every row, so the backward one is not needed.
        if (rc == SQLITE_DONE) break;
    }
    return rows;
}

bool exists(const std::string& path) {
    std::error_code ec;
    // An error while looking counts as present, so a name that cannot be checked is not taken as
    // free for a rename.
    return std::filesystem::exists(path, ec) || ec;
}

}  // namespace

KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::open(const std::string& path) {
    close();
    path_ = path;
    lastError_.clear();
    keptDamaged_.clear();
    foreign_.clear();
    writes_ = 0;
    if (!openFile()) return false;
    // An in-memory database, or the temporary one SQLite makes for an empty path, has no file to
    // set aside.
    if (path_ != ":memory:" && !path_.empty()) {
        std::string why;
        if (checkHealth(db_, why) == Health::Damaged && !recover(why)) return false;
    }
    // A new file gets its table with its first write: opening it syncs nothing.
    const auto found = hasTable();
    // No value means the lookup itself failed, which differs from a table that is not there yet;
    // the store is closed but lastError_ stays.
    if (!found) {
        close();
        return false;
    }
    tableMissing_ = !*found;
    if (!tableMissing_) checkColumns();
    return true;
}

std::optional<bool> KeyValueStore::hasTable() {
    Statement st(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'data'");
    const int rc = st ? sqlite3_step(st.s) : SQLITE_ERROR;
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    lastError_ = sqlite3_errmsg(db_);
    ENG_ERROR("key-value store: cannot open %s: %s", path_.c_str(), lastError_.c_str());
    return std::nullopt;
}

bool KeyValueStore::createTableInTransaction() {
    // Call it between BEGIN and COMMIT. tableMissing_ stays set here because a rollback takes the
    // new table away again; setBatch clears it after its COMMIT.
    return !tableMissing_ || exec(kCreateTable);
}

// A table with columns this store does not write belongs to another program: it is read, never
// written.
void KeyValueStore::checkColumns() {
    Statement st(db_, "SELECT name FROM pragma_table_info('data') ORDER BY cid");
    std::string names;
    while (st && sqlite3_step(st.s) == SQLITE_ROW) names += (names.empty() ? "" : ", ") + columnText(st.s, 0);
    // Order counts as well: "value, key" is refused like any other set of columns.
    if (names == "key, value") return;
    foreign_ = "its table data has the columns " + names + ", not key and value; it is not written";
    lastError_ = foreign_;
    ENG_ERROR("key-value store: %s: %s", path_.c_str(), foreign_.c_str());
}

bool KeyValueStore::writable() const {
    if (!db_) {
        // The reason the store is closed (a failed open) stays the one reported.
        if (lastError_.empty()) lastError_ = "the store is not open";
        return false;
    }
    if (!foreign_.empty()) {
        lastError_ = foreign_;
        return false;
    }
    return true;
}

bool KeyValueStore::probeWrite() {
    if (!writable()) return false;
    // A row written and rolled back: takes the write lock and the journal, stores nothing.
    if (!exec("BEGIN IMMEDIATE")) return false;
    // The rollback also restores a real row named .probe, should one exist, and undoes a table
    // created here.
    const bool ok = createTableInTransaction() && exec("INSERT OR REPLACE INTO data(key, value) VALUES('.probe', '')");
    keepFirstError([&] { exec("ROLLBACK"); });
    return ok;
}

void KeyValueStore::keepFirstError(const std::function<void()>& cleanUp) {
    // exec overwrites lastError_ when it fails. After a failed COMMIT that already ended the
    // transaction, for example, ROLLBACK would report that none is active and hide the cause.
    const std::string first = lastError_;
    cleanUp();
    lastError_ = first;
}

bool KeyValueStore::openFile() {
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it holds the message and must
        // still be closed. Only a lack of memory leaves it null.
        lastError_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        ENG_ERROR("key-value store: cannot open %s: %s", path_.c_str(), lastError_.c_str());
        close();
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a call gives up as busy.
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

// Keeps the damaged file aside, untouched, and builds a new one from the rows it yields.
bool KeyValueStore::recover(const std::string& why) {
    // The rows are read into memory first, since the connection must be closed before its file is
    // renamed.
    const auto rows = readableRows(db_);
    close();
    const std::string base = path_ + ".bad." + std::to_string(clock().unixSeconds());
    std::string kept = base;
    // A rename can replace an existing file, so a second recovery within the same second takes
    // ".1", then ".2", and so on.
    for (int n = 1; exists(kept); ++n) kept = base + "." + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path_, kept, ec);
    if (ec) {
        lastError_ = why;
        ENG_ERROR("key-value store: %s is damaged (%s) and cannot be kept aside as %s (%s); it is not opened",
                  path_.c_str(), why.c_str(), kept.c_str(), ec.message().c_str());
        return false;
    }
    // A journal left beside it belongs to the damaged file, never to the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (exists(path_ + suffix)) std::filesystem::rename(path_ + suffix, kept + suffix, ec);
    keptDamaged_ = kept;
    tableMissing_ = false;
    // The table is created explicitly because setBatch returns early on an empty list, as when no
    // row could be read.
    if (!openFile() || !exec(kCreateTable) || !setBatch(rows)) {
        ENG_ERROR("key-value store: %s is damaged (%s); kept as %s, but the new file cannot be built",
                  path_.c_str(), why.c_str(), kept.c_str());
        close();
        return false;
    }
    // The rows copied back are not counted as writes of the caller.
    writes_ = 0;
    ENG_ERROR("key-value store: %s is damaged (%s); kept as %s and rebuilt from the %zu rows a full scan could read",
              path_.c_str(), why.c_str(), kept.c_str(), rows.size());
    return true;
}

void KeyValueStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    tableMissing_ = false;
}

void KeyValueStore::fail(const char* what) const {
    // The message is that of the connection's latest failed call, so this has to run before
    // another SQLite call replaces it.
    lastError_ = db_ ? sqlite3_errmsg(db_) : "the store is not open";
    ENG_ERROR("key-value store: %s: %s: %s", path_.c_str(), what, lastError_.c_str());
}

bool KeyValueStore::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        lastError_ = err ? err : sqlite3_errmsg(db_);
        ENG_ERROR("key-value store: %s: %s: %s", path_.c_str(), sql, lastError_.c_str());
        // SQLite allocates the message, so it is released with sqlite3_free, after lastError_ has
        // its copy.
        sqlite3_free(err);
        return false;
    }
    return true;
}

KeyValueStore::ReadResult KeyValueStore::read(const std::string& key, std::string& out) const {
    if (!db_) return ReadResult::Failed;
    // Without this, preparing the SELECT would fail for want of the table, and a new store would
    // report errors instead of absent keys.
    if (tableMissing_) return ReadResult::Absent;
    Statement st(db_, "SELECT value FROM data WHERE key = ?1");
    if (!st) {
        fail("cannot read");
        return ReadResult::Failed;
    }
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st.s);
    if (rc == SQLITE_DONE) return ReadResult::Absent;
    if (rc != SQLITE_ROW) {
        fail(("cannot read " + key).c_str());
        return ReadResult::Failed;
    }
    // `out` is written only here, so it keeps its old value when the key is absent or the read
    // fails. A NULL value is found as an empty string.
    out = columnText(st.s, 0);
    return ReadResult::Found;
}

std::optional<std::string> KeyValueStore::get(const std::string& key) const {
    std::string out;
    // A failed read and an absent key look the same here; read() tells them apart.
    if (read(key, out) != ReadResult::Found) return std::nullopt;
    return out;
}

// Stores all the pairs or none. A key given twice keeps its later value: {a,1},{a,2} leaves a = 2,
// yet adds 2 to writes_.
bool KeyValueStore::setBatch(const std::vector<std::pair<std::string, std::string>>& pairs) {
    if (!writable()) return false;
    if (pairs.empty()) return true;
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = createTableInTransaction();
    if (!ok) {
        keepFirstError([&] { exec("ROLLBACK"); });
        return false;
    }
    {
        // The inner block finalizes the statement before the transaction is committed or rolled
        // back.
        Statement st(db_, "INSERT INTO data(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        ok = static_cast<bool>(st);
        for (size_t i = 0; ok && i < pairs.size(); ++i) {
            const auto& [k, v] = pairs[i];
            sqlite3_bind_text(st.s, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st.s, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(st.s) == SQLITE_DONE;
            // A statement must be reset before it can be bound again for the next pair.
            sqlite3_reset(st.s);
            sqlite3_clear_bindings(st.s);
        }
    }
    // The cause reported is the write's own, never the rollback's.
    if (!ok) {
        fail("write failed");
        keepFirstError([&] { exec("ROLLBACK"); });
        return false;
    }
    if (!exec("COMMIT")) {
        keepFirstError([&] { exec("ROLLBACK"); });
        return false;
    }
    tableMissing_ = false;
    writes_ += pairs.size();
    return true;
}

bool KeyValueStore::remove(const std::string& key) {
    if (!db_ || !foreign_.empty()) return false;
    // Nothing is stored yet, so the key is already gone. A DELETE that matches no row succeeds
    // likewise.
    if (tableMissing_) return true;
    Statement st(db_, "DELETE FROM data WHERE key = ?1");
    if (!st) return false;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_DONE;
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    // A closed store gives an empty list, just as an empty one does.
    if (!db_ || tableMissing_) return out;
    Statement st(db_, "SELECT key FROM data ORDER BY key");
    if (!st) return out;
    while (sqlite3_step(st.s) == SQLITE_ROW) out.push_back(columnText(st.s, 0));
    return out;
}

}  // namespace eng
