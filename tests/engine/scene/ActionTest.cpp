/*
 * Runs actions on nodes in a live scene and checks what they leave behind after a known number of
 * frames. One table uses a recording action to pin the order and number of updates and stops; a
 * second compares the end values of combined and eased actions, stepped finely and in one long
 * frame. The single tests after them cover orbiting, endless repeats, overlapping moves, blinking,
 * tags, and nodes or actions that are removed from inside a running action. Most expected numbers
 * follow from a frame of 0.25 s, the step used when no other is given.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Actions.h"

using namespace eng;
using enginetest::SceneTest;

namespace {

// Records what the manager asks of an interval action.
class Probe : public ActionInterval {
public:
    // The two pointers are stored after creation, so set-up by duration cannot rely on them. They
    // are borrowed from the caller and must outlive the action.
    static Probe* create(float d, std::vector<float>* updates, int* stops) {
        Probe* p = createWith<Probe>(d);
        p->updates_ = updates;
        p->stops_ = stops;
        return p;
    }
    bool init(float d) { return initWithDuration(d); }
    // A copy reports to the same list and counter as its source.
    Probe* clone() const override { return create(duration_, updates_, stops_); }
    // Records the progress as a fraction of the duration, where 1 is the end, not as seconds.
    void update(float t) override { updates_->push_back(t); }
    void stop() override {
        // Counts the call and then hands on to the base, so the action still ends in the normal
        // way.
        ++*stops_;
        ActionInterval::stop();
    }

private:
    std::vector<float>* updates_ = nullptr;
    int* stops_ = nullptr;
};

// One way an action can meet its end: the updates list holds the progress values expected in
// order, and framesUntilGone the number of frames until the node no longer lists the action.
struct EndCase {
    const char* name;
    float duration;
    float dt;
    std::vector<float> updates;
    int framesUntilGone;
};

class ActionEndTest : public SceneTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEndTest, FinalUpdateAndEndRunOnce) {
    const EndCase& c = GetParam();
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<float> updates;
    int stops = 0;
    n->runAction(Probe::create(c.duration, &updates, &stops));
    int frame = 0;
    // The limit of 100 frames turns an action that never ends into a failed check instead of a
    // hang.
    while (n->getNumberOfRunningActions() > 0 && frame < 100) {
        frames(1, c.dt);
        ++frame;
    }
    EXPECT_EQ(frame, c.framesUntilGone) << c.name;
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ(updates.size(), c.updates.size()) << c.name;
    for (size_t i = 0; i < updates.size(); ++i) EXPECT_FLOAT_EQ(updates[i], c.updates[i]) << c.name << " #" << i;
    EXPECT_EQ(stops, 1) << c.name;
    // Further frames must bring no late update: a finished action is really dropped and not merely
    // idle.
    frames(3, c.dt);
    EXPECT_EQ(updates.size(), c.updates.size()) << c.name;
}

// With 0.6 s and steps of 0.25 s the progress is 0.417, then 0.833, and the third step's 0.75 /
// 0.6 = 1.25 is held at 1. A duration of zero goes straight to 1 in its first frame, even when
// that frame takes no time, so progress must not come from a plain division there.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionEndTest,
    ::testing::Values(EndCase{"lands exactly on the duration", 0.5f, 0.25f, {0.5f, 1.f}, 2},
                      EndCase{"passes the duration", 0.6f, 0.25f, {0.25f / 0.6f, 0.5f / 0.6f, 1.f}, 3},
                      EndCase{"zero duration", 0.f, 0.25f, {1.f}, 1},
                      EndCase{"zero duration on a zero step", 0.f, 0.f, {1.f}, 1},
                      EndCase{"one long frame", 0.5f, 4.f, {1.f}, 1}),
    [](const auto& info) {
        // Generated test names may hold letters, digits and underscores, so the readable case name
        // has its spaces and dashes replaced. The cast is needed because isalnum is undefined for
        // negative characters.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// End values of composite and eased actions, stepped in quarter seconds and in one long frame.
struct ValueCase {
    const char* name;
    // A factory instead of a ready action, because each case runs twice and every run needs a
    // fresh action bound to its own call counter.
    std::function<Action*(int* calls)> make;
    float seconds;
    Vec2 position;
    float scaleX;
    uint8_t opacity;
    int calls;
};

class ActionValueTest : public SceneTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ActionValueTest, EndValues) {
    const ValueCase& c = GetParam();
    // The second step length is the whole duration, so everything the action contains must happen
    // within one frame and still give the same end values.
    for (float dt : {0.25f, c.seconds}) {
        Scene* scene = runScene();
        Node* n = Node::create();
        scene->addChild(n);
        int calls = 0;
        n->runAction(c.make(&calls));
        // Rounding to the nearest whole number keeps a quotient slightly below its true value from
        // losing a frame.
        frames(static_cast<int>(std::lround(c.seconds / dt)), dt);
        EXPECT_FLOAT_EQ(n->getPositionX(), c.position.x) << c.name << " dt " << dt;
        EXPECT_FLOAT_EQ(n->getPositionY(), c.position.y) << c.name << " dt " << dt;
        EXPECT_FLOAT_EQ(n->getScaleX(), c.scaleX) << c.name << " dt " << dt;
        EXPECT_EQ(n->getOpacity(), c.opacity) << c.name << " dt " << dt;
        EXPECT_EQ(calls, c.calls) << c.name << " dt " << dt;
        // Drops the scene, so that the second step length starts from a clean state.
        director().reset();
    }
}

// The lambda copies the pointer, not the number, so copies of the action add to the same counter.
CallFunc* counter(int* calls) {
    return CallFunc::create([calls] { ++*calls; });
}

// The opacity and scale columns show 255 and 1 where an action does not touch them. The eased rows
// bend the course in between, and the back variants overshoot on the way, yet all of them must
// land exactly on the target.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionValueTest,
    ::testing::Values(
        ValueCase{"sequence",
                  [](int* k) {
                      // The callbacks take no time, so two moves of 0.5 s fill the 1 s. In a
                      // single long frame the first move and its callback must be completed before
                      // the second move begins.
                      return Sequence::create(MoveBy::create(0.5f, {10.f, 0.f}), counter(k),
                                              MoveBy::create(0.5f, {0.f, 10.f}), counter(k));
                  },
                  1.f, {10.f, 10.f}, 1.f, 255, 2},
        ValueCase{"sequence from a vector",
                  [](int* k) {
                      // The second fade starts from where the first one ended: 255 falls to 0,
                      // then rises to 128.
                      return Sequence::create(std::vector<FiniteTimeAction*>{
                          FadeOut::create(0.25f), counter(k), FadeTo::create(0.25f, 128)});
                  },
                  0.5f, {0.f, 0.f}, 1.f, 128, 1},
        ValueCase{"repeat",
                  [](int* k) { return Repeat::create(Sequence::create(MoveBy::create(0.25f, {1.f, 0.f}), counter(k)), 4); },
                  1.f, {4.f, 0.f}, 1.f, 255, 4},
        ValueCase{"spawn",
                  [](int* k) {
                      // The group lasts as long as its longest member, 1 s. The fade is over at
                      // half of that and must hold 0, and the instant callback must fire once
                      // rather than in each frame.
                      return Spawn::create(FadeTo::create(0.5f, 0), ScaleTo::create(1.f, 3.f), counter(k));
                  },
                  1.f, {0.f, 0.f}, 3.f, 0, 1},
        ValueCase{"ease back out", [](int*) { return EaseBackOut::create(MoveTo::create(1.f, {100.f, 0.f})); }, 1.f,
                  {100.f, 0.f}, 1.f, 255, 0},
        ValueCase{"ease back in", [](int*) { return EaseBackIn::create(MoveTo::create(1.f, {100.f, 0.f})); }, 1.f,
                  {100.f, 0.f}, 1.f, 255, 0},
        ValueCase{"ease exponential in", [](int*) { return EaseExponentialIn::create(ScaleTo::create(1.f, 2.f)); },
                  1.f, {0.f, 0.f}, 2.f, 255, 0},
        ValueCase{"ease exponential out", [](int*) { return EaseExponentialOut::create(FadeTo::create(1.f, 10)); },
                  1.f, {0.f, 0.f}, 1.f, 10, 0},
        ValueCase{"ease exponential in-out",
                  [](int*) { return EaseExponentialInOut::create(MoveBy::create(1.f, {-8.f, 4.f})); }, 1.f,
                  {-8.f, 4.f}, 1.f, 255, 0},
        ValueCase{"scale by and its reverse",
                  [](int*) {
                      // Growing by 4 and then by its inverse gives 1 x 4 x 1/4 = 1.
                      ScaleBy* up = ScaleBy::create(0.5f, 4.f);
                      return Sequence::create(up, up->reverse());
                  },
                  1.f, {0.f, 0.f}, 1.f, 255, 0},
        ValueCase{"clone runs on its own",
                  [](int* k) {
                      // Original and copy run one after the other and need progress of their own:
                      // 3 + 3 = 6 in x and one call from each.
                      Sequence* s = Sequence::create(MoveBy::create(0.5f, {3.f, 0.f}), counter(k));
                      return Sequence::create(s, s->clone());
                  },
                  1.f, {6.f, 0.f}, 1.f, 255, 2}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// An orbit seen under the orthographic projection: the width follows the cosine of the azimuth,
// edge-on exactly at a right angle, from the first frame on; the face-on scale is kept.
TEST_F(SceneTest, OrbitViewNarrowsByTheCosineOfTheAngle) {
    Scene* scene = runScene();
    struct Case {
        float azimuth, delta;
        float widths[4];  // right after the start, then after each 0.1 s of 0.3 s
    } cases[] = {{0, -90, {1.f, 0.8660254f, 0.5f, 0.f}}, {90, -90, {0.f, 0.5f, 0.8660254f, 1.f}}};
    // A turn of -90 degrees over 0.3 s is 30 degrees per step. From 0 the cosines run 1, 0.866,
    // 0.5, 0; starting at 90 the same values come in the opposite order.
    for (const auto& c : cases) {
        Node* n = Node::create();
        n->setScale(2.f);
        scene->addChild(n);
        n->runAction(OrbitView::create(0.3f, c.azimuth, c.delta));
        for (int k = 0; k < 4; ++k) {
            // The first pass reads the scale before any frame has run, so starting the action must
            // already apply the opening angle. Otherwise a node that turns in from 90 degrees
            // would flash at full width.
            if (k) frames(1, 0.1f);
            // The node's scale of 2 is the face-on width and multiplies the cosine. The tolerance
            // allows for a cosine at a right angle that is not exactly zero in floating point.
            EXPECT_NEAR(n->getScaleX(), 2.f * c.widths[k], 1e-5f) << c.azimuth << " step " << k;
            EXPECT_FLOAT_EQ(n->getScaleY(), 2.f) << c.azimuth << " step " << k;
        }
    }
    // A node an earlier turn left edge-on turns in to the face-on scale it is given.
    Node* n = Node::create();
    n->setScaleX(0.f);
    scene->addChild(n);
    // A width of 0 says nothing about how wide the node is when seen from the front, so the
    // face-on scale is given explicitly instead of being taken from the node.
    n->runAction(OrbitView::create(0.3f, 90, -90)->withFaceScale(1.f, 1.f));
    frames(3, 0.1f);
    EXPECT_NEAR(n->getScaleX(), 1.f, 1e-5f);
}

TEST_F(SceneTest, RepeatForeverCarriesOverTheRoundsEnd) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {1.f, 0.f}), counter(&calls))));
    // Eight frames are 2 s, which is four rounds of 0.5 s.
    frames(8);
    EXPECT_EQ(calls, 4);
    EXPECT_FLOAT_EQ(n->getPositionX(), 4.f);
    // 1.25 s holds two full rounds and half of a third: the calls go from 4 to 6 and x from 4 to 4
    // + 2.5 = 6.5. Time left over at a round's end has to flow into the next round, or the half
    // would be lost.
    frames(1, 1.25f);  // two and a half rounds in one frame
    EXPECT_EQ(calls, 6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 6.5f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(SceneTest, ConcurrentMovesByAddUp) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.f, {8.f, 0.f}));
    n->runAction(MoveBy::create(0.5f, {0.f, 4.f}));
    frames(2);
    // The running move has added 4 so far. It must go on adding its remaining 4 to whatever
    // position it finds, giving 4 + 100 + 4 = 108; setting a position worked out at the start
    // would wipe out the 100.
    n->setPositionX(n->getPositionX() + 100.f);  // the game moves it meanwhile
    frames(2);
    EXPECT_FLOAT_EQ(n->getPositionX(), 108.f);
    EXPECT_FLOAT_EQ(n->getPositionY(), 4.f);
}

TEST_F(SceneTest, BlinkShowTintAndHide) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(Blink::create(1.f, 2), TintTo::create(0.5f, 10, 20, 30), Hide::create()));
    frames(1);  // t = 0.25 in the first blink: hidden
    EXPECT_FALSE(n->isVisible());
    frames(3);
    EXPECT_TRUE(n->isVisible());  // restored at the end
    // These two frames complete the tint, and the hide that follows takes no time, so both results
    // are visible together.
    frames(2);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    EXPECT_FALSE(n->isVisible());
    n->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(SceneTest, TagsAndStopping) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    Action* a = MoveBy::create(1.f, {1.f, 0.f});
    a->setTag(7);
    n->runAction(a);
    // Starting an action returns it, so a tag can still be given once it runs.
    n->runAction(DelayTime::create(1.f))->setTag(8);
    n->runAction(DelayTime::create(1.f));
    EXPECT_EQ(n->getActionByTag(7), a);
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    n->stopAction(n->getActionByTag(8));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // The move was stopped before its first frame, so a later frame must not shift the node.
    frames(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.f);
}

// The sequence, the node and its parent-held reference: the node is removed in the middle of the
// sequence and must stay valid for the rest of that step.
TEST_F(SceneTest, RemoveSelfInsideASequence) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    frames(1);
    // After one frame the scene holds the single reference left, so removing the node in the
    // sequence gives up its last outside owner.
    ASSERT_EQ(n->refCount(), 1u);
    bool sawNode = false;
    n->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create(),
                                  CallFunc::create([&] { sawNode = n->getParent() == nullptr; })));
    // The delay ends in the first frame, and the removal and the callback follow in that same
    // step, with the callback still reading the node. Afterwards the raw pointer may dangle, so
    // the checks use just the flag and the scene.
    frames(2);
    EXPECT_TRUE(sawNode);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneTest, StoppingAllActionsFromInsideAnAction) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int after = 0;
    // The first callback empties the node's action list while the sequence it belongs to is being
    // stepped, so the running sequence must stay valid until its step returns.
    n->runAction(Sequence::create(CallFunc::create([&] { n->stopAllActions(); }), CallFunc::create([&] { ++after; })));
    // Started after the sequence, this move is stopped before it has had a step, which is why x
    // stays at 0.
    n->runAction(MoveBy::create(1.f, {5.f, 0.f}));
    frames(2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.f);
}

}  // namespace
