#pragma once
// A key-value store in one SQLite file: table data(key TEXT PRIMARY KEY, value TEXT).
// Statements use bound parameters only; a batch of writes commits in one transaction.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace eng {

class KeyValueStore {
public:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore();

    // path ":memory:" opens a private in-memory store.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    enum class ReadResult { Found, Absent, Failed };
    // Tells an absent key from a read that failed (busy, damaged file, closed store).
    ReadResult read(const std::string& key, std::string& out) const;
    std::optional<std::string> get(const std::string& key) const;
    bool set(const std::string& key, const std::string& value) { return setBatch({{key, value}}); }
    // All pairs in one transaction: either all are stored or none.
    bool setBatch(const std::vector<std::pair<std::string, std::string>>& pairs);
    bool remove(const std::string& key);
    std::vector<std::string> keys() const;

    // Number of rows written since open (tests count writes).
    size_t writeCount() const { return writes_; }

private:
    bool exec(const char* sql);
    sqlite3* db_ = nullptr;
    size_t writes_ = 0;
};

}  // namespace eng
