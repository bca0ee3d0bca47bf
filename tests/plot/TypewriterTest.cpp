// The typewriter text: lines cut by bytes but never inside a UTF-8 character, at most seven
// lines, read one after another, then the callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellFixture.h"
#include "engine/media/DrawNode.h"
#include "plot/LabelClippingNode.h"
#include "plot/ScrollDailog.h"
#include "resource/ResourceManager.h"

namespace zel::test {
namespace {

// The top bits of the first byte give the length of a character: 0xE5 >> 4 is 14, so three bytes.
// A continuation byte in first place, such as 0x97, matches no pattern and gives 0, which fails.
// An empty string is valid.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Checked before the inner loop so that s[i + k] stays inside the string; a character cut
        // off at the end of a line fails here.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

std::string repeat(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// A line takes as many whole characters as fit into perLine bytes. With 51, two-byte characters
// stop at 25, which is 50 bytes, and four-byte ones at 12, which is 48. In the mixed row "ab" and
// 16 three-byte characters make 50 bytes; the next would reach 53, so it moves down with "cd" and
// makes 5.
TEST(Typewriter, LinesAreCutOnlyBetweenCharacters) {
    struct Case {
        const char* what;
        std::string text;
        int perLine;
        std::vector<size_t> sizes;  // bytes of each line
    } const cases[] = {
        {"empty text: one empty line", "", 54, {0}},
        {"54 bytes: exactly one line", std::string(54, 'a'), 54, {54}},
        {"55 bytes: a second line of one", std::string(55, 'a'), 54, {54, 1}},
        {"400 bytes: seven lines, the rest dropped", std::string(400, 'a'), 54, {54, 54, 54, 54, 54, 54, 54}},
        {"three-byte characters fit whole", repeat("\xe5\xad\x97", 20), 51, {51, 9}},
        {"two-byte characters: 51 would split one", repeat("\xc3\xa9", 30), 51, {50, 10}},
        {"four-byte characters", repeat("\xf0\x9f\x8c\x99", 15), 51, {48, 12}},
        {"mixed widths", "ab" + repeat("\xe5\xad\x97", 17) + "cd", 51, {50, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = ScrollDailog::cutLines(c.text, c.perLine);
        // Has to stop the case on a mismatch, because the loop below uses the line index on
        // c.sizes.
        ASSERT_EQ(lines.size(), c.sizes.size());
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), c.sizes[i]) << "line " << i;
            EXPECT_TRUE(validUtf8(lines[i])) << "line " << i;
            joined += lines[i];
        }
        // With fewer lines than the maximum nothing was dropped, so the pieces must add up to the
        // text. At seven lines the end may be missing: of 400 bytes only 7 * 54 = 378 are kept.
        if (lines.size() < static_cast<size_t>(ScrollDailog::MAX_LINES)) {
            EXPECT_EQ(joined, c.text);
        }
    }
}

using TypewriterScene = ShellFixture;

TEST_F(TypewriterScene, LinesRevealInTurnThenCallBackOnce) {
    eng::Scene* scene = runPlainScene();
    FontConfig font = ResourceManager::instance().getFontConfig();
    font.fontSize = 22;
    ScrollDailog* dialog = ScrollDailog::createWithParam(font, 30.f);
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    int calls = 0;
    dialog->setCallBackFunc([&] { ++calls; });
    dialog->setContent(repeat("\xe5\xad\x97", 20), 51, 0.5f);  // two lines of 0.5 s each
    ASSERT_EQ(dialog->getLineCount(), 2);
    // 17 characters of three bytes fill the limit of 51 exactly; the other three go to the second
    // line.
    EXPECT_EQ(dialog->getLine(0)->getText().size(), 51u);
    dialog->startDailog();
    // About a third of a second, well inside the first line's half second.
    frames(20);
    EXPECT_EQ(dialog->getCurrentLine(), 0);
    EXPECT_EQ(dialog->getLine(0)->getReadState(), LabelClippingNode::READ_READING);
    // 90 frames in all, or 1.5 s, which is past the end of both lines at 1 s.
    frames(70);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(dialog->getLine(1)->getReadState(), LabelClippingNode::READ_DONE);
    // Further frames after the end must not call back again.
    frames(30);
    EXPECT_EQ(calls, 1);

    // Shown at once: every line read, no callback.
    dialog->resetDailog();
    dialog->setContent("short", 51, 0.f);
    dialog->startDailog();
    frames(1);
    dialog->endDailog();
    EXPECT_EQ(dialog->getLine(0)->getReadState(), LabelClippingNode::READ_DONE);
    // The stencil uncovers the text from the left, so its x equals the text width once the whole
    // line shows.
    EXPECT_EQ(dialog->getLine(0)->getStencil()->getPosition().x, dialog->getLine(0)->getTextWidth());
    frames(10);
    // Ending by hand leaves the counter at the 1 from the first run, also in the frames that
    // follow.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zel::test
