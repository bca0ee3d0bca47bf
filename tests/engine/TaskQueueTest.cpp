// The main-thread queue: tasks run in posting order, and a task posted after another thread's
// result runs at the first drain, which waits for that result however late it comes.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/TaskQueue.h"

namespace {

using namespace std::chrono_literals;

TEST(TaskQueue, ATaskAfterAResultRunsAtTheFirstDrainInItsPlace) {
    for (auto delay : {0ms, 50ms}) {
        eng::TaskQueue queue;
        std::vector<std::string> order;
        std::promise<void> done;
        std::string made;  // written by the worker before it keeps its promise
        queue.post([&] { order.push_back("before"); });
        queue.postAfter(done.get_future().share(), [&] { order.push_back("after " + made); });
        queue.post([&] { order.push_back("last"); });
        std::thread worker([&, delay] {
            std::this_thread::sleep_for(delay);
            made = "result";
            done.set_value();
        });
        EXPECT_EQ(queue.drain(), 3u) << delay.count();
        worker.join();
        EXPECT_EQ(order, (std::vector<std::string>{"before", "after result", "last"})) << delay.count();
        EXPECT_EQ(queue.pending(), 0u);
    }
}

TEST(TaskQueue, ABrokenPromiseStillLetsItsTaskRun) {
    eng::TaskQueue queue;
    int runs = 0;
    {
        std::promise<void> abandoned;
        queue.postAfter(abandoned.get_future().share(), [&] { ++runs; });
    }
    queue.drain();
    EXPECT_EQ(runs, 1);
}

TEST(TaskQueue, TasksPostedDuringADrainWaitForTheNext) {
    eng::TaskQueue queue;
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(2); });
    });
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(queue.pending(), 1u);
    queue.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
