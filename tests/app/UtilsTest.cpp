/*
 * Checks text, conversion, weighted-choice and time helpers against small tables of inputs. The
 * random generator is seeded and the clock is injected, so the outcomes do not vary from run to
 * run.
 */
#include <gtest/gtest.h>

#include "app/Utils.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

using namespace zel;

// Minutes are not folded into hours, so 6000 s reads 100:00, and negative input is shown as zero.
TEST(TimeText, MinutesAndSeconds) {
    struct Case { int seconds; const char* text; } cases[] = {
        {0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {600, "10:00"}, {6000, "100:00"}, {-5, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(makeTimeStr(c.seconds), c.text) << c.seconds;
}

// The last field counts sixtieths and is cut off, not rounded: 0.99 * 60 = 59.4 gives 59.
TEST(TimeText, SixtiethsOfASecond) {
    struct Case { float seconds; const char* text; } cases[] = {
        {65.5f, "01'05\"30"}, {9.99f, "00'09\"59"}, {0.0f, "00'00\"00"}, {-3.0f, "00'00\"00"},
    };
    for (const auto& c : cases) EXPECT_EQ(makeTimeMilStr(c.seconds), c.text) << c.seconds;
}

// Empty pieces at the start or in the middle are kept, but a trailing separator adds none. Old
// contents of the output vector are discarded.
TEST(Text, Split) {
    struct Case { const char* text; std::vector<std::string> pieces; } cases[] = {
        {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {}}, {"abc", {"abc"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out{"stale"};
        strsplit(c.text, ',', out);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

TEST(Text, ReplaceEveryMarker) {
    std::string t = "a|0|b|0|";
    EXPECT_EQ(strreplace(t, "|0|", "7"), "a7b7");
    EXPECT_EQ(t, "a7b7");
}

// The search must continue after the inserted text, or it would find the pattern inside it
// forever. An empty pattern changes nothing.
TEST(Text, ReplaceWithTextContainingThePatternEnds) {
    std::string t = "x|0|y";
    EXPECT_EQ(strreplace(t, "|0|", "<|0|>"), "x<|0|>y");
    std::string empty = "abc";
    EXPECT_EQ(strreplace(empty, "", "z"), "abc");
}

TEST(Conversions, StreamSemantics) {
    EXPECT_EQ(to_int("  42abc"), 42);
    EXPECT_EQ(to_int("-7"), -7);
    EXPECT_FLOAT_EQ(to_float("2.5x"), 2.5f);
    EXPECT_EQ(to_string(12), "12");
    EXPECT_EQ(to_string(1.5f), "1.5");
    EXPECT_EQ(to_string(DIAMOND{30}), "30");
}

TEST(Conversions, CurrencyIcons) {
    EXPECT_STREQ(getItemIconName(2000), "money");
    EXPECT_STREQ(getItemIconName(2111), "diamond");
    EXPECT_STREQ(getItemIconName(2210), "meetBig");
    // An id without an icon gives null, which callers have to expect.
    EXPECT_EQ(getItemIconName(10112), nullptr);
}

// Returns an index chosen in proportion to its weight, or -1 if the weights sum to zero. For {1,
// 2, 0}, about 1000 and 2000 of the 3000 draws are expected, and none for the last.
TEST(Roll, Weights) {
    eng::sharedMt().seed(7);
    EXPECT_EQ(roll({0, 0}), -1);
    EXPECT_EQ(roll({}), -1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(roll({0, 5}), 1);
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) ++counts[roll({1, 2, 0})];
    EXPECT_EQ(counts[2], 0);
    EXPECT_GT(counts[1], counts[0]);
}

TEST(Time, ThroughTheInjectedClock) {
    eng::ManualClock clock(2'000'000'000);  // past the 32-bit millisecond range
    clock.advanceSeconds(0.25);
    eng::setClock(&clock);
    EXPECT_EQ(getLocalTime(), 2'000'000'000);
    EXPECT_EQ(getMillisecond(), 2'000'000'000'250LL);
    EXPECT_EQ(getUsecond(), 250000);
    // The tick keeps the low 32 bits of the millisecond count, here 2840207610, so it wraps
    // around.
    EXPECT_EQ(TimeUtils::getTick(), static_cast<uint32_t>(2'000'000'000'250LL));
    // The clock lives on this test's stack, so it must be uninstalled before the function returns.
    eng::setClock(nullptr);
}
