#include <gtest/gtest.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"

TEST(Rand48, MatchesLibcSequence) {
    eng::Rand48 r(42);
    srand48(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.next(), lrand48());
}

TEST(KeyValueStore, RoundTrip) {
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(":memory:"));
    EXPECT_FALSE(kv.get("a"));
    ASSERT_TRUE(kv.setBatch({{"a", "1"}, {"b", "x'y"}}));
    EXPECT_EQ(*kv.get("b"), "x'y");
    EXPECT_EQ(kv.writeCount(), 2u);
}
