/*
 * Checks how labels measure, wrap and draw text, mostly against exact pixel sizes. Those sizes
 * depend on the font file, so another font would change the expected numbers. Layout needs no
 * renderer: sizes are read straight after a label is created or changed. Only the last test draws,
 * into a renderer that records its calls and vertices.
 */
#include <gtest/gtest.h>

#include "engine/media/Label.h"
#include "engine/media/RecordingRenderer.h"
#include "tests/engine/media/MediaTestSupport.h"

using eng::Label;
using eng::RefPtr;
using eng::Size;
using eng::TTFConfig;

// The game font "Zorv.ttf" is DejaVu Sans (fonts-dejavu-core), placed in the content pack at configure time.
class LabelTest : public MediaTest {
protected:
    void SetUp() override {
        // The base class saves the old root and search paths and then sets its own, so it has to
        // run before the two lines below. Its TearDown puts the saved ones back.
        MediaTest::SetUp();
        eng::FileUtils::instance().setRoot(ZEL_ASSETS);
        eng::FileUtils::instance().setSearchPaths({"fonts", "ui"});
    }
};

TEST_F(LabelTest, TrueTypeContentSizes) {
    // A maxLineWidth of 0 means no limit. An outline of 2 adds 4 to both sides of the box: 46 by
    // 23 becomes 50 by 27. Height grows by whole lines, so two lines at size 12 take 2 * 14 = 28.
    // Empty text has no line and no size.
    struct Case {
        const char* text;
        float size;
        int outline;
        float maxLineWidth;
        Size expected;
        int lines;
    } cases[] = {
        {"Zorv", 20.f, 0, 0.f, {46, 23}, 1},
        {"Zorv", 12.f, 0, 0.f, {27, 14}, 1},
        {"Zorv", 20.f, 2, 0.f, {50, 27}, 1},               // outline on every side
        {"Zorv\nZorv", 20.f, 0, 0.f, {46, 46}, 2},
        {"Zorv Zorv Zorv", 12.f, 0, 0.f, {89, 14}, 1},
        {"Zorv Zorv Zorv", 12.f, 0, 60.f, {58, 28}, 2},   // wraps at the space
        {"12345", 20.f, 0, 60.f, {52, 46}, 2},            // no space: wraps inside the word
        {"", 20.f, 0, 0.f, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        RefPtr<Label> l = Label::createWithTTF(TTFConfig("Zorv.ttf", c.size, false, c.outline), c.text,
                                               eng::TextHAlignment::LEFT, c.maxLineWidth);
        ASSERT_TRUE(l) << c.text;
        EXPECT_EQ(l->getContentSize(), c.expected) << c.text << " at " << c.size;
        EXPECT_EQ(l->getStringNumLines(), c.lines) << c.text;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(LabelTest, WrappedLinesStayWithinTheMaximum) {
    // Covers long words after short ones, runs of several spaces and text with no space at all,
    // the cases where a break could overrun the limit or leave an empty line.
    const char* texts[] = {"Zorv Zorvzorvzorvzorv Zo", "a bcdefghijklmnopqrstuvwxyz", "Zorv  Zorv   Zorv", "12345678901234567890"};
    for (const char* t : texts) {
        for (float max : {30.f, 45.f, 60.f}) {
            RefPtr<Label> l = Label::createWithTTF(TTFConfig("Zorv.ttf", 12.f), t, eng::TextHAlignment::LEFT, max);
            ASSERT_TRUE(l);
            EXPECT_LE(l->getContentSize().width, max) << t << " / " << max;
            for (float w : l->getLineWidths()) EXPECT_GT(w, 0.f) << t << " / " << max;  // no empty lines
        }
    }
}

TEST_F(LabelTest, DimensionsFixTheBoxAndWrapToItsWidth) {
    RefPtr<Label> l = Label::createWithTTF("Zorv Zorv Zorv", "Zorv.ttf", 12.f, Size(60, 100),
                                           eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    ASSERT_TRUE(l);
    // The box keeps its given size although the two lines fill only 28 of its 100 units of height.
    EXPECT_EQ(l->getContentSize(), Size(60, 100));
    EXPECT_EQ(l->getStringNumLines(), 2);
    // Zero for both removes the box and its wrapping, so the text is one line again, 89 by 14.
    l->setDimensions(0, 0);
    EXPECT_EQ(l->getContentSize(), Size(89, 14));
}

TEST_F(LabelTest, ChangesRelayout) {
    RefPtr<Label> l = Label::createWithTTF(TTFConfig("Zorv.ttf", 20.f), "Zorv");
    ASSERT_TRUE(l);
    l->enableOutline(eng::Color4B::BLACK, 2);
    EXPECT_EQ(l->getContentSize(), Size(50, 27));
    l->enableOutline(eng::Color4B::BLACK);  // colour only
    EXPECT_EQ(l->getOutlineSize(), 2);
    l->setString("Zorv\nZorv");
    // The outline goes around the whole block, not each line: 2 * 23 + 4 = 50.
    EXPECT_EQ(l->getContentSize(), Size(50, 50));
    // The new configuration replaces the old one with its outline, so the size is that of plain
    // text: 27 wide and 2 * 14 = 28 high.
    l->setTTFConfig(TTFConfig("Zorv.ttf", 12.f, true));
    EXPECT_TRUE(l->getTTFConfig().distanceFieldEnabled);
    EXPECT_EQ(l->getContentSize(), Size(27, 28));
    EXPECT_EQ(l->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, MissingFontIsNullWithALogLine) {
    EXPECT_FALSE(Label::createWithTTF(TTFConfig("Nope.ttf", 20.f), "x"));
    EXPECT_TRUE(logged("Nope.ttf"));
}

TEST_F(LabelTest, CharMapIsGlyphsTimesWidth) {
    RefPtr<Label> l = Label::createWithCharMap("Number/damage.png", 25, 36, '0');
    ASSERT_TRUE(l);
    // Without text the width is 0 but the height stays that of one cell. Each character then adds
    // one cell width, so four give 4 * 25 = 100.
    EXPECT_EQ(l->getContentSize(), Size(0, 36));
    l->setString("1234");
    EXPECT_EQ(l->getContentSize(), Size(100, 36));
    RefPtr<eng::LabelAtlas> time = eng::LabelAtlas::create("01:25", "Number/timeNum.png", 12, 17, '"');
    ASSERT_TRUE(time);
    EXPECT_EQ(time->getContentSize(), Size(60, 17));
    EXPECT_TRUE(time->isCharMap());
}

TEST_F(LabelTest, DrawsOnlyWithARenderer) {
    RefPtr<Label> num = Label::createWithCharMap("Number/damage.png", 25, 36, '0');
    num->setString("1x2");  // 'x' is outside the map and draws nothing
    num->enableShadow();
    eng::RecordingRenderer r;
    num->visit(&r, eng::AffineTransform::IDENTITY, 255);
    ASSERT_EQ(r.calls().size(), 2u);  // shadow, then the glyphs
    // A drawn glyph takes two triangles, six vertices, so '1' and '2' give 12. The 'x' still takes
    // up its cell: the label is 3 * 25 = 75 wide, and half of that is the 37.5 subtracted below.
    EXPECT_EQ(r.calls()[1], "triangles 12 tex");
    // The second glyph ('2') sits two widths in: its first vertex at x = 50 - anchor offset.
    EXPECT_FLOAT_EQ(r.lastVertices()[6].pos.x, 50.f - 37.5f);

    RefPtr<Label> text = Label::createWithTTF(TTFConfig("Zorv.ttf", 20.f, false, 1), "Zorv");
    EXPECT_TRUE(text->getTextTexture());  // rasterised on demand
    // The outline of 1 adds a pixel on both sides of the 46 wide text.
    EXPECT_EQ(text->getTextTexture()->getPixelsWide(), 48);
    ASSERT_TRUE(text->getTextTexture()->hasPixels());
    // White glyphs over a black outline: both show in the pixels.
    int white = 0, black = 0;
    const auto& px = text->getTextTexture()->getPixels();
    // Four bytes make a pixel, with alpha last. Only fully opaque pixels count, which leaves out
    // the soft edges of the glyphs, and the first colour byte is enough to tell white from black.
    for (size_t i = 0; i < px.size(); i += 4) {
        if (px[i + 3] == 255 && px[i] == 255) ++white;
        if (px[i + 3] == 255 && px[i] == 0) ++black;
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    r.clearCalls();
    text->visit(&r, eng::AffineTransform::IDENTITY, 255);
    // The whole text is one textured rectangle of two triangles. The outline is already in the
    // texture and needs no call of its own.
    EXPECT_EQ(r.calls(), std::vector<std::string>{"triangles 6 tex"});
}
