// A child process flushes every document in a loop, one flush a frame, and is killed at random
// moments; after each kill every stored document parses, all of them come from the same flush,
// and no commit that had completed is lost.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "data/SaveFixture.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/TaskQueue.h"

namespace zel::test {
namespace {

// Each frame: every document changes, a flush takes it, and the frame's start hands the flush
// to the writer. Every 16th frame waits for the store and reports the generation it holds.
[[noreturn]] void flushForever(int reportFd, int firstGeneration) {
    DataCenter& d = DataCenter::instance();
    d.reset();
    d.initDB();
    std::vector<std::string> keys;
    for (const auto& key : d.store().keys()) keys.push_back(key);
    int generation = firstGeneration;
    for (;;) {
        ++generation;
        for (const auto& key : keys) d.setCache(key, "gen", eng::Value(generation));
        d.flush(false);
        eng::TaskQueue::main().drain();
        if (generation % 16 == 0) {
            d.sync();
            if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(3);
        }
    }
}

TEST_F(SaveFixture, KilledFlushLeavesOneConsistentFlush) {
    dc().initDB();
    dc().reset();  // no open connection may cross the fork
    std::mt19937 rng(20261226);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int lastGeneration = -1;
    for (int round = 0; round < 12; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            flushForever(fds[1], (round + 1) * 100000);
        }
        close(fds[1]);
        // Wait until the child has stored one generation (bounded, should the child never start).
        pollfd ready{fds[0], POLLIN, 0};
        int synced = 0;
        const bool started = poll(&ready, 1, 30000) == 1 && read(fds[0], &synced, sizeof synced) == sizeof synced;
        if (!started) {
            close(fds[0]);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "round " << round << ": the flushing child did not start";
        }
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        // The last generation the child saw stored before it died.
        for (int g = 0; read(fds[0], &g, sizeof g) == sizeof g;) synced = g;
        close(fds[0]);

        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        const auto keys = kv.keys();
        ASSERT_EQ(keys.size(), 25u) << "round " << round;
        std::set<int> generations;
        for (const auto& key : keys) {
            rapidjson::Document doc;
            ASSERT_TRUE(eng::json::parse(kv.get(key).value_or(""), doc)) << key;
            ASSERT_TRUE(doc.IsObject()) << key;
            generations.insert(eng::json::getInt(doc, "gen", -1));
        }
        ASSERT_EQ(generations.size(), 1u) << "round " << round << ": documents of different flushes";
        const int generation = *generations.begin();
        EXPECT_GE(generation, synced) << "round " << round << ": a completed commit was lost";
        EXPECT_GT(generation, (round + 1) * 100000) << "round " << round;
        EXPECT_GT(generation, lastGeneration);
        lastGeneration = generation;
    }
}

}  // namespace
}  // namespace zel::test
