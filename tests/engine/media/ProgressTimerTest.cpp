/*
 * Checks a progress timer built on a 64 x 32 sprite: how its percentage is limited and animated,
 * and which polygon of the sprite stays visible for it. The fixture enters the timer before each
 * test, so that actions run on it can be advanced through the director's scheduler. The geometry
 * tests set type, midpoint, rate or direction and then ask for the polygon again, which follows
 * the current settings. The final check ties the polygon's point count to the vertices that are
 * drawn.
 */
#include <gtest/gtest.h>

#include "engine/media/ProgressTimer.h"
#include "engine/media/RecordingRenderer.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/media/MediaTestSupport.h"

using eng::ProgressTimer;
using eng::RefPtr;
using eng::Vec2;

class ProgressTimerTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        timer = ProgressTimer::create(eng::Sprite::create("mini.png"));  // 64 x 32
        ASSERT_TRUE(timer);
        timer->onEnter();
    }
    // The timer leaves the scene and is released before the base fixture's own teardown runs.
    void TearDown() override {
        timer->onExit();
        timer.reset();
        MediaTest::TearDown();
    }
    static void step(float dt, int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().getScheduler()->update(dt);
    }
    RefPtr<ProgressTimer> timer;
};

TEST_F(ProgressTimerTest, PercentageIsClamped) {
    EXPECT_EQ(timer->getContentSize(), eng::Size(64, 32));
    timer->setPercentage(140);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    // At zero the polygon has no points at all, rather than being a shape without area.
    EXPECT_TRUE(timer->visiblePolygon().empty());
}

TEST_F(ProgressTimerTest, ProgressToRunsFromTheCurrentValue) {
    timer->setPercentage(100);
    // The start value is the timer's own 100, so a quarter of the 2 s takes off a quarter of the
    // way: 100 - 25 = 75.
    timer->runAction(eng::ProgressTo::create(2.f, 0.f));
    step(0.5f, 1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75);
    step(0.5f, 3);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressTimerTest, ProgressFromToAndItsReverse) {
    // A value unlike either end shows that the action brings its own start: halfway it reads 75,
    // between 100 and 50, where a run from 10 would read 30.
    timer->setPercentage(10);
    eng::ProgressFromTo* a = eng::ProgressFromTo::create(1.f, 100.f, 50.f);
    // The reverse swaps the two ends, so the second half climbs from 50 back to 100.
    timer->runAction(eng::Sequence::create(a, a->reverse()));
    step(0.5f, 1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75);
    step(0.5f, 1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
    step(0.5f, 1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75);
    step(0.5f, 1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongTheRate) {
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(0, 1));  // upward, full width
    // A quarter of the height is 32 x 0.25 = 8. Points 0 and 2 are opposite corners, enough to fix
    // the rectangle.
    timer->setPercentage(25);
    auto poly = timer->visiblePolygon();
    ASSERT_EQ(poly.size(), 4u);
    EXPECT_EQ(poly[0], Vec2(0, 0));
    EXPECT_EQ(poly[2], Vec2(64, 8));
    // With the midpoint at the right edge the bar grows leftwards: half of 64 leaves x from 32 to
    // 64 visible.
    timer->setMidpoint(Vec2(1, 0));
    timer->setBarChangeRate(Vec2(1, 0));  // from the right edge
    timer->setPercentage(50);
    poly = timer->visiblePolygon();
    EXPECT_EQ(poly[0], Vec2(32, 0));
    EXPECT_EQ(poly[2], Vec2(64, 32));
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
    // No type is set here, so this covers the default one. The sweep's start and end points are
    // compared with a tolerance, while the centre and corners must match exactly.
    timer->setPercentage(25);  // a quarter: centre, top middle, top right, right middle
    auto poly = timer->visiblePolygon();
    ASSERT_EQ(poly.size(), 4u);
    EXPECT_EQ(poly[0], Vec2(32, 16));
    EXPECT_NEAR(poly[1].x, 32, 1e-4);
    EXPECT_NEAR(poly[1].y, 32, 1e-4);
    EXPECT_EQ(poly[2], Vec2(64, 32));
    EXPECT_NEAR(poly[3].x, 64, 1e-4);
    EXPECT_NEAR(poly[3].y, 16, 1e-4);
    // The percentage stays at 25, so the same quarter is mirrored to the left half.
    timer->setReverseDirection(true);  // counter-clockwise: the top-left corner instead
    poly = timer->visiblePolygon();
    EXPECT_EQ(poly[2], Vec2(0, 32));
    EXPECT_NEAR(poly[3].x, 0, 1e-4);
    timer->setPercentage(100);
    EXPECT_EQ(timer->visiblePolygon().size(), 7u);  // centre, start, four corners, end

    eng::RecordingRenderer r;
    timer->visit(&r, eng::AffineTransform::IDENTITY, 255);
    // A fan over 7 points has 7 - 2 = 5 triangles, which makes 15 vertices.
    EXPECT_EQ(r.calls(), std::vector<std::string>{"triangles 15 tex"});
}
