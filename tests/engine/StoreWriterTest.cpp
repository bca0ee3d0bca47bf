// The store writer commits staged pairs off the caller's thread, one transaction a commit, and
// hands its outcome back only when the caller asks for it.
#include <gtest/gtest.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/StoreWriter.h"

namespace {

TEST(StoreWriter, AKeyStagedTwiceKeepsItsNewestValueInOneCommit) {
    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(":memory:"));
    eng::StoreWriter writer(store);
    writer.stage({{"A", "1"}, {"B", "1"}});
    writer.stage({{"A", "2"}});
    EXPECT_FALSE(writer.commit()) << "no commit had ended";
    const auto outcome = writer.wait();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(writer.commits(), 1u);
    EXPECT_EQ(store.writeCount(), 2u) << "A once, with its newest value";
    EXPECT_EQ(store.get("A"), "2");
    EXPECT_EQ(store.get("B"), "1");
    EXPECT_FALSE(writer.wait()) << "an outcome is taken once";
    EXPECT_FALSE(writer.commit()) << "nothing staged: nothing committed";
    EXPECT_EQ(writer.commits(), 1u);
}

TEST(StoreWriter, AFailedCommitGivesBackWhatItHeldAndWhy) {
    eng::KeyValueStore store;  // never opened: every write fails
    eng::StoreWriter writer(store);
    writer.stage({{"A", "1"}, {"B", "2"}});
    writer.commit();
    writer.stage({{"C", "3"}});
    const auto first = writer.commit();  // the outcome of the first, taken when the second starts
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->ok);
    EXPECT_FALSE(first->error.empty());
    using Pairs = eng::StoreWriter::Pairs;
    EXPECT_EQ(first->failed, (Pairs{{"A", "1"}, {"B", "2"}}));
    const auto second = writer.wait();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->failed, (Pairs{{"C", "3"}}));
}

TEST(StoreWriter, CommitsInTheOrderTheyWereMade) {
    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(":memory:"));
    eng::StoreWriter writer(store);
    for (int i = 0; i < 50; ++i) {
        writer.stage({{"K", std::to_string(i)}});
        writer.commit();
    }
    writer.wait();
    EXPECT_EQ(store.get("K"), "49");
    EXPECT_EQ(writer.commits(), 50u);
}

}  // namespace
