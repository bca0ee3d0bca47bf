// The launch's screen set-up: the resolution policy from the width-to-height ratio and the
// logical screen frame that follows from it.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/VisibleRect.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

namespace zel::test {
namespace {

// For 800x600 the visible size is 800x600, yet the logical rectangle stays 800x480. Its origin is
// (0, 0) because it is relative to the layer, and the layer itself is moved up by 60. The centre
// is therefore at y = 240 in every case.
TEST(ScreenSetup, PolicyAndVisibleRectByFrameSize) {
    using P = eng::ResolutionPolicy;
    struct Case {
        const char* name;
        float w, h;
        P policy;
        eng::Size visible;
        eng::Vec2 layerOrigin;
        eng::Rect rect;
    } cases[] = {
        {"800x480 is exactly the design", 800, 480, P::FixedHeight, {800, 480}, {0, 0}, {0, 0, 800, 480}},
        {"4:3 keeps the width", 800, 600, P::FixedWidth, {800, 600}, {0, 60}, {0, 0, 800, 480}},
        {"1000x600 is the float 1.6666666: height", 1000, 600, P::FixedHeight, {800, 480}, {0, 0}, {0, 0, 800, 480}},
        {"16:9 keeps the height", 1280, 720, P::FixedHeight, {1280.f * 480.f / 720.f, 480}, {0, 0},
         {0, 0, 1280.f * 480.f / 720.f, 480}},
    };
    auto& director = eng::Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director.reset();
        director.setFrameSize({c.w, c.h});
        // These three settings start with values that differ from the expected ones, so the checks
        // at the end of the loop prove that setUpScreen writes them and does not merely find the
        // defaults.
        director.setAnimationInterval(0.5);
        director.setContentScaleFactor(2.f);
        director.setDisplayStats(true);
        AppDelegate::setUpScreen({c.w, c.h});
        EXPECT_EQ(director.getResolutionPolicy(), c.policy);
        EXPECT_FLOAT_EQ(director.getDesignResolutionSize().width, 800.f);
        EXPECT_FLOAT_EQ(director.getDesignResolutionSize().height, 480.f);
        EXPECT_FLOAT_EQ(director.getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(director.getVisibleSize().height, c.visible.height);
        EXPECT_EQ(VisibleRect::s_isWide, c.policy == P::FixedHeight);
        EXPECT_FLOAT_EQ(VisibleRect::getLayerOrigin().x, c.layerOrigin.x);
        EXPECT_FLOAT_EQ(VisibleRect::getLayerOrigin().y, c.layerOrigin.y);
        const eng::Rect r = VisibleRect::getVisibleRect();
        EXPECT_FLOAT_EQ(r.origin.x, c.rect.origin.x);
        EXPECT_FLOAT_EQ(r.origin.y, c.rect.origin.y);
        EXPECT_FLOAT_EQ(r.size.width, c.rect.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.rect.size.height);
        EXPECT_FLOAT_EQ(VisibleRect::center().x, c.rect.size.width / 2);
        EXPECT_FLOAT_EQ(VisibleRect::center().y, 240.f);
        EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.f);
        EXPECT_FALSE(director.isDisplayStats());
        EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    }
    // The director outlives the test, so the last case's frame and policy are removed here.
    director.reset();
}

TEST(ScreenSetup, TheRatioBoundaryIsTheFloatNearestFiveThirds) {
    // Compared exactly, not approximately: a constant just one float higher would turn 1000x600
    // into a narrow screen. One pixel less, 999 / 600 = 1.665, already falls below the limit.
    EXPECT_EQ(1000.f / 600.f, AppDelegate::WIDE_RATIO);
    EXPECT_TRUE(AppDelegate::isWide({800, 480}));
    EXPECT_TRUE(AppDelegate::isWide({1000, 600}));
    EXPECT_FALSE(AppDelegate::isWide({999, 600}));
    EXPECT_FALSE(AppDelegate::isWide({1024, 768}));
}

}  // namespace
}  // namespace zel::test
