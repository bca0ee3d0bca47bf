/*
 * Checks sprites at the level of what they show: which frame, what size and offset, and which
 * vertices reach a renderer. The fixture loads one small sheet before each test, so that frames
 * can be asked for by name. Drawing tests move the anchor to zero and visit with the identity
 * transform, which makes recorded positions equal to the sprite's own coordinates. Animation tests
 * enter the sprite, run an animate action and step the director's scheduler, reading the displayed
 * frame after each step.
 */
#include <gtest/gtest.h>

#include "engine/media/Animation.h"
#include "engine/media/RecordingRenderer.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/media/MediaTestSupport.h"

using eng::RefPtr;
using eng::Size;
using eng::Sprite;
using eng::SpriteFrameCache;
using eng::Vec2;

class SpriteTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("mini.plist"));
    }
    static void step(float dt, int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().getScheduler()->update(dt);
    }
};

TEST_F(SpriteTest, FromFrameFileAndTexture) {
    RefPtr<Sprite> a = Sprite::createWithSpriteFrameName("mini/a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getContentSize(), Size(24, 16));  // the untrimmed size
    // Trimming leaves margins of (24 - 20) / 2 = 2 and (16 - 10) / 2 = 3, to which the frame's
    // offset (1, -2) is added, giving (3, 1).
    EXPECT_EQ(a->getOffsetPosition(), Vec2(1 + 2, -2 + 3));
    a->setFlippedX(true);
    // A horizontal flip mirrors the picture inside its untrimmed box, so the offset's x changes
    // sign while the margin stays: -1 + 2 = 1.
    EXPECT_EQ(a->getOffsetPosition(), Vec2(-1 + 2, -2 + 3));

    RefPtr<Sprite> file = Sprite::create("mini.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getContentSize(), Size(64, 32));
    // Loading the picture by file name gives the very texture the sheet already uses, not a second
    // copy.
    EXPECT_EQ(file->getTexture(), a->getTexture());
    RefPtr<Sprite> part = Sprite::createWithTexture(file->getTexture(), eng::Rect(0, 0, 10, 5));
    EXPECT_EQ(part->getContentSize(), Size(10, 5));

    EXPECT_FALSE(Sprite::createWithSpriteFrameName("mini/none.png"));
    EXPECT_TRUE(logged("mini/none.png"));
    // Cleared so that the count below covers the failed frame change alone.
    errors.clear();
    a->setSpriteFrame("mini/none.png");  // keeps the frame shown
    EXPECT_TRUE(a->isFrameDisplayed(SpriteFrameCache::instance().findSpriteFrame("mini/a.png")));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SpriteTest, RotatedFrameMapsToTheTurnedTextureRegion) {
    RefPtr<Sprite> b = Sprite::createWithSpriteFrameName("mini/b.png");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getContentSize(), Size(30, 12));
    b->setAnchorPoint(Vec2::ZERO);
    b->setBlendFunc(eng::BlendFunc::additive());
    eng::RecordingRenderer r;
    b->visit(&r, eng::AffineTransform::IDENTITY, 255);
    ASSERT_EQ(r.lastVertices().size(), 6u);
    // Bottom-left of the picture = top-left of its 12 x 30 region at (20, 0) in the 64 x 32 texture.
    const auto& bl = r.lastVertices()[0];
    EXPECT_EQ(bl.pos, Vec2(0, 0));
    EXPECT_FLOAT_EQ(bl.u, 20.f / 64.f);
    EXPECT_FLOAT_EQ(bl.v, 0.f);
    // The top-right of the picture is the bottom-right of the turned region: u = (20 + 12) / 64
    // and v = (0 + 30) / 32, with v growing downwards. Mapping the frame without the turn would
    // give a region 30 wide.
    const auto& tr = r.lastVertices()[5];
    EXPECT_EQ(tr.pos, Vec2(30, 12));
    EXPECT_FLOAT_EQ(tr.u, 32.f / 64.f);
    EXPECT_FLOAT_EQ(tr.v, 30.f / 32.f);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndInsets) {
    // The rectangle is the stretchable centre. Within 30 x 12 it leaves 30 - 5 - 20 = 5 on the
    // right and 12 - 2 - 8 = 2 at the bottom.
    RefPtr<eng::Scale9Sprite> s = eng::Scale9Sprite::createWithSpriteFrameName("mini/b.png", eng::Rect(5, 2, 20, 8));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(30, 12));
    EXPECT_FLOAT_EQ(s->getInsetRight(), 5.f);
    EXPECT_FLOAT_EQ(s->getInsetBottom(), 2.f);
    // Changing one inset leaves the opposite one alone, so the centre takes up the difference and
    // widens from 20 to 22.
    s->setInsetLeft(3);
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 3.f);
    EXPECT_FLOAT_EQ(s->getInsetRight(), 5.f);
    s->setPreferredSize(Size(100, 40));
    s->setAnchorPoint(Vec2::ZERO);
    eng::RecordingRenderer r;
    s->visit(&r, eng::AffineTransform::IDENTITY, 255);
    // Nine pieces of two triangles each. They run from the top-left to the bottom-right, which is
    // why the first and last vertices are enough to find those corners.
    ASSERT_EQ(r.lastVertices().size(), 9u * 6u);
    EXPECT_EQ(r.lastVertices()[0].pos, Vec2(0, 38));        // top-left corner piece, 2 high
    EXPECT_EQ(r.lastVertices()[5].pos, Vec2(3, 40));
    EXPECT_EQ(r.lastVertices().back().pos, Vec2(100, 2));  // bottom-right corner piece
}

TEST_F(SpriteTest, AnimateShowsFramesByDelayAndRestoresTheOriginal) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("mini/c.png");
    auto& cache = SpriteFrameCache::instance();
    eng::Animation* anim = eng::Animation::create();
    anim->addSpriteFrameWithName("mini/a.png");
    anim->addSpriteFrameWithName("mini/missing.png");  // left out, with a log line
    anim->addSpriteFrameWithName("mini/b.png");
    anim->setDelayPerUnit(0.25f);
    anim->setLoops(2);
    anim->setRestoreOriginalFrame(true);
    EXPECT_EQ(anim->getFrames().size(), 2u);
    EXPECT_TRUE(logged("mini/missing.png"));
    eng::AnimationCache::instance().addAnimation(anim, "ab");
    ASSERT_EQ(eng::AnimationCache::instance().getAnimation("ab"), anim);

    s->onEnter();
    eng::Animate* animate = eng::Animate::create(anim);
    // Two frames were kept, so one pass lasts 2 x 0.25 s and the two loops together last 1 s; the
    // missing name adds no gap.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.f);
    s->runAction(animate);
    // Each frame lasts 0.25 s; stepping by 0.125 s.
    const char* expected[] = {"a", "b", "b", "a", "a", "b", "b"};
    // A time exactly on a boundary belongs to the next frame: 0.125 s shows a, 0.25 s already
    // shows b, and 0.5 s starts the second loop with a again.
    for (const char* name : expected) {
        step(0.125f, 1);
        EXPECT_TRUE(s->isFrameDisplayed(cache.findSpriteFrame(std::string("mini/") + name + ".png"))) << name;
    }
    // The eighth step reaches 1 s, which ends the action and puts back the frame shown before it
    // started.
    step(0.125f, 1);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->isFrameDisplayed(cache.findSpriteFrame("mini/c.png")));
    s->onExit();
    // The animation cache is shared by the whole process, so it is emptied here to keep this entry
    // out of other tests.
    eng::AnimationCache::instance().removeAll();
}

TEST_F(SpriteTest, FramesWithLongerDelaysAndTheReverse) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("mini/c.png");
    auto& cache = SpriteFrameCache::instance();
    eng::Animation* anim = eng::Animation::create();
    // The 3 counts delay units, not seconds. Frame b takes the default of one unit, so with 0.1 s
    // per unit the total is (3 + 1) x 0.1 = 0.4 s. Units are turned into time later, so the unit's
    // length may be set after the frames are added.
    anim->addSpriteFrame(cache.findSpriteFrame("mini/a.png"), 3.f);
    anim->addSpriteFrame(cache.findSpriteFrame("mini/b.png"));
    anim->setDelayPerUnit(0.1f);
    eng::Animate* forward = eng::Animate::create(anim);
    EXPECT_FLOAT_EQ(forward->getDuration(), 0.4f);
    s->onEnter();
    s->runAction(forward->reverse());  // b for 0.1 s, then a for 0.3 s; the last frame stays
    step(0.05f, 1);
    EXPECT_TRUE(s->isFrameDisplayed(cache.findSpriteFrame("mini/b.png")));
    // At 0.15 s the run is past b's 0.1 s. Keeping the long delay with its own frame is the point:
    // a must hold from 0.1 s to 0.4 s.
    step(0.1f, 1);
    EXPECT_TRUE(s->isFrameDisplayed(cache.findSpriteFrame("mini/a.png")));
    step(0.3f, 1);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->isFrameDisplayed(cache.findSpriteFrame("mini/a.png")));
    s->onExit();
}
