/*
 * Drives screen, timing and sound helpers by hand and checks the values they leave behind. The
 * screen, action and timer tests share the Director singleton, so their fixture resets it before
 * and after each test. Time passes through explicit updates with chosen steps, not through a real
 * clock, which keeps the results repeatable. The slow-motion test uses a scheduler of its own, and
 * the sound test installs a recording backend and reads back the calls that reached it.
 */
#include <gtest/gtest.h>

#include "app/ActCustom.h"
#include "app/Audio.h"
#include "app/SlowMotion.h"
#include "app/VisibleRect.h"
#include "app/ZelTimer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "resource/TuningGlobals.h"

namespace {

struct DirectorFixture : ::testing::Test {
    void SetUp() override { eng::Director::instance().reset(); }
    void TearDown() override {
        // Reset comes before the drain, so references the director held are gone by the time the
        // pool gives up its own.
        eng::Director::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }
};

}  // namespace

using VisibleRectTest = DirectorFixture;

// At 800x600 the width is fixed, so the visible height is 600 and the 480-high play area is
// centred with (600 - 480) / 2 = 60 below it. At 1280x720 the height is fixed and the width grows
// to 1280 * 480 / 720, about 853.3.
TEST_F(VisibleRectTest, FrameAndLayerOriginPerScreen) {
    struct Case {
        float w, h;
        bool wide;
        float originX, originY, rectW, rectH;
    } cases[] = {
        {800, 480, true, 0, 0, 800, 480},
        {800, 600, false, 0, 60, 800, 480},
        {1000, 600, true, 0, 0, 800, 480},
        {1280, 720, true, 0, 0, 1280.0f * 480 / 720, 480},
    };
    for (const auto& c : cases) {
        auto& d = eng::Director::instance();
        d.setFrameSize(eng::Size(c.w, c.h));
        const float ratio = c.w / c.h;
        // The comparison has to include equality: 1000 / 600 rounds to the same float as this
        // literal, and a strict test would make that screen narrow.
        const bool wide = ratio >= 1.6666666f;
        ASSERT_EQ(wide, c.wide) << c.w << "x" << c.h;
        d.setDesignResolutionSize(800, 480, wide ? eng::ResolutionPolicy::FixedHeight : eng::ResolutionPolicy::FixedWidth);
        // Only the wide flag is passed in, so the frame size and design resolution must already be
        // set on the director.
        VisibleRect::init(wide);
        EXPECT_FLOAT_EQ(VisibleRect::getLayerOrigin().x, c.originX) << c.w;
        EXPECT_FLOAT_EQ(VisibleRect::getLayerOrigin().y, c.originY) << c.w;
        EXPECT_NEAR(VisibleRect::getVisibleRect().size.width, c.rectW, 1e-3) << c.w;
        EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.height, c.rectH) << c.w;
        EXPECT_FLOAT_EQ(VisibleRect::center().y, VisibleRect::getVisibleRect().origin.y + c.rectH / 2);
    }
}

// Level -1 means no slow motion is active. A weaker request during a stronger one keeps the level
// but changes both the time left and the scale, while a stronger one replaces all three.
TEST(SlowMotionTest, LevelsAndRemainingTime) {
    eng::RefPtr<eng::Scheduler> s(eng::Scheduler::create());
    zel::SlowMotion m(s.get());
    EXPECT_EQ(m.level, -1);
    m.start(1, 0.5f);
    EXPECT_EQ(m.level, 1);
    EXPECT_FLOAT_EQ(s->getTimeScale(), 0.4f);
    m.start(0, 0.1f);  // lower level: stays at 1, time capped, weaker scale
    EXPECT_EQ(m.level, 1);
    EXPECT_FLOAT_EQ(m.remaining, 0.2f);
    EXPECT_FLOAT_EQ(s->getTimeScale(), 0.6f);
    m.start(2, 1.0f);
    EXPECT_EQ(m.level, 2);
    EXPECT_FLOAT_EQ(m.remaining, 1.0f);
    EXPECT_FLOAT_EQ(s->getTimeScale(), 0.2f);
    // The two updates add up to the full second: level 2 survives the first 0.6 s and ends with
    // the next 0.4 s, which puts the scheduler back to normal speed.
    m.doUpdate(0.6f);
    EXPECT_EQ(m.level, 2);
    m.doUpdate(0.4f);
    EXPECT_EQ(m.level, -1);
    EXPECT_FLOAT_EQ(s->getTimeScale(), 1.0f);
    // Starting level -1 is a no-op even with a long duration, and an out-of-range level such as 7
    // gets the same scale as level 2.
    m.start(-1, 3.0f);
    EXPECT_EQ(m.level, -1);
    EXPECT_FLOAT_EQ(zel::SlowMotion::getSlowMotionTimeScale(7), 0.2f);
}

using ActCustomTest = DirectorFixture;

// Two steps of 0.25 land exactly on 0.5, while for 0.3 the second step overshoots to 0.5. In both
// situations the last progress value must be exactly 1 and the end callback must run once.
TEST_F(ActCustomTest, EndsOnceWhenElapsedLandsOnTheDuration) {
    struct Case { float duration, dt; int frames; } cases[] = {{0.5f, 0.25f, 2}, {0.5f, 0.125f, 4}, {0.3f, 0.25f, 2}};
    for (const auto& c : cases) {
        eng::RefPtr<eng::Node> node(eng::Node::create());
        // The node belongs to no scene, so it is entered by hand to let its actions run.
        node->onEnter();
        int ends = 0;
        std::vector<float> ts;
        node->runAction(ActCustom::create(c.duration, [&](float t) { ts.push_back(t); }, [&] { ++ends; }));
        // The three extra updates would expose an end callback that fires again after the action
        // is done.
        for (int i = 0; i < c.frames + 3; ++i) eng::Director::instance().getScheduler()->update(c.dt);
        EXPECT_EQ(ends, 1) << c.duration << "/" << c.dt;
        ASSERT_FALSE(ts.empty());
        EXPECT_FLOAT_EQ(ts.back(), 1.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->onExit();
    }
}

// With no duration there is no progress to report, so the update callback is skipped and the end
// still comes exactly once over two updates.
TEST_F(ActCustomTest, ZeroDurationRunsOnlyTheEnd) {
    eng::RefPtr<eng::Node> node(eng::Node::create());
    node->onEnter();
    int updates = 0, ends = 0;
    node->runAction(ActCustom::create(0, [&](float) { ++updates; }, [&] { ++ends; }));
    eng::Director::instance().getScheduler()->update(1 / 60.0f);
    eng::Director::instance().getScheduler()->update(1 / 60.0f);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(ends, 1);
    node->onExit();
}

TEST_F(ActCustomTest, RunDirectlyEndsOnce) {
    eng::RefPtr<eng::Node> node(eng::Node::create());
    int ends = 0;
    eng::RefPtr<ActCustom> a(ActCustom::create(0.1f, [&] { ++ends; }));
    a->startWithTarget(node.get());
    // Five steps make 0.25 s against a duration of 0.1 s, so the action is stepped well past its
    // end without a manager to remove it.
    for (int i = 0; i < 5; ++i) a->step(0.05f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(a->isDone());
}

using ZelTimerTest = DirectorFixture;

// The timer starts at 86400 s, one day. Sixty updates of 0.5 s take 30 s off, leaving 86370.
TEST_F(ZelTimerTest, CountsDownWhileEnteredByHand) {
    eng::RefPtr<zel::ZelTimer> t(zel::ZelTimer::create());
    EXPECT_FLOAT_EQ(t->remainingTime, 86400);
    t->onEnter();
    for (int i = 0; i < 60; ++i) eng::Director::instance().getScheduler()->update(0.5f);
    EXPECT_FLOAT_EQ(t->remainingTime, 86370);
    t->onExit();
}

// Floats near 86400 are 1/128 s apart, so subtracting 1/60 s from such a float each frame would
// really take off 2/128 s. Over 216000 frames that would lose 225 s, far outside the tolerance of
// 0.05.
TEST_F(ZelTimerTest, AnHourOfFramesNearADayDoesNotDrift) {
    eng::RefPtr<zel::ZelTimer> t(zel::ZelTimer::create());
    t->onEnter();
    for (int i = 0; i < 60 * 3600; ++i) eng::Director::instance().getScheduler()->update(1.f / 60);
    EXPECT_NEAR(t->remainingTime, 86400 - 3600, 0.05f);
    t->remainingTime = 100;  // set from outside, then counted on from there
    eng::Director::instance().getScheduler()->update(0.5f);
    EXPECT_FLOAT_EQ(t->remainingTime, 99.5f);
    t->onExit();
}

TEST(AudioFacade, DisabledSoundDoesNothing) {
    auto* rec = new eng::RecordingAudio();
    // The facade takes ownership here; rec is a borrowed pointer, usable until the backend is
    // replaced at the end of the test.
    eng::setAudio(std::unique_ptr<eng::AudioBackend>(rec));
    // This option cuts the facade off from the backend: reads return defaults, effects return id 0
    // and no call is recorded.
    zel::option::disableSound = 1;
    zel::Audio::playBackgroundMusic("music/main", true);
    EXPECT_FALSE(zel::Audio::isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(zel::Audio::getEffectsVolume(), 1.0f);
    EXPECT_EQ(zel::Audio::playEffect("slash"), 0u);
    EXPECT_TRUE(rec->calls().empty());

    zel::option::disableSound = 0;
    zel::Audio::playBackgroundMusic("music/main", true);
    EXPECT_TRUE(zel::Audio::isBackgroundMusicPlaying());
    EXPECT_NE(zel::Audio::playEffect("slash"), 0u);
    // Unlike the option above, this mutes by setting the effects volume to 0, and preloading still
    // reaches the backend.
    zel::Audio::enableSound(false);
    EXPECT_FLOAT_EQ(zel::Audio::getEffectsVolume(), 0.0f);
    // The second call must not load the set again, so the count below stays at 23.
    zel::Audio::preloadCommonEffect();
    zel::Audio::preloadCommonEffect();
    int preloads = 0;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; its bool result adds 0 or 1.
    for (const auto& c : rec->calls()) preloads += c.rfind("preloadEffect ", 0) == 0;
    EXPECT_EQ(preloads, 23);
    EXPECT_EQ(rec->calls().back(), "preloadEffect role_levelup.mp3");
    eng::setAudio(nullptr);
}
