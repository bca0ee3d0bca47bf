// The host's options: values that would run somewhere unintended are refused with the reason.
#include <gtest/gtest.h>

#include <vector>

#include "Options.h"

namespace {

// Builds an argv with the program's name in front. args is taken by value because parseOptions()
// gets writable pointers into its strings; the insert comes before the pointers are collected,
// since it may move the strings.
bool parse(std::vector<std::string> args, host::Options& o, std::string& error) {
    args.insert(args.begin(), "zelzorv");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return host::parseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(HostOptions, UnusableValuesAreRefusedWithTheReason) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--data", ""}, "--data: empty folder name"},
        {{"--assets", ""}, "--assets: empty folder name"},
        {{"--seed", "-1"}, "--seed: not a number from 0 to 4294967295: -1"},
        {{"--seed", "4294967296"}, "--seed: not a number"},
        {{"--size", "100000x480"}, "--size: 100000x480 is larger than a window takes"},
        {{"--size", "800x16385"}, "--size: 800x16385 is larger"},
        {{"--size", "0x480"}, "--size: expected WxH"},
    };
    for (const auto& c : cases) {
        host::Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.says;
        // A match at position 0 is a prefix test, so an expected text may stop early, as in
        // "--seed: not a number".
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
}

TEST(HostOptions, UsableValuesAreTaken) {
    host::Options o;
    std::string error;
    // Both numbers are the largest accepted: 4294967295 is 2^32 - 1, and 16384 is one below the
    // refused 16385.
    ASSERT_TRUE(parse({"--seed", "4294967295", "--size", "16384x480", "--data", "d"}, o, error)) << error;
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.width, 16384);
    EXPECT_EQ(o.data, "d");
}

}  // namespace
