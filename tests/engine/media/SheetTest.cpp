/*
 * Loads sprite sheets from the fixtures and checks the frames they put in the shared cache:
 * rectangle, turn, offset, source size and texture. It then covers the ways a sheet can fail, both
 * when loaded into the cache and when checked by eng::checkSheetFile, which works from a path
 * without the cache being asked. The content pack's sheets and the geometry parsers come last.
 */
#include <gtest/gtest.h>

#include "engine/media/Plist.h"
#include "engine/media/SpriteFrameCache.h"
#include "tests/engine/media/MediaTestSupport.h"

using eng::Rect;
using eng::Size;
using eng::SpriteFrameCache;
using eng::Vec2;

class SheetTest : public MediaTest {};

TEST_F(SheetTest, FramesOfBothKeyFormatsWithRotationOffsetAndSourceSize) {
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("mini.plist"));
    EXPECT_EQ(cache.count(), 4u);

    eng::SpriteFrame* a = cache.getSpriteFrameByName("mini/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(0, 0, 20, 10));
    EXPECT_FALSE(a->isRotated());
    EXPECT_EQ(a->getOffset(), Vec2(1, -2));
    EXPECT_EQ(a->getOriginalSize(), Size(24, 16));
    EXPECT_EQ(a->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(a->getTexture()->getPixelsHigh(), 32);

    eng::SpriteFrame* b = cache.getSpriteFrameByName("mini/b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isRotated());
    // The size is the upright one; the turn itself is told by isRotated().
    EXPECT_EQ(b->getRect().size, Size(30, 12));
    EXPECT_EQ(b->getTexture(), a->getTexture());

    eng::SpriteFrame* c = cache.getSpriteFrameByName("mini/c.png");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getRect(), Rect(40, 0, 16, 16));
    EXPECT_NE(cache.findSpriteFrame("mini/c-alias.png"), nullptr);
    EXPECT_TRUE(errors.empty());
}

// One picture, trimmed from 26 x 16 to 20 x 12, in each key format. Formats 2 and 3 store it
// turned; format 3 gives its texture rectangle as stored (12 x 20) and its upright size apart.
// Formats 0 and 1 cannot turn a frame.
TEST_F(SheetTest, ATrimmedFrameReadsTheSameInEveryFormat) {
    auto& cache = SpriteFrameCache::instance();
    // The turned frames cover 12 x 20 on the page, here x 40 to 52 and y 2 to 22, yet getRect()
    // must give 20 x 12 from the same corner, so a caller reads one size in all four formats.
    const struct { int format; Rect rect; bool rotated; } cases[] = {
        {0, Rect(20, 14, 20, 12), false},
        {1, Rect(20, 14, 20, 12), false},
        {2, Rect(40, 2, 20, 12), true},
        {3, Rect(40, 2, 20, 12), true},
    };
    for (const auto& c : cases) {
        const std::string sheet = "format" + std::to_string(c.format) + ".plist";
        ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet)) << sheet;
        // The format number is part of the frame name, so the four sheets can stay in the cache
        // together without hiding one another.
        eng::SpriteFrame* f = cache.getSpriteFrameByName("format" + std::to_string(c.format) + "/knight.png");
        ASSERT_NE(f, nullptr) << sheet;
        EXPECT_EQ(f->getRect(), c.rect) << sheet;
        EXPECT_EQ(f->isRotated(), c.rotated) << sheet;
        EXPECT_EQ(f->getOffset(), Vec2(2, -1)) << sheet;
        EXPECT_EQ(f->getOriginalSize(), Size(26, 16)) << sheet;
        std::string error;
        EXPECT_TRUE(eng::checkSheetFile(std::string(ZEL_TEST_FIXTURES) + "/media/" + sheet, error)) << error;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SheetTest, MissingFrameIsNullWithALogLine) {
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("mini.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("mini/none.png"), nullptr);
    EXPECT_TRUE(logged("mini/none.png"));
}

TEST_F(SheetTest, RemovingASheetDropsOnlyItsFrames) {
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("mini.plist"));
    // A frame on the same texture, told from the sheet's own mini/b.png by its pointer.
    eng::SpriteFrame* own = eng::SpriteFrame::create(cache.findSpriteFrame("mini/a.png")->getTexture(), Rect(0, 0, 1, 1));
    cache.addSpriteFrame(own, "mini/b.png");  // taken over by hand
    cache.removeSpriteFramesFromFile("mini.plist");
    EXPECT_EQ(cache.findSpriteFrame("mini/a.png"), nullptr);
    // Removal must look at the frame and not just at its name: the sheet brought in a mini/b.png,
    // but that name now holds another frame, which stays.
    EXPECT_EQ(cache.findSpriteFrame("mini/b.png"), own);
    EXPECT_FALSE(cache.isSheetLoaded("mini.plist"));
    // A sheet still marked as loaded could be skipped here, and mini/a.png would not come back.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("mini.plist"));
    EXPECT_NE(cache.findSpriteFrame("mini/a.png"), nullptr);
}

TEST_F(SheetTest, UnusableSheetsFailWithAnErrorLine) {
    auto& cache = SpriteFrameCache::instance();
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {{"none.plist", "none.plist"},
                 {"broken.plist", "broken.plist"},
                 {"escape.plist", "unsafe"},
                 {"format7.plist", "unknown format 7"},
                 {"nopage.plist", "absent.png\": missing"}};
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.file)) << c.file;
        EXPECT_TRUE(logged(c.message)) << c.file;
    }
    // A sheet that fails must not leave some of its frames behind, whichever step it failed at.
    EXPECT_EQ(cache.count(), 0u);
}

// The check hands its reason back through error, which is emptied before each failing case so that
// an earlier reason cannot pass for a later one. A frame outside its texture and a page that is
// not a PNG file are tried here but not in the load test above.
TEST_F(SheetTest, CheckSheetFile) {
    const std::string dir = std::string(ZEL_TEST_FIXTURES) + "/media/";
    std::string error;
    EXPECT_TRUE(eng::checkSheetFile(dir + "mini.plist", error)) << error;
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {{"outside.plist", "outside the texture"},
                 {"escape.plist", "unsafe"},
                 {"broken.plist", "bad or missing"},
                 {"missing.plist", "cannot read"},
                 {"format7.plist", "unknown format 7"},
                 {"nopage.plist", "texture \"absent.png\" missing"},
                 {"notpage.plist", "texture \"notpng.png\" is not a PNG file"}};
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(eng::checkSheetFile(dir + c.file, error)) << c.file;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(SheetTest, ContentPackSheetsAreValid) {
    const std::string assets = ZEL_ASSETS;
    for (const char* sheet : {"/icon/icon.plist", "/ui/Common0.plist", "/ui/talk.plist"}) {
        std::string error;
        EXPECT_TRUE(eng::checkSheetFile(assets + sheet, error)) << error;
    }
}

// Needs no fixture, as the parsers are given plain strings. Spaces are optional, but the number of
// parts must match: one number for a point or three pairs for a rectangle fail, as does a part
// that is no number.
TEST(Plist, GeometryStrings) {
    Rect r;
    EXPECT_TRUE(eng::plist::parseRect("{{1, 2}, {3.5,4}}", r));
    EXPECT_EQ(r, Rect(1, 2, 3.5f, 4));
    Vec2 v;
    EXPECT_FALSE(eng::plist::parseVec2("{1}", v));
    EXPECT_FALSE(eng::plist::parseVec2("{1,x}", v));
    EXPECT_FALSE(eng::plist::parseRect("{{1,2},{3,4},{5,6}}", r));
}
