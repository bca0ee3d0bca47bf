#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/media/GLProgram.h"
#include "engine/media/NodeGrid.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/media/MediaTestSupport.h"

using eng::RefPtr;
using eng::Vec2;

class EffectsTest : public MediaTest {
protected:
    static void step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) eng::Director::instance().getScheduler()->update(dt);
    }
};

TEST_F(EffectsTest, ShakeMovesTheGridWithinRangeAndComesToRest) {
    // A fixed seed makes the shake the same on every run.
    eng::seedAll(3);
    RefPtr<eng::NodeGrid> grid = eng::NodeGrid::create();
    eng::Node* content = eng::Node::create();
    grid->setTarget(content);
    EXPECT_EQ(content->getParent(), grid.get());
    grid->onEnter();
    grid->runAction(eng::Shake3D::create(0.5f, eng::Size(15, 10), 4, false));
    bool moved = false;
    // Four steps reach 0.4 of the 0.5 seconds. A single random offset may be zero, so movement is
    // required once over the four, the range in each. Two more steps then pass the end, where the
    // offset must return to zero.
    for (int i = 0; i < 4; ++i) {
        step(0.1f);
        const Vec2 o = grid->getGridOffset();
        EXPECT_LE(std::fabs(o.x), 4.f);
        EXPECT_LE(std::fabs(o.y), 4.f);
        moved = moved || !(o == Vec2::ZERO);
    }
    EXPECT_TRUE(moved);
    step(0.1f, 2);
    EXPECT_EQ(grid->getGridOffset(), Vec2::ZERO);
    grid->onExit();
}

TEST_F(EffectsTest, OrbitCameraTurnsACardEdgeOnAndBack) {
    RefPtr<eng::Node> card = eng::Node::create();
    card->onEnter();
    // Turn away (z 0 by -90), then turn in (z 90 by -90).
    card->runAction(eng::Sequence::create(eng::OrbitCamera::create(0.3f, 1, 0, 0, -90, 0, 0),
                                          eng::OrbitCamera::create(0.3f, 1, 0, 90, -90, 0, 0)));
    // Half of the first turn is 45 degrees, so the width shrinks to cos 45, about 0.707. At 0.3
    // seconds the card is edge on with width 0, and the second turn brings it back to 1.
    step(0.15f);
    EXPECT_NEAR(card->getScaleX(), std::cos(45.f * 3.14159265f / 180.f), 1e-4);
    EXPECT_FLOAT_EQ(card->getScaleY(), 1.f);
    step(0.15f);
    EXPECT_NEAR(card->getScaleX(), 0.f, 1e-4);
    step(0.3f);
    EXPECT_NEAR(card->getScaleX(), 1.f, 1e-4);
    card->onExit();
}

namespace {
// Claims a GL context but makes no GL calls. Source without "void main" fails with a log text;
// otherwise the numbers start at 1, because 0 means failure.
struct GLRenderer : eng::Renderer {
    bool hasGLContext() const override { return true; }
    uintptr_t compileProgram(const std::string& vs, const std::string&, std::string& log) override {
        if (vs.find("void main") == std::string::npos) {
            log = "syntax error";
            return 0;
        }
        return ++built;
    }
    void deleteProgram(uintptr_t) override { ++deleted; }
    uintptr_t built = 0;
    int deleted = 0;
};
}  // namespace

TEST_F(EffectsTest, ShaderProgramsNeedAGLContext) {
    const std::string vs = "void main() {}", fs = "void main() {}";
    EXPECT_EQ(eng::GLProgram::createWithByteArrays(vs, fs), nullptr);  // headless: null, quietly
    EXPECT_TRUE(errors.empty());
    RefPtr<eng::Sprite> s = eng::Sprite::create("mini.png");
    s->setGLProgram(nullptr);  // callers pass on what they got
    EXPECT_EQ(s->getGLProgram(), nullptr);

    GLRenderer gl;
    eng::Director::instance().setRenderer(&gl);
    {
        RefPtr<eng::GLProgram> p = eng::GLProgram::createWithByteArrays(vs, fs);
        ASSERT_TRUE(p);
        p->setUniformVec2("resolution", Vec2(800, 480));
        p->setUniformFloat("blurRadius", 10);
        EXPECT_EQ(p->getUniforms().at("resolution"), (std::vector<float>{800, 480}));
        EXPECT_EQ(eng::GLProgram::createWithByteArrays("broken", fs), nullptr);
        EXPECT_TRUE(logged("syntax error"));
        // Drops any reference the pool still holds, so the program can be deleted when p leaves
        // this block.
        eng::AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(gl.deleted, 1);
    // The renderer is a local variable, so the director must let go of it before the test returns.
    eng::Director::instance().setRenderer(nullptr);
}
