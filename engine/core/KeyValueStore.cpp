#include "engine/core/KeyValueStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace eng {
namespace {
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};
}  // namespace

KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::open(const std::string& path) {
    close();
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        ENG_ERROR("key-value store: cannot open %s: %s", path.c_str(), db_ ? sqlite3_errmsg(db_) : "?");
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!exec("CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)")) {
        close();
        return false;
    }
    writes_ = 0;
    return true;
}

void KeyValueStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool KeyValueStore::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        ENG_ERROR("key-value store: %s: %s", sql, err ? err : "?");
        sqlite3_free(err);
        return false;
    }
    return true;
}

KeyValueStore::ReadResult KeyValueStore::read(const std::string& key, std::string& out) const {
    if (!db_) return ReadResult::Failed;
    Statement st(db_, "SELECT value FROM data WHERE key = ?1");
    if (!st) return ReadResult::Failed;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st.s);
    if (rc == SQLITE_DONE) return ReadResult::Absent;
    if (rc != SQLITE_ROW) {
        ENG_ERROR("key-value store: cannot read %s: %s", key.c_str(), sqlite3_errmsg(db_));
        return ReadResult::Failed;
    }
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    const int n = sqlite3_column_bytes(st.s, 0);
    out = text ? std::string(text, static_cast<size_t>(n)) : std::string();
    return ReadResult::Found;
}

std::optional<std::string> KeyValueStore::get(const std::string& key) const {
    std::string out;
    if (read(key, out) != ReadResult::Found) return std::nullopt;
    return out;
}

bool KeyValueStore::setBatch(const std::vector<std::pair<std::string, std::string>>& pairs) {
    if (!db_) return false;
    if (pairs.empty()) return true;
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    {
        Statement st(db_, "INSERT INTO data(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        ok = static_cast<bool>(st);
        for (size_t i = 0; ok && i < pairs.size(); ++i) {
            const auto& [k, v] = pairs[i];
            sqlite3_bind_text(st.s, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st.s, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(st.s) == SQLITE_DONE;
            sqlite3_reset(st.s);
            sqlite3_clear_bindings(st.s);
        }
    }
    if (!ok) {
        ENG_ERROR("key-value store: write failed: %s", sqlite3_errmsg(db_));
        exec("ROLLBACK");
        return false;
    }
    if (!exec("COMMIT")) {
        exec("ROLLBACK");
        return false;
    }
    writes_ += pairs.size();
    return true;
}

bool KeyValueStore::remove(const std::string& key) {
    if (!db_) return false;
    Statement st(db_, "DELETE FROM data WHERE key = ?1");
    if (!st) return false;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_DONE;
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    if (!db_) return out;
    Statement st(db_, "SELECT key FROM data ORDER BY key");
    if (!st) return out;
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        out.emplace_back(text ? text : "");
    }
    return out;
}

}  // namespace eng
