// A shot of a window frame: two frames of a small sheet drawn at known places, written as a
// PNG before the swap and read back from the file: their colours there, the clear colour
// elsewhere.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/SdlWindow.h"
#include "engine/core/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The pixel of a top-first picture at design point (x, y) of an 800 x 480 frame (origin bottom left).
std::array<int, 4> at(const eng::Image& img, int x, int y) {
    const size_t i = (static_cast<size_t>(479 - y) * 800 + static_cast<size_t>(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

bool near(const std::array<int, 4>& c, int r, int g, int b) {
    auto close = [](int a, int e) { return std::abs(a - e) <= 8; };
    return close(c[0], r) && close(c[1], g) && close(c[2], b) && c[3] == 255;
}

}  // namespace

TEST(WindowShot, SheetFramesAtTheirPlaces) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb to render)";
    auto& d = eng::Director::instance();
    d.reset();
    d.setFrameSize(eng::Size(800, 480));
    d.setDesignResolutionSize(800, 480, eng::ResolutionPolicy::FixedHeight);
    auto window = eng::SdlWindow::open(eng::Size(800, 480), "shot test");
    if (!window) GTEST_SKIP() << "no GL context on this display";
    d.setRenderer(window->renderer());
    eng::TextureCache::instance().setKeepPixels(true);
    auto& files = eng::FileUtils::instance();
    const std::string savedRoot = files.root();
    files.setRoot(std::string(ZEL_TEST_FIXTURES) + "/media");
    files.setSearchPaths({});
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("shot.plist"));
    {
        auto* scene = eng::Scene::create();
        auto* ember = eng::Sprite::createWithSpriteFrameName("shot/ember.png");
        auto* tide = eng::Sprite::createWithSpriteFrameName("shot/tide.png");
        ASSERT_NE(ember, nullptr);
        ASSERT_NE(tide, nullptr);
        ember->setScale(4);  // 64 x 64 around its position
        ember->setPosition(200, 300);
        tide->setScale(4);
        tide->setPosition(620, 120);
        scene->addChild(ember);
        scene->addChild(tide);
        d.runWithScene(scene);
        d.mainLoop(1 / 60.0f);
    }
    const std::string path = (std::filesystem::temp_directory_path() / "zel-window-shot.png").string();
    std::filesystem::remove(path);
    std::string outcome = "not written";
    window->shootNextFrame(path, [&](const std::string&, const std::string& why) { outcome = why; });
    d.mainLoop(1 / 60.0f);
    EXPECT_EQ(outcome, "");
    std::string error;
    auto img = eng::decodePngAt(path, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width, 800);
    ASSERT_EQ(img->height, 480);
    for (auto [x, y] : {std::pair{200, 300}, {175, 275}, {225, 325}}) EXPECT_TRUE(near(at(*img, x, y), 240, 128, 32)) << x << "," << y;
    for (auto [x, y] : {std::pair{620, 120}, {595, 95}, {645, 145}}) EXPECT_TRUE(near(at(*img, x, y), 32, 160, 160)) << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, {799, 479}, {400, 240}, {200, 360}, {620, 60}, {700, 300}})
        EXPECT_TRUE(near(at(*img, x, y), 0, 0, 0)) << x << "," << y;
    std::filesystem::remove(path);

    // Only the frame asked for: the next one is not written again.
    outcome = "untouched";
    d.mainLoop(1 / 60.0f);
    EXPECT_EQ(outcome, "untouched");
    EXPECT_FALSE(std::filesystem::exists(path));

    eng::SpriteFrameCache::instance().removeAll();
    files.setRoot(savedRoot);
    d.reset();
    d.setRenderer(nullptr);
    eng::TextureCache::instance().setKeepPixels(false);
}
