/*
 * Steps the director through frames of a quarter second and compares what each step leaves behind.
 * Requests such as runWithScene, replaceScene, pushScene and popScene change the running scene at
 * a frame boundary, so the tests make a request, run a frame and then look. LoggingScene instances
 * write their life-cycle calls into one shared log, which turns the order of calls across two
 * scenes into a single comparable list. The later tests cover the visible size under a resolution
 * policy, the order of work inside a frame, stopped animation and reset.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"

using namespace eng;
using enginetest::CountingNode;
using enginetest::SceneTest;

namespace {

// A scene that logs its life cycle.
class LoggingScene : public Scene {
public:
    // The log pointer is set only after creation, so the scene must not enter before create
    // returns. The log is borrowed and has to outlive the scene.
    static LoggingScene* create(const char* name, std::vector<std::string>* log) {
        LoggingScene* s = createWith<LoggingScene>();
        s->setName(name);
        s->log_ = log;
        return s;
    }
    // The base runs first in each override, so an entry means that the base step has already
    // finished.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(getName() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(getName() + " shown");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(getName() + " exit");
    }
    void cleanup() override {
        Scene::cleanup();
        log_->push_back(getName() + " cleanup");
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

using Log = std::vector<std::string>;

// The log outlives the scenes, which the fixture's tear-down exits.
struct DirectorTest : SceneTest {
    Log log;
};

TEST_F(DirectorTest, ReplacementWaitsForTheFrameBoundary) {
    LoggingScene* a = LoggingScene::create("a", &log);
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), a);
    LoggingScene* b = LoggingScene::create("b", &log);
    // Interval 0, repeat 0 and delay 0 make this run once, on the next tick. The request comes
    // from a callback of the scene being replaced, so a switch on the spot would clean up a in the
    // middle of its own update.
    a->schedule([&](float) { director().replaceScene(b); }, 0.f, 0, 0.f, "swap");
    director().mainLoop(kDt);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(log, (Log{"a enter", "a shown", "a exit", "a cleanup", "b enter", "b shown"}));
    EXPECT_EQ(director().sceneStackSize(), 1u);
}

TEST_F(DirectorTest, DuringAFadeTheIncomingSceneIsRunning) {
    RefPtr<LoggingScene> a(LoggingScene::create("a", &log));  // outlives its cleanup for the checks
    director().runWithScene(a.get());
    frames(1);
    log.clear();
    LoggingScene* b = LoggingScene::create("b", &log);
    director().replaceSceneWithFade(b, 1.f);
    EXPECT_EQ(director().getRunningScene(), a.get());
    frames(1);  // the boundary starts the fade
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_TRUE(a->isRunning());
    // Only the enter call has come so far; b is told it is shown when the fade ends, after a has
    // exited and been cleaned up.
    EXPECT_EQ(log, (Log{"b enter"}));
    frames(3);
    EXPECT_TRUE(director().isInTransition());
    frames(1);  // 1 s after the start
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(log, (Log{"b enter", "a exit", "a cleanup", "b shown"}));
}

// Draws the outgoing scene under a darkening cover, then the incoming one under a clearing cover.
TEST_F(DirectorTest, FadeDrawsOutgoingThenIncoming) {
    struct Recorder : Renderer {
        void drawSolidRect(const AffineTransform&, const Size&, const Color4B& c) override { frame.push_back(c); }
        void beginFrame(const Size&) override { frame.clear(); }
        std::vector<Color4B> frame;
    } r;
    // Gives the scene one opaque layer whose red value identifies it in the recorded rectangles.
    auto sceneWith = [&](uint8_t red) {
        Scene* s = LoggingScene::create("s", &log);
        s->addChild(LayerColor::create(Color4B(red, 0, 0, 255)));
        return s;
    };
    director().runWithScene(sceneWith(1));
    frames(1);
    director().setRenderer(&r);
    director().replaceSceneWithFade(sceneWith(2), 1.f, Color3B(0, 0, 9));
    // This frame only begins the fade and adds no time to it, hence the 0.25 s after the next one.
    frames(1);  // starts the fade
    frames(1);  // 0.25 s in
    ASSERT_EQ(r.frame.size(), 2u);
    EXPECT_EQ(r.frame[0].r, 1);
    // The cover is drawn last. Half of the 1 s fade darkens, so at 0.25 s it is halfway: 255 * 0.5
    // = 127.5, cut to 127. At 0.75 s the clearing half gives the same alpha over the other scene.
    EXPECT_EQ(r.frame[1], Color4B(0, 0, 9, 127));
    frames(2);  // 0.75 s in
    ASSERT_EQ(r.frame.size(), 2u);
    EXPECT_EQ(r.frame[0].r, 2);
    EXPECT_EQ(r.frame[1], Color4B(0, 0, 9, 127));
    frames(1);
    // The fade is over, so the cover is gone and only the layer of the incoming scene is drawn.
    EXPECT_EQ(r.frame.size(), 1u);
    // The recorder is a local object, so the director has to drop its pointer before the test
    // returns.
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, FadeTimeFollowsTheRootTimeScale) {
    director().runWithScene(LoggingScene::create("a", &log));
    frames(1);
    director().replaceSceneWithFade(LoggingScene::create("b", &log), 0.5f);
    frames(1);
    // Each frame now adds 0.125 s to the fade. Three frames reach 0.375 s and the fourth reaches
    // 0.5 s; at full speed two would have been enough.
    director().getScheduler()->setTimeScale(0.5f);
    frames(3);
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, PushAndPop) {
    LoggingScene* a = LoggingScene::create("a", &log);
    director().runWithScene(a);
    frames(1);
    LoggingScene* b = LoggingScene::create("b", &log);
    CountingNode* n = CountingNode::create();
    a->addChild(n);
    n->scheduleUpdate();
    director().pushScene(b);
    // The stack grows at once, while the running scene changes only in the next frame.
    EXPECT_EQ(director().sceneStackSize(), 2u);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), b);
    // Read after the switch, because the scene may still have ticked in the frame that covered it.
    const int updates = n->updates;
    frames(2);
    EXPECT_EQ(n->updates, updates);  // the covered scene is paused
    director().popScene();
    // The first frame brings a back at its boundary, and the second gives its node a tick.
    frames(2);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_GT(n->updates, updates);
    // A covered scene exits without cleanup and can enter again; the popped scene is cleaned up
    // for good.
    EXPECT_EQ(log, (Log{"a enter", "a shown", "a exit", "b enter", "b shown", "b exit", "b cleanup", "a enter",
                        "a shown"}));
    // Popping the last scene ends the director at once, but the scene leaves only with the next
    // frame.
    director().popScene();
    EXPECT_TRUE(director().isEnded());
    frames(1);
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

struct SizeCase {
    Size frame;
    ResolutionPolicy policy;
    Size visible;
};

class VisibleSizeTest : public SceneTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(VisibleSizeTest, FollowsThePolicy) {
    const SizeCase& c = GetParam();
    director().setFrameSize(c.frame);
    director().setDesignResolutionSize(800, 480, c.policy);
    EXPECT_FLOAT_EQ(director().getVisibleSize().width, c.visible.width);
    EXPECT_FLOAT_EQ(director().getVisibleSize().height, c.visible.height);
    EXPECT_EQ(director().getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(director().getDesignResolutionSize(), Size(800, 480));
}

// The fixed side keeps its design length and the other follows the frame's shape. With
// FixedHeight, 1280x720 gives 1280 * 480 / 720 = 853.33 wide; with FixedWidth, 1024x768 gives 768
// * 800 / 1024 = 600 high.
INSTANTIATE_TEST_SUITE_P(Director, VisibleSizeTest,
                         ::testing::Values(SizeCase{{800, 480}, ResolutionPolicy::FixedHeight, {800, 480}},
                                           SizeCase{{1280, 720}, ResolutionPolicy::FixedHeight, {853.33333f, 480}},
                                           SizeCase{{2400, 1080}, ResolutionPolicy::FixedHeight, {1066.6666f, 480}},
                                           SizeCase{{800, 600}, ResolutionPolicy::FixedWidth, {800, 600}},
                                           SizeCase{{1024, 768}, ResolutionPolicy::FixedWidth, {800, 600}}));

TEST_F(SceneTest, AFrameDrainsTasksFirstAndThePoolLast) {
    Scene* scene = runScene();
    std::vector<std::string> order;
    CountingNode* n = CountingNode::create();
    scene->addChild(n);
    n->onUpdate = [&](float) { order.push_back("update"); };
    n->scheduleUpdate();
    TaskQueue::main().post([&] { order.push_back("task"); });
    Node* loose = Node::create();
    // Adds a reference beside the pool's, so the node survives the frame and its count can be
    // read.
    loose->retain();
    director().mainLoop(kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "update"}));
    EXPECT_EQ(loose->refCount(), 1u);  // the pool let go at the end of the frame
    loose->release();
}

TEST_F(SceneTest, StoppedAnimationSkipsTheTick) {
    Scene* scene = runScene();
    CountingNode* n = CountingNode::create();
    scene->addChild(n);
    n->scheduleUpdate();
    director().stopAnimation();
    int tasks = 0;
    TaskQueue::main().post([&] { ++tasks; });
    frames(3);
    EXPECT_EQ(n->updates, 0);
    // Queued tasks still run while animation is stopped, and the task runs once although three
    // frames pass.
    EXPECT_EQ(tasks, 1);
    director().startAnimation();
    frames(1);
    // One update, so the skipped frames are not made up for.
    EXPECT_EQ(n->updates, 1);
}

TEST_F(SceneTest, ResetGivesAFreshDirector) {
    Scheduler* before = director().getScheduler();
    // Keeps the old scheduler alive through the reset. Otherwise the new one could be allocated at
    // the same address and the pointer comparison would prove nothing.
    before->retain();
    runScene();
    director().setFrameSize({1, 1});
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_NE(director().getScheduler(), before);
    EXPECT_EQ(director().getFrameSize(), Size(800, 480));
    EXPECT_EQ(director().sceneStackSize(), 0u);
    before->release();
}

}  // namespace
