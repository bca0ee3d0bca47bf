#pragma once
// Work for the main thread, run at the start of each frame in the order it was posted. A task
// posted after a result that another thread finishes runs at the first drain after it was
// posted: that drain waits for the result, so the frame a task runs at never depends on how
// fast the other thread was.
#include <functional>
#include <future>
#include <mutex>
#include <vector>

namespace eng {

class TaskQueue {
public:
    static TaskQueue& main();
    void post(std::function<void()> task);
    // The task runs once ready is satisfied (a broken promise counts as satisfied).
    void postAfter(std::shared_future<void> ready, std::function<void()> task);
    // Runs what was posted before the call, in order, waiting for each task's result;
    // tasks posted meanwhile wait for the next drain.
    size_t drain();
    size_t pending() const;

private:
    struct Task {
        std::shared_future<void> ready;  // invalid: runs at once
        std::function<void()> run;
    };
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace eng
