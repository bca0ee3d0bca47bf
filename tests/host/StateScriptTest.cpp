// The test host's scripts: parts cut at "@ STATE" lines, their frames counted within each part,
// errors naming the text's own lines.
#include <gtest/gtest.h>

#include "support/StateScript.h"

namespace {

using host::ScriptEvent;

// The callback that judges the text after "@". It writes only the message: parseStateScript puts
// "line N: " in front, as the expected errors in the last test show.
bool knownState(const std::string& state, std::string& error) {
    if (state == "won" || state == "scene MenuScene") return true;
    error = "unknown state '" + state + "'";
    return false;
}

TEST(StateScript, PartsFollowTheirStatesWithTheirOwnFrames) {
    std::vector<test::ScriptPart> parts;
    std::string err;
    ASSERT_TRUE(test::parseStateScript("30 tap 400 110\n@ won  # the victory\n120 tap 1 2\n5 down 3 4 1\n"
                                       "  @ scene MenuScene\n30 quit\n",
                                       knownState, parts, err))
        << err;
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].state, "");
    ASSERT_EQ(parts[0].events.size(), 1u);
    EXPECT_EQ(parts[0].events[0].frame, 30);
    EXPECT_EQ(parts[1].state, "won");
    ASSERT_EQ(parts[1].events.size(), 2u);
    EXPECT_EQ(parts[1].events[0].frame, 5);  // sorted within the part
    EXPECT_EQ(parts[1].events[0].finger, 1);
    EXPECT_EQ(parts[1].events[1].frame, 120);
    EXPECT_EQ(parts[1].events[1].line, 3);  // the text's own line
    EXPECT_EQ(parts[2].state, "scene MenuScene");
    ASSERT_EQ(parts[2].events.size(), 1u);
    EXPECT_EQ(parts[2].events[0].kind, ScriptEvent::Kind::Quit);
}

TEST(StateScript, AScriptWithoutStatesIsOnePartAndAnEmptyOneHasNoEvents) {
    std::vector<test::ScriptPart> parts;
    std::string err;
    ASSERT_TRUE(test::parseStateScript("1 tap 1 1\n2 quit\n", knownState, parts, err)) << err;
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].events.size(), 2u);
    // parts still holds the two events of the first parse, so this passes only if parsing replaces
    // the old content instead of adding to it.
    ASSERT_TRUE(test::parseStateScript("", knownState, parts, err)) << err;
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].events.empty());
}

TEST(StateScript, BadLinesAndUnknownStatesNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"1 tap 1 1\n@ lost\n", "line 2: unknown state 'lost'"},
        {"@ won\n1 fly\n", "line 2"},
        {"@ won\n\n@ scene MenuScene\n1 tap 1\n", "line 4"},
        {"@\n", "line 1: unknown state ''"},
    };
    for (const Case& c : cases) {
        std::vector<test::ScriptPart> parts;
        std::string err;
        EXPECT_FALSE(test::parseStateScript(c.text, knownState, parts, err)) << c.text;
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << c.text << " -> " << err;
    }
}

}  // namespace
