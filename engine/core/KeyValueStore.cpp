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

std::optional<std::string> KeyValueStore::get(const std::string& key) const {
    if (!db_) return std::nullopt;
    Statement st(db_, "SELECT value FROM data WHERE key = ?1");
    if (!st) return std::nullopt;
    sqlite3_bind_text(st.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    int n = sqlite3_column_bytes(st.s, 0);
    return text ? std::string(text, static_cast<size_t>(n)) : std::string();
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
