/*
 * Checks how eng::TrueTypeFont opens, shares and lets go of font files. Each test gets a scratch
 * folder for damaged or copied fonts and asks for faces by path through a static cache, which
 * outlives the test unless TearDown empties it. Captured log lines show why a file was refused,
 * and a count of open descriptors shows whether a face still holds its file.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/media/Font.h"
#include "tests/engine/media/MediaTestSupport.h"

using eng::TrueTypeFont;

namespace {

const std::string kFont = std::string(ZEL_ASSETS) + "/fonts/Zorv.ttf";

int openDescriptors() {
    // The count takes in ".", ".." and the descriptor opendir itself uses, the same surplus on
    // each call, so only the difference between two counts means anything.
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}

}  // namespace

class FontTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        char pattern[] = "/tmp/zel-font-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // A face left in the cache would already hold its file when a later test takes its first
        // count, and the expected rise of one would not come.
        TrueTypeFont::clearCache();
        std::filesystem::remove_all(dir_);
        MediaTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string fontBytes() {
        std::ifstream in(kFont, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir_;
};

TEST_F(FontTest, UnusableFilesGiveNoFaceAndTheirLine) {
    struct Case {
        const char* what;
        std::string path;
        const char* line;
    };
    // The cut file keeps just the 12-byte header of a TrueType file, so the table directory that
    // should follow it is missing.
    const Case cases[] = {
        {"missing", dir_ + "/none.ttf", "font not readable"},
        {"a folder", dir_, "font not readable"},
        {"empty", write("empty.ttf", ""), "not a TrueType font"},
        {"text", write("text.ttf", "no font at all, only words"), "not a TrueType font"},
        {"cut after its header", write("cut.ttf", fontBytes().substr(0, 12)), "not a TrueType font"},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(TrueTypeFont::getAt(c.path), nullptr) << c.what;
        EXPECT_TRUE(logged(c.line) && logged(c.path)) << c.what;
    }
}

TEST_F(FontTest, AFaceReadsItsGlyphsFromTheFile) {
    // A copy elsewhere: the face reads this file, not the pack's.
    const std::string copy = write("copy.ttf", fontBytes());
    TrueTypeFont* font = TrueTypeFont::getAt(copy);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(TrueTypeFont::getAt(copy), font);
    TrueTypeFont* pack = TrueTypeFont::getAt(kFont);
    ASSERT_NE(pack, nullptr);
    for (const uint32_t cp : {uint32_t('Z'), uint32_t('o'), uint32_t('r'), 0xE9u}) {
        TrueTypeFont::Bitmap a, b;
        ASSERT_TRUE(font->glyphBitmap(cp, 20.f, 0.f, a)) << cp;
        ASSERT_TRUE(pack->glyphBitmap(cp, 20.f, 0.f, b)) << cp;
        // Two blank glyphs would also compare equal below, hence the check that there is a picture
        // at all.
        EXPECT_GT(a.width, 0) << cp;
        EXPECT_EQ(a.alpha, b.alpha) << cp;
        EXPECT_EQ(font->advance(cp, 'Z', 20.f), pack->advance(cp, 'Z', 20.f)) << cp;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FontTest, ClearingTheCacheLetsGoOfTheFiles) {
    const int before = openDescriptors();
    ASSERT_NE(TrueTypeFont::getAt(kFont), nullptr);
    EXPECT_EQ(openDescriptors(), before + 1);
    TrueTypeFont::clearCache();
    EXPECT_EQ(openDescriptors(), before);
    // A face that failed keeps nothing open either.
    EXPECT_EQ(TrueTypeFont::getAt(write("empty.ttf", "")), nullptr);
    // The stream inside write() is closed before getAt() runs, so it cannot add to this count.
    EXPECT_EQ(openDescriptors(), before);
}
