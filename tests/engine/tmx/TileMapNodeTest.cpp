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
