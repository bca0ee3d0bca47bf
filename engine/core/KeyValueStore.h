#pragma once
// A key-value store in one SQLite file: table data(key TEXT PRIMARY KEY, value TEXT).
// Statements use bound parameters only; a batch of writes commits in one transaction.
// A damaged file is never written: on open it is kept aside and the store rebuilt from the rows
// it still yields. Every error line names the file and SQLite's message. A new file gets its
// table in the transaction of its first write, so that opening it syncs nothing.
#include <atomic>
#include <functional>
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

    // path ":memory:" opens a private in-memory store. A file that SQLite's quick check finds
    // damaged (or that is no database) is renamed to path + ".bad." + Unix seconds and a new
    // file is built from every row a full scan of it can read, with an error line.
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
    // True when a write could be stored now (the write lock and the journal are taken, the row
    // rolled back); false with lastError() when not.
    bool probeWrite();
    std::vector<std::string> keys() const;

    // Number of rows written since open (tests count writes).
    size_t writeCount() const { return writes_; }
    const std::string& path() const { return path_; }
    // SQLite's message of the last failure ("" when none), "not open" for a closed store.
    const std::string& lastError() const { return lastError_; }
    // Where the damaged file found by the last open was kept ("" when it was sound).
    const std::string& keptDamaged() const { return keptDamaged_; }

private:
    bool openFile();
    bool recover(const std::string& why);
    bool exec(const char* sql);
    // Whether the file has the table data; none (with lastError) when the file cannot be read.
    std::optional<bool> hasTable();
    // Inside a write transaction: makes the table a new file does not have yet.
    bool createTableInTransaction();
    void fail(const char* what) const;
    void checkColumns();
    // Open and this store's own table; else false with lastError() saying why.
    bool writable() const;
    // Runs a clean-up step (a rollback) without letting its error replace the one being reported.
    void keepFirstError(const std::function<void()>& cleanUp);
    sqlite3* db_ = nullptr;
    size_t writes_ = 0;
    std::string path_;
    mutable std::string lastError_;
    std::string keptDamaged_;
    // Why the table is not this store's own ("" when it is): the store is then never written.
    std::string foreign_;
    // The file has no table yet (a new file): reads find nothing; the first write makes it. Set
    // by the writer's thread, read by the caller's.
    std::atomic<bool> tableMissing_{false};
};

}  // namespace eng
