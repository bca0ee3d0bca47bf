/*
 * Checks how the host turns a script into events. parseScript() takes the whole text and gives a
 * list ordered by frame, or an error that names the line and an empty list. readScriptFile() comes
 * before it in use: it loads the text and refuses what is too large or unreadable. The parser is
 * tested on strings alone; the reader needs real paths and makes a temporary folder for them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Script.h"

using host::ScriptEvent;

TEST(HostScript, ParsesEveryEventKind) {
    std::vector<ScriptEvent> evs;
    std::string err;
    // The tap at frame 3 is written first but ends up fourth, behind the down at 1 and the two
    // events at 2. Those two keep their written order, move before up. Comments may fill a line or
    // follow an event.
    ASSERT_TRUE(host::parseScript("# start\n3 tap 400 240\n1 down 1 2 # finger\n2 move 3.5 4\n2 up 3 4\n"
                                  "4 cancel\n5 background\n6 foreground\n7 quit\n",
                                  evs, err)) << err;
    ASSERT_EQ(evs.size(), 8u);
    EXPECT_EQ(evs[0].frame, 1);  // sorted by frame, stable within one
    EXPECT_EQ(evs[0].kind, ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ(evs[1].x, 3.5f);
    EXPECT_EQ(evs[2].kind, ScriptEvent::Kind::Up);
    EXPECT_EQ(evs[3].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ(evs.back().kind, ScriptEvent::Kind::Quit);
}

TEST(HostScript, MalformedLinesNameTheLine) {
    struct Case { const char* text; const char* line; } cases[] = {
        {"1 tap 2\n", "line 1"},          {"\n\nx tap 1 1\n", "line 3"},  {"1 fly\n", "line 1"},
        {"1 quit now\n", "line 1"},       {"-4 quit\n", "line 1"},        {"2\n", "line 1"},
        {"1 down a b\n", "line 1"},       {"0 quit\n1 up 1\n", "line 2"},
        {"\n3 shot\n", "line 2"},        {"3 shot a.png b.png\n", "line 1"},
        {"1 down 1 2 10\n", "line 1"},   {"1 tap 1 2 x\n", "line 1"},  {"1 cancel -1\n", "line 1"},
        {"1 quit 1\n", "line 1"},        {"1 up 1 2 1 1\n", "line 1"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptEvent> evs;
        std::string err;
        EXPECT_FALSE(host::parseScript(c.text, evs, err)) << c.text;
        EXPECT_EQ(err.rfind(c.line, 0), 0u) << c.text << " -> " << err;
        // Nothing is kept from a bad script, not even the good "0 quit" ahead of a faulty second
        // line.
        EXPECT_TRUE(evs.empty());
    }
}

TEST(HostScript, ShotNamesItsFileAndLine) {
    std::vector<ScriptEvent> evs;
    std::string err;
    ASSERT_TRUE(host::parseScript("# pictures\n9 shot out/title.png\n2 tap 1 1\n", evs, err)) << err;
    ASSERT_EQ(evs.size(), 2u);
    EXPECT_EQ(evs[1].kind, ScriptEvent::Kind::Shot);
    EXPECT_EQ(evs[1].frame, 9);
    EXPECT_EQ(evs[1].file, "out/title.png");
    EXPECT_EQ(evs[1].line, 2);
    EXPECT_EQ(evs[0].line, 3);
}

TEST(HostScript, EventsScreensAndLayoutChecksCarryTheirName) {
    const struct { const char* verb; ScriptEvent::Kind kind; } verbs[] = {
        {"event", ScriptEvent::Kind::Event}, {"screen", ScriptEvent::Kind::Screen}, {"layout", ScriptEvent::Kind::Layout}};
    for (const auto& v : verbs) {
        std::vector<ScriptEvent> evs;
        std::string err;
        ASSERT_TRUE(host::parseScript(std::string("9 ") + v.verb + " Arena_Challenge_Win\n", evs, err)) << err;
        ASSERT_EQ(evs.size(), 1u);
        EXPECT_EQ(evs[0].kind, v.kind) << v.verb;
        EXPECT_EQ(evs[0].name, "Arena_Challenge_Win");
        // A name is exactly one word: none and two are both refused.
        for (const std::string bad : {std::string("1 ") + v.verb + "\n", std::string("1 ") + v.verb + " A B\n"}) {
            EXPECT_FALSE(host::parseScript(bad, evs, err)) << bad;
            EXPECT_EQ(err.rfind("line 1", 0), 0u) << err;
        }
    }
}

TEST(HostScript, PointsAndCancelsNameTheirFinger) {
    std::vector<ScriptEvent> evs;
    std::string err;
    ASSERT_TRUE(host::parseScript("1 down 145 100\n2 tap 730 70 1\n3 move 1 1 0\n4 cancel 1\n5 cancel\n", evs, err))
        << err;
    ASSERT_EQ(evs.size(), 5u);
    // The finger is an optional last number and is 0 when left out, for cancel too.
    const int fingers[] = {0, 1, 0, 1, 0};
    for (size_t i = 0; i < evs.size(); ++i) EXPECT_EQ(evs[i].finger, fingers[i]) << i;
}

TEST(HostScript, BytesOfABadLineAreShownEscaped) {
    std::vector<ScriptEvent> evs;
    std::string err;
    EXPECT_FALSE(host::parseScript(std::string("1 t\x01\xff\\p 1 2\n"), evs, err));
    // Unprintable bytes are written as \x and two hex digits. The backslash is escaped too, as
    // \x5c, so that one in the script cannot be mistaken for the start of an escape.
    EXPECT_EQ(err, "line 1: unknown event 't\\x01\\xff\\x5cp'");
    EXPECT_FALSE(host::parseScript(std::string("\x1b[2J quit\n"), evs, err));
    EXPECT_EQ(err, "line 1: bad frame number '\\x1b[2J'");
}

TEST(HostScript, AScriptLargerThan64MbIsRefusedWithItsSize) {
    // A writable array, because mkdtemp() fills in the X's in place.
    char tmpl[] = "/tmp/zel-script-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string big = dir + "/big.txt";
    { std::ofstream(big) << "1 quit\n"; }
    std::filesystem::resize_file(big, host::kMaxScriptBytes + 1);  // sparse: nothing is written
    // The large file is refused with its exact size, 64 * 1024 * 1024 + 1 = 67108865. /dev/zero
    // never ends and has no size to report, so its message gives just the limit.
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {big, "is 67108865 bytes, more than the 67108864 a script may have"},
        {"/dev/zero", "is more than 67108864 bytes"},
        {dir, "is a directory"},
        {dir + "/none.txt", "cannot read script"},
    };
    for (const auto& c : cases) {
        std::string text, err;
        EXPECT_FALSE(host::readScriptFile(c.path, text, err)) << c.path;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_TRUE(text.empty());
    }
    std::string text, err;
    // Exactly the limit is still accepted, and the text comes back in full length.
    std::filesystem::resize_file(big, host::kMaxScriptBytes);
    EXPECT_TRUE(host::readScriptFile(big, text, err)) << err;
    EXPECT_EQ(text.size(), host::kMaxScriptBytes);
    std::filesystem::remove_all(dir);
}
