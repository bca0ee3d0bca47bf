// A child process flushes every document in a loop and is killed at random moments; after each
// kill every stored document parses and all of them come from the same flush.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "data/SaveFixture.h"
#include "engine/core/KeyValueStore.h"

namespace zel::test {
namespace {

[[noreturn]] void flushForever(int readyFd, int firstGeneration) {
    DataCenter& d = DataCenter::instance();
    d.reset();
    d.initDB();
    std::vector<std::string> keys;
    for (const auto& key : d.store().keys()) keys.push_back(key);
    int generation = firstGeneration;
    bool announced = false;
    for (;;) {
        ++generation;
        for (const auto& key : keys) d.setCache(key, "gen", eng::Value(generation));
        d.flush(false);
        if (!announced) {
            announced = write(readyFd, "r", 1) == 1;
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
        // Wait until the child has completed one flush (bounded, should the child never start).
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        const bool started = poll(&ready, 1, 30000) == 1 && read(fds[0], &c, 1) == 1;
        close(fds[0]);
        if (!started) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "round " << round << ": the flushing child did not start";
        }
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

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
        EXPECT_GT(generation, (round + 1) * 100000) << "round " << round;
        EXPECT_GT(generation, lastGeneration);
        lastGeneration = generation;
    }
}

}  // namespace
}  // namespace zel::test
