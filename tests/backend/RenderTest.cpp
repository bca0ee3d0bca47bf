/*
 * Draws small known scenes through the GL renderer into a real 800 x 480 window and checks single
 * pixels read back from it. Each test gets its window from openWindow, which resets the shared
 * director and gives it the window's renderer, and is skipped when there is none. A test builds a
 * scene, runs two frames, reads pixels, and then detaches the director from the renderer while the
 * window still exists.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/FileUtils.h"
#include "engine/media/Label.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// Each of the three channels may be off by up to 8, so 192 passes for an expected 200 and 191 does
// not. Alpha is not compared.
bool near(const eng::Color4B& c, int r, int g, int b) {
    auto close = [](int a, int e) { return std::abs(a - e) <= 8; };
    return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

// An 800 x 480 window drawing the director's frames, or null without a display or GL context.
std::unique_ptr<eng::SdlWindow> openWindow() {
    // Returns before touching the director, so a run without a display leaves its state as it was.
    if (!std::getenv("DISPLAY")) return nullptr;
    auto& d = eng::Director::instance();
    d.reset();
    d.setFrameSize(eng::Size(800, 480));
    // With the design size equal to the frame size, a node placed at (600, 240) is looked for at
    // pixel (600, 240).
    d.setDesignResolutionSize(800, 480, eng::ResolutionPolicy::FixedHeight);
    auto window = eng::SdlWindow::open(eng::Size(800, 480), "render test");
    if (window) d.setRenderer(window->renderer());
    return window;
}

}  // namespace

// A coloured layer, a sprite and a label drawn by the GL renderer into a real window.
TEST(GlRender, LayerSpriteAndLabel) {
    auto& d = eng::Director::instance();
    auto window = openWindow();
    if (!window) GTEST_SKIP() << "no display or no GL context (run under Xvfb to render)";
    eng::TextureCache::instance().setKeepPixels(true);
    {
        auto* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(eng::Color4B(200, 0, 0, 255)));

        eng::Image img;
        img.width = img.height = 16;
        img.rgba.assign(16 * 16 * 4, 0);
        // Sets bytes 2 and 3 of each four-byte pixel, blue and alpha, which makes the square solid
        // blue.
        for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i + 2] = img.rgba[i + 3] = 255;
        auto* sprite = eng::Sprite::createWithTexture(eng::Texture::createWithImage(img, true));
        ASSERT_NE(sprite, nullptr);
        // 16 pixels scaled by 4 cover 64 x 64 around the position, so the pixel read at the centre
        // is 32 away from the nearest edge.
        sprite->setScale(4);
        sprite->setPosition(600, 240);
        scene->addChild(sprite);

        eng::FileUtils::instance().setRoot(ZEL_ASSETS);
        eng::FileUtils::instance().setSearchPaths({"fonts"});
        auto* label = eng::Label::createWithTTF("HHHH", "Zorv.ttf", 64);
        ASSERT_NE(label, nullptr);
        label->setColor(eng::Color3B(255, 255, 255));
        label->setPosition(200, 240);
        scene->addChild(label);

        d.runWithScene(scene);
        d.mainLoop(1 / 60.0f);
        d.mainLoop(1 / 60.0f);
    }
    auto* gl = static_cast<eng::GlRenderer*>(window->renderer());
    // Read back the last frame drawn.
    EXPECT_TRUE(near(gl->readPixel(20, 20), 200, 0, 0));
    EXPECT_TRUE(near(gl->readPixel(600, 240), 0, 0, 255));
    int bright = 0;
    // Counts the pixels with strong green in a 120 pixel stretch of the row through the label. The
    // red layer behind has green 0, so only the white glyphs can raise the count.
    for (int x = 140; x < 260; ++x) bright += gl->readPixel(x, 240).g > 128;
    EXPECT_GT(bright, 5);
    // The director goes back to its initial state and loses its renderer pointer before the window
    // is destroyed at the end of the test.
    d.reset();
    d.setRenderer(nullptr);
    eng::TextureCache::instance().setKeepPixels(false);
}

// A sprite drawn into a render texture before the first frame and brightened there by a tint
// blended over it (as the battle controls build their pressed buttons) shows in the frames after:
// green doubled stays green, not the tint.
TEST(GlRender, RenderTextureDrawnAtCreation) {
    auto& d = eng::Director::instance();
    auto window = openWindow();
    if (!window) GTEST_SKIP() << "no display or no GL context (run under Xvfb to render)";
    {
        auto* scene = eng::Scene::create();
        eng::Image img;
        img.width = img.height = 16;
        img.rgba.assign(16 * 16 * 4, 0);
        for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i + 1] = img.rgba[i + 3] = 255;  // green
        auto* content = eng::Sprite::createWithTexture(eng::Texture::createWithImage(img, true));
        ASSERT_NE(content, nullptr);
        content->setAnchorPoint(eng::Vec2(0, 0));
        eng::RefPtr<eng::RenderTexture> target(eng::RenderTexture::create(16, 16));
        ASSERT_TRUE(target);
        eng::RefPtr<eng::RenderTexture> tint(eng::RenderTexture::create(16, 16));
        tint->clear(1, 1, 1, 0.3f);
        auto* tintSprite = eng::Sprite::createWithTexture(tint->getTexture());
        tintSprite->setAnchorPoint(eng::Vec2(0, 0));
        // This blend adds tint times destination to the destination. Green at full value can only
        // grow and clamps at 255, while red and blue are 0 in the content and stay 0 whatever the
        // tint.
        tintSprite->setBlendFunc(eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE});
        target->beginWithClear(0, 0, 0, 0);
        // The content has to be drawn before the tint: the tint is multiplied by what the target
        // already holds, and over the cleared target it would add nothing.
        target->visit(content);
        target->visit(tintSprite);
        target->end();
        auto* shown = eng::Sprite::createWithTexture(target->getTexture());
        shown->setScale(4);
        shown->setPosition(400, 240);
        scene->addChild(shown);
        d.runWithScene(scene);
        d.mainLoop(1 / 60.0f);
        d.mainLoop(1 / 60.0f);
    }
    auto* gl = static_cast<eng::GlRenderer*>(window->renderer());
    const eng::Color4B c = gl->readPixel(400, 240);
    EXPECT_TRUE(near(c, 0, 255, 0)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    d.reset();
    d.setRenderer(nullptr);
}
