/*
 * Two threads pass one batch at a time through handed_, and busy_ says whose turn it is. The
 * caller fills staged_ without a lock; commit copies it to handed_ and signals wake_. The run loop
 * writes the batch, stores the outcome and signals idle_, which commit, wait and the destructor
 * wait for.
 */
#include "engine/core/StoreWriter.h"

#include "engine/core/KeyValueStore.h"

namespace eng {

// thread_ is declared last, so the mutex and flags that run uses exist before it starts.
StoreWriter::StoreWriter(KeyValueStore& store) : store_(store), thread_([this] { run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !busy_; });
        // Set only once idle: run tests stop_ first and would otherwise leave a handed batch
        // unwritten.
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StoreWriter::stage(const Pairs& pairs) {
    for (const auto& [key, value] : pairs) staged_[key] = value;
}

std::optional<StoreWriter::Outcome> StoreWriter::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
    return std::exchange(outcome_, std::nullopt);
}

std::optional<StoreWriter::Outcome> StoreWriter::commit() {
    auto previous = wait();
    if (staged_.empty()) return previous;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handed_.assign(staged_.begin(), staged_.end());
        busy_ = true;
    }
    staged_.clear();
    wake_.notify_one();
    return previous;
}

bool StoreWriter::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_;
}

size_t StoreWriter::commits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commits_;
}

void StoreWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (busy_ && !handed_.empty()); });
        if (stop_) return;
        Pairs batch = std::move(handed_);
        handed_.clear();
        lock.unlock();
        // Written with the mutex released, so busy() and commits() do not block on the disk.
        const bool ok = store_.setBatch(batch);
        Outcome done;
        if (!ok) done = Outcome{false, store_.lastError(), std::move(batch)};
        lock.lock();
        outcome_ = std::move(done);
        ++commits_;
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace eng
