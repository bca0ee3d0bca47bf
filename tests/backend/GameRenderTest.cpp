#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/PauseSnapshot.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/GLProgram.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "resource/ResourceManager.h"

// The pack's shader programs built in a real window (under Xvfb) and told apart by the pixels
// they draw, and the paused battle's blurred picture made with them.
namespace {

struct Rgb {
    int r, g, b;
};

bool near(const eng::Color4B& c, Rgb e, int tolerance = 10) {
    return std::abs(c.r - e.r) <= tolerance && std::abs(c.g - e.g) <= tolerance && std::abs(c.b - e.b) <= tolerance;
}

std::string str(const eng::Color4B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A square picture, each texel from fill(x, y).
template <class Fill>
eng::Texture* picture(int size, Fill fill) {
    eng::Image img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const eng::Color4B c = fill(x, y);
            const size_t i = static_cast<size_t>((y * size + x) * 4);
            img.rgba[i] = c.r, img.rgba[i + 1] = c.g, img.rgba[i + 2] = c.b, img.rgba[i + 3] = c.a;
        }
    return eng::Texture::createWithImage(img, true);
}

class GameShaders : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb to render)";
        auto& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(eng::Size(800, 480));
        d.setDesignResolutionSize(800, 480, eng::ResolutionPolicy::FixedHeight);
        window_ = eng::SdlWindow::open(eng::Size(800, 480), "shader test");
        if (!window_) GTEST_SKIP() << "no GL context";
        d.setRenderer(window_->renderer());
        auto& files = eng::FileUtils::instance();
        savedRoot_ = files.root();
        files.setRoot(ZEL_ASSETS);
        files.setSearchPaths({std::begin(zel::AppDelegate::SEARCH_PATHS), std::end(zel::AppDelegate::SEARCH_PATHS)});
        eng::setLogSink([this](eng::LogLevel level, const std::string& text) {
            if (level == eng::LogLevel::Error) errors_.push_back(text);
        });
        zel::ResourceManager::instance().loadShaders();
    }

    void TearDown() override {
        eng::setLogSink({});
        zel::ResourceManager::instance().reset();  // the programs go while the context lives
        if (!window_) return;
        auto& d = eng::Director::instance();
        d.reset();
        d.setRenderer(nullptr);
        window_.reset();
        eng::FileUtils::instance().setSearchPaths({});
        eng::FileUtils::instance().setRoot(savedRoot_);
    }

    // Draws each sprite once in a frame of black and reads the pixels back.
    eng::GlRenderer* draw(const std::vector<eng::Sprite*>& sprites) {
        auto& d = eng::Director::instance();
        auto* scene = eng::Scene::create();
        for (eng::Sprite* s : sprites) scene->addChild(s);
        d.runWithScene(scene);
        d.mainLoop(1 / 60.0f);
        d.mainLoop(1 / 60.0f);
        return static_cast<eng::GlRenderer*>(window_->renderer());
    }

    static eng::Sprite* sprite(eng::Texture* t, float x, float y, int shader, float scale = 1.f) {
        auto* s = eng::Sprite::createWithTexture(t);
        s->setPosition(x, y);
        s->setScale(scale);
        s->setGLProgram(zel::ResourceManager::instance().getShader(shader));
        return s;
    }

    std::unique_ptr<eng::SdlWindow> window_;
    std::vector<std::string> errors_;
    std::string savedRoot_;
};

}  // namespace

TEST_F(GameShaders, EveryIdIsBuiltInAWindow) {
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    for (int id : {0, 1, 10, 2, 3})
        EXPECT_NE(zel::ResourceManager::instance().getShader(id), nullptr) << id;
    EXPECT_EQ(zel::ResourceManager::instance().getShader(4), nullptr);
}

// Plain keeps the colour, gray turns it to its luminance, flash pushes it halfway to white.
TEST_F(GameShaders, PlainGrayAndFlashByTheirPixels) {
    eng::Texture* red = picture(16, [](int, int) { return eng::Color4B(200, 40, 40, 255); });
    auto* gl = draw({sprite(red, 100, 240, zel::SHADER_FLASH_NONE, 4), sprite(red, 300, 240, zel::SHADER_GRAY, 4),
                     sprite(red, 500, 240, zel::SHADER_FLASH, 4)});
    const eng::Color4B plain = gl->readPixel(100, 240), gray = gl->readPixel(300, 240), flash = gl->readPixel(500, 240);
    EXPECT_TRUE(near(plain, {200, 40, 40})) << str(plain);
    EXPECT_TRUE(near(gray, {88, 88, 88})) << str(gray);
    EXPECT_TRUE(near(flash, {227, 147, 147})) << str(flash);
}

// A black and white edge: through the blur with the battle's uniforms the texels beside the edge
// mix both sides; the same picture drawn plain keeps them pure.
TEST_F(GameShaders, BlurMixesAcrossAnEdge) {
    eng::Texture* edge = picture(64, [](int x, int) {
        return x < 32 ? eng::Color4B(0, 0, 0, 255) : eng::Color4B(255, 255, 255, 255);
    });
    eng::GLProgram* blur = zel::ResourceManager::instance().getShader(zel::SHADER_BLUR);
    ASSERT_NE(blur, nullptr);
    blur->setUniformVec2("resolution", eng::Vec2(64, 64));
    blur->setUniformFloat("blurRadius", 10.f);
    blur->setUniformFloat("sampleNum", 7.f);
    auto* gl = draw({sprite(edge, 200, 240, zel::SHADER_FLASH_NONE), sprite(edge, 500, 240, zel::SHADER_BLUR)});
    // 3 texels left and right of the edge (x 32 of the picture, centred on the sprite).
    const eng::Color4B plainDark = gl->readPixel(197, 240), plainLight = gl->readPixel(203, 240);
    const eng::Color4B dark = gl->readPixel(497, 240), light = gl->readPixel(503, 240);
    EXPECT_TRUE(near(plainDark, {0, 0, 0})) << str(plainDark);
    EXPECT_TRUE(near(plainLight, {255, 255, 255})) << str(plainLight);
    EXPECT_GT(dark.r, 40) << str(dark);
    EXPECT_LT(dark.r, 128) << str(dark);
    EXPECT_GT(light.r, 128) << str(light);
    EXPECT_LT(light.r, 215) << str(light);
    // Far from the edge the picture stays as it was.
    EXPECT_TRUE(near(gl->readPixel(475, 240), {0, 0, 0})) << str(gl->readPixel(475, 240));
}

// An opaque block on a transparent picture: the outline program rings it, the plain one does not.
TEST_F(GameShaders, OutlineRingsTheOpaqueTexels) {
    eng::Texture* block = picture(16, [](int x, int y) {
        const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
        return inside ? eng::Color4B(0, 0, 255, 255) : eng::Color4B(0, 0, 0, 0);
    });
    auto* gl = draw({sprite(block, 200, 240, zel::SHADER_FLASH_NONE, 4), sprite(block, 500, 240, zel::SHADER_OUTLINE, 4)});
    // The texel ring just outside the block: x 3 of the picture, 4 pixels a texel from the left edge at 168.
    const eng::Color4B ring = gl->readPixel(500 - 32 + 3 * 4 + 2, 240), none = gl->readPixel(200 - 32 + 3 * 4 + 2, 240);
    // Filtering mixes in a little of the block's blue; the ring reads gold, the plain one dark.
    EXPECT_GT(ring.r, 180) << str(ring);
    EXPECT_GT(ring.g, 150) << str(ring);
    EXPECT_LT(ring.b, 100) << str(ring);
    EXPECT_LT(none.r + none.g, 20) << str(none);
    EXPECT_TRUE(near(gl->readPixel(500, 240), {0, 0, 255})) << str(gl->readPixel(500, 240));
}

// The paused battle's picture of a view in four colours: upright, not mirrored, blurred where
// two colours meet and unchanged away from the seams.
using PauseSnapshot = GameShaders;

TEST_F(PauseSnapshot, UprightAndBlurred) {
    auto* view = eng::Node::create();
    const eng::Color4B colours[4] = {eng::Color4B(0, 0, 255, 255), eng::Color4B(255, 255, 255, 255),
                                     eng::Color4B(255, 0, 0, 255), eng::Color4B(0, 255, 0, 255)};
    for (int i = 0; i < 4; ++i) {  // bottom left, bottom right, top left, top right
        auto* quarter = eng::LayerColor::create(colours[i], 400, 240);
        quarter->setPosition(static_cast<float>(i % 2) * 400.f, static_cast<float>(i / 2) * 240.f);
        view->addChild(quarter);
    }
    eng::RefPtr<eng::Sprite> shot(zel::makePauseSnapshot(view, eng::Size(800, 480), eng::Vec2::ZERO));
    ASSERT_TRUE(shot);
    shot->setPosition(400, 240);
    auto* gl = draw({shot.get()});
    EXPECT_TRUE(near(gl->readPixel(200, 360), {255, 0, 0})) << str(gl->readPixel(200, 360));
    EXPECT_TRUE(near(gl->readPixel(600, 360), {0, 255, 0})) << str(gl->readPixel(600, 360));
    EXPECT_TRUE(near(gl->readPixel(200, 120), {0, 0, 255})) << str(gl->readPixel(200, 120));
    EXPECT_TRUE(near(gl->readPixel(600, 120), {255, 255, 255})) << str(gl->readPixel(600, 120));
    const eng::Color4B seam = gl->readPixel(397, 360);  // red beside green
    EXPECT_GT(seam.g, 30) << str(seam);
    EXPECT_GT(seam.r, 128) << str(seam);
}
