/*
 * Collects tasks from any thread under a mutex and runs them, in posting order, on the thread that
 * calls drain.
 */
#include "engine/core/TaskQueue.h"

namespace eng {

TaskQueue& TaskQueue::main() {
    static TaskQueue q;
    return q;
}

void TaskQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t TaskQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap; a task that calls post would otherwise wait on a mutex
        // its own thread holds.
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& t : batch) t();
    return batch.size();
}

size_t TaskQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace eng
