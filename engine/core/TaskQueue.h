#pragma once
// Work posted from other threads, run on the main thread at the start of each frame.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class TaskQueue {
public:
    static TaskQueue& main();
    void post(std::function<void()> task);
    // Runs what was posted before the call; tasks posted meanwhile wait for the next drain.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace eng
