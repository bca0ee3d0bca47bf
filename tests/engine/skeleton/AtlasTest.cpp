/*
 * Checks how atlas text becomes pages and regions, how a skin atlas overrides regions, and how
 * textures are requested. Regions point at shared pages, and those pointers keep a page alive
 * after its own atlas is gone. Most tests load fixture files, while the malformed cases pass short
 * texts straight to the parser.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/skeleton/Atlas.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng;
using namespace eng::skel;
using skeltest::fixture;

TEST(Atlas, ReadsPagesAndRegions) {
    auto atlas = Atlas::loadFile(fixture("fixture.atlas"));
    // Fatal, because everything below dereferences the atlas.
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    const AtlasPage& p1 = *atlas->pages()[0];
    EXPECT_EQ(p1.name, "fix1.png");
    EXPECT_EQ(p1.path, fixture("fix1.png"));
    EXPECT_EQ(p1.width, 100);
    EXPECT_EQ(p1.height, 50);
    EXPECT_EQ(p1.format, AtlasFormat::RGBA4444);
    EXPECT_EQ(p1.minFilter, AtlasFilter::Nearest);
    EXPECT_EQ(p1.magFilter, AtlasFilter::Linear);
    EXPECT_TRUE(p1.repeatX && p1.repeatY);
    EXPECT_TRUE(atlas->pages()[1]->premultipliedAlpha);

    const AtlasRegion* plain = atlas->findRegion("plain");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->rotated());
    // Texture coordinates are pixels divided by the page size. On the 100 x 50 page, u 0.1 to 0.4
    // is pixels 10 to 40, and v 0.4 to 0.6 is pixels 20 to 30.
    EXPECT_FLOAT_EQ(plain->u, 0.1f);
    EXPECT_FLOAT_EQ(plain->v, 0.4f);
    EXPECT_FLOAT_EQ(plain->u2, 0.4f);
    EXPECT_FLOAT_EQ(plain->v2, 0.6f);

    // A rotated region occupies its size turned on the page.
    const AtlasRegion* turned = atlas->findRegion("turned");
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->degrees, 90);
    // From 0.5 to 0.9 is 40 pixels across the page, although the unrotated image is taller than
    // wide (24 x 44): the region's height lies along the page's width.
    EXPECT_FLOAT_EQ(turned->u, 0.5f);
    EXPECT_FLOAT_EQ(turned->u2, 0.9f);
    EXPECT_FLOAT_EQ(turned->v2, 0.4f);
    EXPECT_EQ(turned->originalWidth, 24);
    EXPECT_EQ(turned->originalHeight, 44);
    EXPECT_EQ(turned->offsetX, 2);
    EXPECT_EQ(turned->offsetY, 3);
    EXPECT_EQ(turned->index, 4);

    // The newer keys: bounds, offsets, rotate in degrees.
    const AtlasRegion* modern = atlas->findRegion("modern");
    ASSERT_TRUE(modern);
    EXPECT_EQ(modern->page, atlas->pages()[1]);
    EXPECT_EQ(modern->x, 1);
    EXPECT_EQ(modern->height, 4);
    EXPECT_EQ(modern->originalWidth, 5);
    EXPECT_EQ(modern->degrees, 90);
    EXPECT_EQ(atlas->findRegion("absent"), nullptr);
}

TEST(Atlas, SkinRegionsReplaceSameNamedOnesAndKeepTheirPagesAlive) {
    auto base = Atlas::loadFile(fixture("fixture.atlas"));
    auto skin = Atlas::loadFile(fixture("fixture-skin.atlas"));
    ASSERT_TRUE(base && skin);
    // A weak pointer watches the page without keeping it alive, so after skin.reset() only the
    // replaced region in base can account for its survival.
    std::weak_ptr<AtlasPage> skinPage = skin->pages()[0];
    // Returns the number of regions replaced, here just "turned".
    EXPECT_EQ(base->replaceRegions(*skin), 1);
    skin.reset();
    ASSERT_FALSE(skinPage.expired());
    const AtlasRegion* turned = base->findRegion("turned");
    EXPECT_EQ(turned->name, "turned");
    EXPECT_EQ(turned->page, skinPage.lock());
    EXPECT_EQ(turned->degrees, 0);
    EXPECT_EQ(turned->width, 8);
    EXPECT_EQ(base->findRegion("plain")->page, base->pages()[0]);
    EXPECT_EQ(base->findRegion("other"), nullptr);  // only same-named regions are taken
    // Both base pages still serve regions ("plain" and "modern"), and the skin's page makes three.
    EXPECT_EQ(base->usedPages().size(), 3u);
}

// A null result from the hook makes the whole call return false, but the texture found for
// fix1.png is kept. The second call therefore asks for fix2.png alone and succeeds.
TEST(Atlas, TexturesComeThroughTheLoaderHook) {
    auto atlas = Atlas::loadFile(fixture("fixture.atlas"));
    ASSERT_TRUE(atlas);
    std::vector<std::string> asked;
    EXPECT_FALSE(atlas->loadTextures([&](const AtlasPage& p) -> std::shared_ptr<void> {
        asked.push_back(p.name);
        if (p.name == "fix2.png") return nullptr;
        return std::make_shared<int>(1);
    }));
    EXPECT_EQ(asked, (std::vector<std::string>{"fix1.png", "fix2.png"}));
    asked.clear();
    EXPECT_TRUE(atlas->loadTextures([&](const AtlasPage& p) -> std::shared_ptr<void> {
        asked.push_back(p.name);
        return std::make_shared<int>(2);
    }));
    EXPECT_EQ(asked, std::vector<std::string>{"fix2.png"});  // resolved pages are not asked again
}

// Each text must be refused with a message. The page name cases show that absolute paths and paths
// climbing out of the folder are errors, like bad numbers or unknown keywords.
TEST(Atlas, MalformedTextIsRejected) {
    const struct { const char* what; const char* text; } cases[] = {
        {"empty", ""},
        {"bad page size", "p.png\nsize: 10\n"},
        {"bad number", "p.png\nsize: 8,8\nr\n xy: a, 1\n"},
        {"bad rotate", "p.png\nsize: 8,8\nr\n rotate: 45\n"},
        {"bad filter", "p.png\nfilter: Linear\n"},
        {"bad format", "p.png\nformat: RGB9\n"},
        {"bad repeat", "p.png\nrepeat: z\n"},
        {"negative size", "p.png\nsize: 8,8\nr\n size: -1, 2\n"},
        {"huge number", "p.png\nsize: 99999999999999,8\n"},
        {"page outside the folders", "../../secret.png\nsize: 8,8\n"},
        {"absolute page", "/etc/page.png\nsize: 8,8\n"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Atlas::parse(c.text, "", error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(Atlas::loadFile(fixture("missing.atlas")));
    // The sink refers to the local lines, so it is removed before that vector dies, and ahead of
    // the fatal assertion that could leave the test early.
    setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("function:"), std::string::npos);
    EXPECT_NE(lines[1].find("missing.atlas"), std::string::npos);
}
