#pragma once
// Commits batches of key-value pairs to a KeyValueStore on a thread of its own, so that no disk
// sync happens inside a frame. Pairs are staged on the caller's thread; `commit` hands what is
// staged to the thread as one transaction, in order. A key staged again before its commit
// started keeps only its newest value. The outcome of a commit is taken on the caller's thread
// at a point the caller chooses (the next `commit`, or `wait`), never at whatever moment the
// thread happened to finish, so what the caller sees does not depend on the disk's speed.
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

class KeyValueStore;

using StorePairs = std::vector<std::pair<std::string, std::string>>;
// How a commit ended; at namespace scope so that holders of a writer can name it without this
// header.
struct StoreOutcome {
    bool ok = true;
    std::string error;   // the store's reason when not ok
    StorePairs failed;   // what the failed commit held (its newest values)
};

class StoreWriter {
public:
    using Pairs = StorePairs;
    using Outcome = StoreOutcome;

    explicit StoreWriter(KeyValueStore& store);
    ~StoreWriter();  // finishes what was handed over; what is only staged is dropped
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Adds pairs to the next commit.
    void stage(const Pairs& pairs);
    bool hasStaged() const { return !staged_.empty(); }
    // Waits for the previous commit to end and returns its outcome (none when no commit ended
    // since the last outcome was taken), then hands what is staged (if anything) to the thread.
    std::optional<Outcome> commit();
    // Waits for the commit handed last to end and returns its outcome, as commit does.
    std::optional<Outcome> wait();
    // A commit is handed and not yet ended: commit() would wait for it.
    bool busy() const;
    // Commits finished since the writer was made (tests count them).
    size_t commits() const;

private:
    void run();

    KeyValueStore& store_;
    std::map<std::string, std::string> staged_;  // the caller's thread only

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Pairs handed_;        // the batch the thread is to commit
    bool busy_ = false;   // a batch is handed or being committed
    bool stop_ = false;
    std::optional<Outcome> outcome_;  // of the last commit, until taken
    size_t commits_ = 0;
    std::thread thread_;
};

}  // namespace eng
