#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/tmx/TileMap.h"

using namespace eng;

namespace {

struct RecordingRenderer : Renderer {
    struct Call {
        const Texture* texture;
        std::vector<RenderVertex> vertices;
    };
    std::vector<Call> calls;
    void drawTriangles(const Texture* t, const std::vector<RenderVertex>& v, const BlendFunc&, const GLProgram*) override {
        calls.push_back({t, v});
    }
};

class TileMapNode : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        saved_ = FileUtils::instance().root();
    }
    void TearDown() override {
        FileUtils::instance().setRoot(saved_);
        Director::instance().reset();
        AutoreleasePool::instance().drain();
        TextureCache::instance().removeUnusedTextures();
    }

private:
    std::string saved_;
};

}  // namespace

TEST_F(TileMapNode, DrawsAtlasTilesAndLeavesImageTilesToTheGame) {
    FileUtils::instance().setRoot(ZEL_ASSETS);
    TileMap* map = TileMap::create("map/moorland1.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getContentSize(), Size(1280, 320));
    ASSERT_EQ(map->getLayers().size(), 2u);
    TileMapLayer* ground = map->getLayer("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getTileGIDAt(0, 0), 1u);
    EXPECT_EQ(ground->getTileGIDAt(20, 0), 0u);
    EXPECT_EQ(ground->getTileGIDAt(0, -1), 0u);
    EXPECT_NE(map->getObjectGroup("port"), nullptr);

    RecordingRenderer r;
    map->visit(&r, AffineTransform::IDENTITY, 255);
    // only the ground layer's atlas draws: 100 tiles, two triangles each; the lantern does not
    ASSERT_EQ(r.calls.size(), 1u);
    ASSERT_NE(r.calls[0].texture, nullptr);
    ASSERT_EQ(r.calls[0].vertices.size(), 600u);
    const RenderVertex& bl = r.calls[0].vertices[0];
    const RenderVertex& tr = r.calls[0].vertices[5];
    EXPECT_EQ(bl.pos, Vec2(0, 256));  // row 0 is the top row
    EXPECT_EQ(tr.pos, Vec2(64, 320));
    EXPECT_EQ(bl.u, 0.f);
    EXPECT_EQ(tr.u, 0.25f);
    EXPECT_EQ(bl.v, 0.5f);  // tile 0: the top half of the image, v down
    EXPECT_EQ(tr.v, 0.f);

    map->getLayer("ground")->setVisible(false);
    r.calls.clear();
    map->visit(&r, AffineTransform::IDENTITY, 255);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(TileMapNode, FlippedTilesSwapTheirTextureCorners) {
    FileUtils::instance().setRoot(ZEL_TEST_FIXTURES);
    TileMap* map = TileMap::create("tmx/csv.tmx");
    ASSERT_NE(map, nullptr);
    RecordingRenderer r;
    map->visit(&r, AffineTransform::IDENTITY, 255);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 60u);  // ten tiles
    // the fifth drawn tile is gid 5 at (1, 1), flipped horizontally: its left corner takes the right u
    const RenderVertex* q = &v[4 * 6];
    EXPECT_EQ(q[0].pos, Vec2(16, 16));
    EXPECT_GT(q[0].u, q[1].u);
    // the ninth is gid 1 flipped vertically at (2, 2): its bottom takes the top v
    q = &v[8 * 6];
    EXPECT_EQ(q[0].pos, Vec2(32, 0));
    EXPECT_LT(q[0].v, q[2].v);
    EXPECT_EQ(TileMap::create("tmx/escape.tmx"), nullptr);
}

// Tiled applies the diagonal flip first (an x/y swap that trades the bottom-left and top-right
// corners), then the horizontal and the vertical flip; its 90 degree turns set D with H
// (clockwise) or with V (anticlockwise).
TEST_F(TileMapNode, EveryFlipCombinationShowsTheDocumentedCorners) {
    FileUtils::instance().setRoot(ZEL_TEST_FIXTURES);
    TileMap* map = TileMap::create("tmx/flips.tmx");
    ASSERT_NE(map, nullptr);
    RecordingRenderer r;
    map->visit(&r, AffineTransform::IDENTITY, 255);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 8u * 6);
    // The corners of tile 0 in the 64 x 32 atlas, v down.
    enum Corner { TL, TR, BL, BR };
    const float cornerU[] = {0.f, 0.25f, 0.f, 0.25f}, cornerV[] = {0.f, 0.f, 0.5f, 0.5f};
    // The image corner each drawn corner shows: bottom left, bottom right, top left, top right.
    const struct { const char* flags; Corner bl, br, tl, tr; } cases[] = {
        {"none", BL, BR, TL, TR}, {"H", BR, BL, TR, TL}, {"V", TL, TR, BL, BR},
        {"HV (half turn)", TR, TL, BR, BL}, {"D (x/y swap)", TR, BR, TL, BL},
        {"DH (quarter turn clockwise)", BR, TR, BL, TL}, {"DV (quarter turn anticlockwise)", TL, BL, TR, BR},
        {"DHV (the other diagonal)", BL, TL, BR, TR},
    };
    for (size_t i = 0; i < 8; ++i) {
        const RenderVertex* q = &v[i * 6];  // bl, br, tl, tl, br, tr
        EXPECT_EQ(q[0].pos, Vec2(16.f * i, 0)) << cases[i].flags;
        const std::pair<const RenderVertex*, Corner> drawn[] = {
            {&q[0], cases[i].bl}, {&q[1], cases[i].br}, {&q[2], cases[i].tl}, {&q[5], cases[i].tr}};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(drawn[k].first->u, cornerU[drawn[k].second]) << cases[i].flags << " corner " << k;
            EXPECT_EQ(drawn[k].first->v, cornerV[drawn[k].second]) << cases[i].flags << " corner " << k;
        }
    }
}
