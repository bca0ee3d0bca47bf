/*
 * Posted tasks gather in one list under a mutex; drain takes the whole list and runs it on its
 * caller's thread.
 */
#include "engine/core/TaskQueue.h"

namespace eng {

TaskQueue& TaskQueue::main() {
    static TaskQueue q;
    return q;
}

void TaskQueue::post(std::function<void()> task) { postAfter({}, std::move(task)); }

void TaskQueue::postAfter(std::shared_future<void> ready, std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back({std::move(ready), std::move(task)});
}

size_t TaskQueue::drain() {
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Tasks then run with the mutex released, so one that posts does not deadlock.
        batch.swap(tasks_);
    }
    for (auto& t : batch) {
        // Unlike get, wait does not rethrow an exception stored in the future.
        if (t.ready.valid()) t.ready.wait();
        if (t.run) t.run();
    }
    return batch.size();
}

size_t TaskQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace eng
