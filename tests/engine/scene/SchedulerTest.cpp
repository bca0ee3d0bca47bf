/*
 * Ticks schedulers and the nodes that hang on them frame by frame, and checks exact run counts,
 * order and positions. The first tests call update on a bare scheduler; the TwoSchedulers tests go
 * through the director, whose root scheduler ticks a second one, game. Steps such as 0.25 s are
 * exact in binary, so their sums meet an interval on the intended frame. A director frame also
 * drains the autorelease pool, so an object with no parent must be retained to outlive it, while
 * tests that only call update need no retain.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Actions.h"

using namespace eng;
using enginetest::CountingNode;
using enginetest::SceneTest;

namespace {

struct TimerCase {
    const char* name;
    float interval;
    // Counts the runs after the first, so 0 means one run and 2 means three.
    unsigned repeat;
    // Time until the first run. It replaces the first interval instead of adding to it: delay 1.0
    // and interval 0.5 at 0.25 s a frame give frames 4 and 6.
    float delay;
    float dt;
    int frames;
    // A frame appears once per run, so an update that fires four times lists its number four
    // times.
    std::vector<int> firesAt;  // frame number of each run (1-based)
};

class TimerTest : public SceneTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, FiresOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    Scheduler* s = Scheduler::create();
    // Declared outside the loop because the callback captures it by reference and records
    // whichever frame is being updated.
    int frame = 0;
    std::vector<int> fired;
    // Only the address matters: together with the key "t" it identifies the timer.
    int target = 0;
    s->schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay, false, "t");
    for (frame = 1; frame <= c.frames; ++frame) s->update(c.dt);
    EXPECT_EQ(fired, c.firesAt) << c.name;
}

// In the last case an update of 1.0 s covers four intervals of 0.25 s, so the callback runs four
// times in that update instead of once with the excess dropped.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerTest,
    ::testing::Values(
        TimerCase{"every frame", 0.f, Scheduler::REPEAT_FOREVER, 0.f, 0.25f, 3, {1, 2, 3}},
        TimerCase{"interval", 0.5f, Scheduler::REPEAT_FOREVER, 0.f, 0.25f, 6, {2, 4, 6}},
        TimerCase{"repeat counts extra runs", 0.5f, 2, 0.f, 0.25f, 10, {2, 4, 6}},
        TimerCase{"delay then interval", 0.5f, 1, 1.f, 0.25f, 10, {4, 6}},
        TimerCase{"once after a delay", 0.f, 0, 0.75f, 0.25f, 6, {3}},
        TimerCase{"delay then every frame", 0.f, 2, 0.5f, 0.25f, 6, {2, 3, 4}},
        TimerCase{"long frame catches up", 0.25f, Scheduler::REPEAT_FOREVER, 0.f, 1.f, 2, {1, 1, 1, 1, 2, 2, 2, 2}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "every frame" becomes
        // "every_frame". Names must also stay distinct after this replacement.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Relies on "self" being registered before "other". Tick 1 runs both; in tick 2 "self" removes
// both timers, so "other" loses the turn it still had in that tick, and ticks 3 to 5 run nothing.
TEST_F(SceneTest, UnscheduleFromInsideItsCallback) {
    Scheduler* s = Scheduler::create();
    int target = 0, runs = 0, other = 0;
    s->schedule(
        [&](float) {
            if (++runs == 2) {
                s->unschedule("self", &target);
                s->unschedule("other", &target);
            }
        },
        &target, 0.f, Scheduler::REPEAT_FOREVER, 0.f, false, "self");
    s->schedule([&](float) { ++other; }, &target, 0.f, Scheduler::REPEAT_FOREVER, 0.f, false, "other");
    for (int i = 0; i < 5; ++i) s->update(kDt);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(other, 1);  // removed before its turn in the second tick
    EXPECT_FALSE(s->isScheduled("self", &target));
}

// Tick 1 logs "first" and puts a one-shot timer under the same target and key. Tick 2 logs
// "second", and tick 3 is silent because repeat 0 allows a single run. The forever timer must not
// survive its own replacement.
TEST_F(SceneTest, ReschedulingAKeyInsideItsCallbackReplacesIt) {
    Scheduler* s = Scheduler::create();
    int target = 0;
    std::vector<std::string> log;
    s->schedule(
        [&](float) {
            log.push_back("first");
            s->schedule([&](float) { log.push_back("second"); }, &target, 0.f, 0, 0.f, false, "k");
        },
        &target, 0.f, Scheduler::REPEAT_FOREVER, 0.f, false, "k");
    for (int i = 0; i < 3; ++i) s->update(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

// Lower numbers run first, and PRIORITY_SYSTEM comes before -1. Targets 0 and 2 share priority 5,
// so they keep the order in which they were registered.
TEST_F(SceneTest, UpdatesRunByPriorityThenRegistrationOrder) {
    Scheduler* s = Scheduler::create();
    std::vector<int> order;
    int targets[5];
    const int priorities[5] = {5, -1, 5, 0, Scheduler::PRIORITY_SYSTEM};
    for (int i = 0; i < 5; ++i)
        s->scheduleUpdate(&targets[i], priorities[i], false, [&order, i](float) { order.push_back(i); });
    s->update(kDt);
    EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 0, 2}));
}

// Target b is added from inside a's callback with priority -10, ahead of a, yet has its first run
// in tick 2. The isUpdateScheduled check keeps a from registering b again on that tick.
TEST_F(SceneTest, WorkAddedDuringATickStartsWithTheNext) {
    Scheduler* s = Scheduler::create();
    int a = 0, b = 0, bRuns = 0;
    s->scheduleUpdate(&a, 0, false, [&](float) {
        if (!s->isUpdateScheduled(&b)) s->scheduleUpdate(&b, -10, false, [&](float) { ++bRuns; });
    });
    s->update(kDt);
    EXPECT_EQ(bRuns, 0);
    s->update(kDt);
    EXPECT_EQ(bRuns, 1);
}

// Pausing all targets pauses the ones running then and returns exactly them; a target paused
// before stays paused after the resume; a target registered after the pause runs.
TEST_F(SceneTest, PauseAllTargetsIsASnapshot) {
    Scheduler* s = Scheduler::create();
    int a = 0, b = 0, c = 0, late = 0;
    int runs[4] = {};
    s->scheduleUpdate(&a, 0, false, [&](float) { ++runs[0]; });
    s->scheduleUpdate(&b, 0, false, [&](float) { ++runs[1]; });
    // Registered already paused, so it is missing from the returned set and the later resume does
    // not wake it.
    s->scheduleUpdate(&c, 0, true, [&](float) { ++runs[2]; });
    const std::set<void*> paused = s->pauseAllTargets();
    EXPECT_EQ(paused, (std::set<void*>{&a, &b}));
    s->scheduleUpdate(&late, 0, false, [&](float) { ++runs[3]; });
    s->update(kDt);
    EXPECT_EQ(runs[0] + runs[1] + runs[2], 0);
    EXPECT_EQ(runs[3], 1);
    // Wakes a and b only. The target late was never paused, so its count reaches 2 after this
    // second tick.
    s->resumeTargets(paused);
    s->update(kDt);
    EXPECT_EQ(runs[0], 1);
    EXPECT_EQ(runs[1], 1);
    EXPECT_EQ(runs[2], 0);
    EXPECT_EQ(runs[3], 2);
}

// The game's set-up: a second scheduler ticked by the root one at system priority.
struct TwoSchedulers : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        game = Scheduler::create();
        // Holds a reference for the whole test: runScene below steps a frame, which drains the
        // pool, and the callback on the root scheduler keeps only a raw pointer.
        game->retain();
        director().getScheduler()->scheduleUpdate(game, Scheduler::PRIORITY_SYSTEM, false,
                                                  [g = game](float dt) { g->update(dt); });
        scene = runScene();
    }
    void TearDown() override {
        // The director is reset while game is still held. Releasing first could leave the root
        // callback, or nodes set to this scheduler, with a dangling pointer.
        SceneTest::TearDown();
        game->release();
    }
    Scheduler* game = nullptr;
    Scene* scene = nullptr;
};

TEST_F(TwoSchedulers, TimeScaleReachesTheSecondSchedulerFirst) {
    std::vector<std::string> order;
    CountingNode* onRoot = CountingNode::create();
    CountingNode* onGame = CountingNode::create();
    onGame->setScheduler(game);
    onRoot->onUpdate = [&](float) { order.push_back("root"); };
    onGame->onUpdate = [&](float) { order.push_back("game"); };
    scene->addChild(onRoot);
    scene->addChild(onGame);
    onRoot->scheduleUpdateWithPriority(-100);
    onGame->scheduleUpdate();
    director().getScheduler()->setTimeScale(0.5f);
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"game", "root", "game", "root"}));
    EXPECT_FLOAT_EQ(onRoot->total, 0.25f);
    EXPECT_FLOAT_EQ(onGame->total, 0.25f);
    game->setTimeScale(2.f);
    frames(1);
    EXPECT_FLOAT_EQ(onGame->total, 0.5f);
}

// One frame moves the node 25 of its 100 units. Four paused frames change nothing, and three more
// after the resume finish the move at exactly 100, so paused time is not made up later.
TEST_F(TwoSchedulers, PausingTheSecondSchedulerFreezesActionsUpdatesAndTimers) {
    CountingNode* n = CountingNode::create();
    n->setScheduler(game);
    scene->addChild(n);
    n->scheduleUpdate();
    int timer = 0;
    n->schedule([&](float) { ++timer; }, 0.f, "tick");
    n->runAction(MoveBy::create(1.f, {100.f, 0.f}));
    frames(1);
    const std::set<void*> paused = game->pauseAllTargets();
    EXPECT_TRUE(paused.count(n));
    frames(4);
    EXPECT_FLOAT_EQ(n->getPositionX(), 25.f);
    EXPECT_EQ(n->updates, 1);
    EXPECT_EQ(timer, 1);
    game->resumeTargets(paused);
    frames(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100.f);
    EXPECT_EQ(n->updates, 4);
    EXPECT_EQ(timer, 4);
}

// The update and the action are set up while the node is off stage and start once addChild brings
// it into the running scene. Two frames of 0.25 s complete the 0.5 s move.
TEST_F(TwoSchedulers, ANewSubtreeAfterThePauseRuns) {
    game->pauseAllTargets();
    CountingNode* n = CountingNode::create();
    n->setScheduler(game);
    n->scheduleUpdate();
    n->runAction(MoveTo::create(0.5f, {10.f, 0.f}));
    scene->addChild(n);
    frames(2);
    EXPECT_EQ(n->updates, 2);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
}

TEST_F(TwoSchedulers, MovingANodeKeepsWhatItRuns) {
    CountingNode* parent = CountingNode::create();
    CountingNode* child = CountingNode::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->runAction(MoveTo::create(1.f, {100.f, 0.f}));
    child->scheduleUpdate();
    int timer = 0;
    child->schedule([&](float) { ++timer; }, 0.5f, "half");
    frames(2);  // 0.5 s on the root scheduler
    // The call reaches the child too, and carries over the half-finished action, the update and
    // the timer with their progress: the move goes on from 50, and "half" reaches its second run
    // two active frames later.
    parent->setScheduler(game);
    EXPECT_EQ(child->getScheduler(), game);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(director().getActionManager()->getNumberOfRunningActionsInTarget(parent), 0u);
    EXPECT_TRUE(child->isScheduled("half"));
    game->pauseAllTargets();  // the moved targets now answer to the game scheduler
    frames(2);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 50.f);
    EXPECT_EQ(child->updates, 2);
    game->resumeTarget(parent);
    game->resumeTarget(child);
    frames(2);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 100.f);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->updates, 4);
    EXPECT_EQ(timer, 2);
}

// The callback moves the node while its sequence is on the last step. If the transfer treated that
// sequence as still pending, the callback would run again in the three frames that follow.
TEST_F(TwoSchedulers, MovingInsideAnActionCallbackDoesNotRunTheEndTwice) {
    Node* n = Node::create();
    scene->addChild(n);
    int ends = 0;
    n->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                      ++ends;
                                      n->setScheduler(game);
                                  })));
    frames(4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The one-shot fires in frame 1 and changes the scheduler during its own run, so it must not be
// carried over as unfinished. "twice" has repeat 1 and must total two runs across both schedulers.
TEST_F(TwoSchedulers, ATimerMovingItsOwnNodeKeepsItsRunCount) {
    Node* n = Node::create();
    scene->addChild(n);
    int once = 0, twice = 0;
    n->scheduleOnce([&](float) { ++once; n->setScheduler(game); }, 0.25f, "once");
    n->schedule([&](float) { ++twice; }, 0.f, 1, 0.f, "twice");
    frames(4);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(twice, 2);
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SceneTest, ANodeEnteredByHandWithoutAParentUpdates) {
    CountingNode* n = CountingNode::create();
    // With no parent to own it, the node would die when the first frame drains the pool.
    n->retain();
    n->scheduleUpdate();
    frames(1);
    EXPECT_EQ(n->updates, 0);  // off stage: paused
    n->onEnter();
    frames(2);
    EXPECT_EQ(n->updates, 2);
    n->onExit();
    frames(1);
    EXPECT_EQ(n->updates, 2);
    n->release();
}

TEST_F(SceneTest, ANodeRemovingItselfInItsUpdateLivesUntilItReturns) {
    Scene* scene = runScene();
    CountingNode* n = CountingNode::create();
    scene->addChild(n);
    frames(1);  // the pool lets go: the parent holds the only reference
    EXPECT_EQ(n->refCount(), 1u);
    bool after = false;
    // The callback is itself a member of n, so if removal freed the node at once, both the running
    // function and its captures would be gone before the next line reads n->updates.
    n->onUpdate = [&](float) {
        n->removeFromParent();
        after = n->updates > 0;  // still a live object here
    };
    n->scheduleUpdate();
    frames(2);
    EXPECT_TRUE(after);
}

TEST_F(SceneTest, DestroyingATargetRemovesItFromItsScheduler) {
    Scheduler* s = director().getScheduler();
    Node* n = Node::create();
    n->scheduleUpdate();
    n->schedule([](float) {}, 0.f, "k");
    EXPECT_TRUE(s->isTargetKnown(n));
    frames(1);  // drains the pool: n dies
    // From here n is only an address to look up and must not be dereferenced.
    EXPECT_FALSE(s->isScheduled("k", n));
    EXPECT_FALSE(s->isUpdateScheduled(n));
}

}  // namespace
