/*
 * Plays small skeletons through AnimationState and checks its two results: the order of the
 * callbacks and the pose left on the bones and slots. The Recorded fixture turns each callback
 * into a line of text, then calls an optional hook through which a test can change the state from
 * inside a running update. Tests set an animation, drop the lines logged so far with take(), step
 * the time by hand and compare what was logged since. The pose tests at the end use a skeleton
 * parsed from inline JSON and need no listeners.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng;
using namespace eng::skel;

namespace {

// A skeleton of the timing fixture with a state whose callbacks are written to a log.
class Recorded : public ::testing::Test {
protected:
    void SetUp() override {
        data = skeltest::loadFixture("timing.json");
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(*skeleton);
        state->setStartListener([this](int t) { log.push_back("start " + std::to_string(t)); });
        state->setEndListener([this](int t) { log.push_back("end " + std::to_string(t)); });
        state->setCompleteListener([this](int t, int n) {
            // Logged before the hook runs, so an "end" or "start" that the hook causes stands
            // after the line of its cause.
            log.push_back("complete " + std::to_string(t) + " " + std::to_string(n));
            if (onComplete) onComplete(t, n);
        });
        state->setEventListener([this](int t, const SkeletonEvent& e) {
            log.push_back("event " + std::to_string(t) + " " + e.name() + " " + std::to_string(e.intValue));
            if (onEvent) onEvent(t, e);
        });
    }
    // Hands over the log and leaves it empty, so a check sees only what happened since the take()
    // before it.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // Members are destroyed in reverse order: the state goes before the skeleton it was built on,
    // but the log and the hooks go before the state. This relies on the state calling no listener
    // while it is destroyed, which DestructionCallsNoListener checks.
    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> log;
    std::function<void(int, int)> onComplete;
    std::function<void(int, const SkeletonEvent&)> onEvent;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(Recorded, EventTiming) {
    struct Case {
        const char* what;
        const char* anim;
        // Without loop the entry ends after one pass, even in the cases that pass endless as true.
        bool loop;
        // Counts only when looping and not endless: 2 plays two loops, then the entry ends.
        int repeat;
        bool endless;
        float timeScale;
        std::vector<float> steps;
        Log expected;
    };
    // An update fires the events of all the time it covers first and the completes after them: 2.5
    // s of the 1 s "tailhead" gives five events, then complete 1 and complete 2. A wrap includes
    // the key at 0 of the next loop, so "loop" stepped to exactly 1.0 fires ping 0 again. The last
    // loop of a counted entry has no next one, so there ping 2 is followed by complete and end.
    const Case cases[] = {
        {"key at 0 on the first update", "loop", true, 0, true, 1, {0.25f},
         {"event 0 ping 0"}},
        {"keys across a loop wrap: tail, head, then complete", "loop", true, 0, true, 1, {0.25f, 0.5f, 0.5f},
         {"event 0 ping 0", "event 0 ping 1", "event 0 ping 2", "event 0 ping 0", "complete 0 1"}},
        {"wrap with keys inside the loop", "tailhead", true, 0, true, 1, {0.5f, 0.7f},
         {"event 0 ping 1", "event 0 ping 9", "event 0 ping 1", "complete 0 1"}},
        {"time scale 0: only the key at 0", "loop", true, 0, true, 0, {0.5f, 0.5f, 0.5f},
         {"event 0 ping 0"}},
        {"repeat count 2 holds after the second loop", "loop", true, 2, false, 1, {0.75f, 0.75f, 0.75f, 0.75f},
         {"event 0 ping 0", "event 0 ping 1", "event 0 ping 2", "event 0 ping 0", "event 0 ping 1", "complete 0 1",
          "event 0 ping 2", "complete 0 2", "end 0"}},
        {"endless ignores the repeat count", "loop", true, 1, true, 1, {1.0f, 1.0f},
         {"event 0 ping 0", "event 0 ping 1", "event 0 ping 2", "event 0 ping 0", "complete 0 1",
          "event 0 ping 1", "event 0 ping 2", "event 0 ping 0", "complete 0 2"}},
        {"no loop: once, then end", "loop", false, 0, true, 1, {0.6f, 0.6f, 0.6f},
         {"event 0 ping 0", "event 0 ping 1", "event 0 ping 2", "complete 0 1", "end 0"}},
        {"several loops in one update", "tailhead", true, 0, true, 1, {2.5f},
         {"event 0 ping 1", "event 0 ping 9", "event 0 ping 1", "event 0 ping 9", "event 0 ping 1",
          "complete 0 1", "complete 0 2"}},
        {"frame steps reach the boundary", "tailhead", true, 0, true, 1,
         {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         {"event 0 ping 1", "event 0 ping 9", "complete 0 1"}},
        {"a loop of 0.3 s in steps of 0.1 s", "third", true, 0, true, 1,
         {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         {"event 0 ping 1", "event 0 ping 3", "complete 0 1", "event 0 ping 1", "event 0 ping 3", "complete 0 2",
          "event 0 ping 1", "event 0 ping 3", "complete 0 3"}},
        {"zero duration: complete every update", "zero", true, 0, true, 1, {0.1f, 0.1f},
         {"event 0 ping 3", "complete 0 1", "complete 0 2"}},
        {"zero duration once", "zero", false, 0, true, 1, {0.1f, 0.1f},
         {"event 0 ping 3", "complete 0 1", "end 0"}},
    };
    for (const auto& c : cases) {
        // Ends what the case before left playing. That "end" and the "start" of the new entry are
        // dropped by the take() below, which is why no expected list has a start.
        state->clearTracks();
        state->setTimeScale(c.timeScale);
        ASSERT_TRUE(state->setAnimation(0, c.anim, c.loop, c.repeat, c.endless)) << c.what;
        take();
        for (float dt : c.steps) state->update(dt);
        EXPECT_EQ(take(), c.expected) << c.what;
    }
}

// Ten steps of 0.1f do not add up exactly, yet a key on a frame time must fire on that frame,
// neither early nor late nor twice: key 1 on frames 1, 4, 7 and 10, key 3 on frames 3, 6 and 9.
TEST_F(Recorded, KeysOnFrameTimesFireOnTheirFrame) {
    state->setAnimation(0, "third", true);  // keys at 0.1 and 0.3 of a 0.3 s loop
    std::vector<std::pair<int, int>> fired;  // (frame, key)
    int frame = 0;
    onEvent = [&](int, const SkeletonEvent& e) { fired.push_back({frame, e.intValue}); };
    // The loop counts with the outer variable because the hook reads it by reference.
    for (frame = 1; frame <= 10; ++frame) state->update(0.1f);
    EXPECT_EQ(fired, (std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {4, 1}, {6, 3}, {7, 1}, {9, 3}, {10, 1}}));
}

TEST_F(Recorded, StartEndOrder) {
    state->setAnimation(0, "loop", true);
    EXPECT_EQ(take(), (Log{"start 0"}));
    state->setAnimation(0, "short", false);  // replacement: the old entry ends before the new starts
    EXPECT_EQ(take(), (Log{"end 0", "start 0"}));
    state->update(0.6f);  // natural end
    EXPECT_EQ(take(), (Log{"complete 0 1", "end 0"}));
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(skeleton->findBone("hip")->x, 11);  // the final pose holds
    state->update(0.1f);
    EXPECT_TRUE(take().empty());

    state->setAnimation(0, "loop", true);
    state->setAnimation(1, "noevents", true);
    take();
    state->clearTracks();
    // Clearing ends the tracks from the lowest up; a second clear finds nothing to end and stays
    // silent.
    EXPECT_EQ(take(), (Log{"end 0", "end 1"}));
    state->clearTracks();
    EXPECT_TRUE(take().empty());

    // An unknown name gives null and no callback. The track is empty here, so this tells nothing
    // about an entry that is already playing.
    EXPECT_EQ(state->setAnimation(0, "missing", true), nullptr);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(state->getCurrent(0), nullptr);
}

TEST_F(Recorded, ReplacingTheAnimationInsideComplete) {
    onComplete = [this](int, int) {
        onComplete = nullptr;
        state->clearTracks();
        state->setAnimation(0, "tailhead", true);
    };
    state->setAnimation(0, "loop", false);
    take();
    state->update(1.5f);
    // The end comes from clearTracks inside the hook. The update that called the hook must see
    // that its entry is gone: it logs no second end and does not pass the 0.5 s left over to the
    // new entry.
    EXPECT_EQ(take(), (Log{"event 0 ping 0", "event 0 ping 1", "event 0 ping 2", "complete 0 1", "end 0", "start 0"}));
    ASSERT_TRUE(state->getCurrent(0));
    EXPECT_EQ(state->getCurrent(0)->animation->name(), "tailhead");
    EXPECT_EQ(state->getCurrent(0)->time, 0);  // starts on the next update
    state->update(0.2f);
    EXPECT_EQ(take(), (Log{"event 0 ping 1"}));
}

TEST_F(Recorded, ListenersMayClearOrRescaleInsideEvents) {
    onEvent = [this](int, const SkeletonEvent& e) {
        // This removes the entry whose events are being fired, so the update may not go on with it
        // afterwards.
        if (e.intValue == 1) state->clearTracks();
    };
    state->setAnimation(0, "loop", true);
    take();
    state->update(1.5f);  // ping 1 clears: nothing after it, no complete
    EXPECT_EQ(take(), (Log{"event 0 ping 0", "event 0 ping 1", "end 0"}));

    // The scale is changed while the first step is under way, and that step still counts in full:
    // 0.2 + 0.8 * 0.5 = 0.6.
    onEvent = [this](int, const SkeletonEvent&) { state->setTimeScale(0.5f); };
    state->setAnimation(0, "tailhead", true);
    take();
    state->update(0.2f);
    state->update(0.8f);  // half speed: reaches 0.6
    EXPECT_EQ(take(), (Log{"event 0 ping 1"}));
    EXPECT_NEAR(state->getCurrent(0)->time, 0.6, 1e-6);
}

TEST_F(Recorded, TwoTracksAndQueuedEntries) {
    state->setAnimation(0, "loop", true);
    state->setAnimation(1, "tailhead", true);
    take();
    state->update(0.25f);
    EXPECT_EQ(take(), (Log{"event 0 ping 0", "event 1 ping 1"}));
    // Queued behind a looping entry, it waits for the end of the loop: 0.25 + 0.875 = 1.125 passes
    // 1 s. The old entry still fires ping 1 of its next loop before it completes and ends.
    state->addAnimation(1, "short", false, 0);
    state->update(0.875f);  // track 1 completes its loop, then the queued entry takes over
    EXPECT_EQ(take(), (Log{"event 0 ping 1", "event 0 ping 2", "event 0 ping 0", "complete 0 1", "event 1 ping 9",
                           "event 1 ping 1", "complete 1 1", "end 1", "start 1"}));
    EXPECT_EQ(state->getCurrent(1)->animation->name(), "short");
}

TEST_F(Recorded, DestructionCallsNoListener) {
    state->setAnimation(0, "loop", true);
    state->setAnimation(1, "loop", true);
    take();
    // Both entries are still playing; unlike clearTracks, destruction reports no end for them.
    state.reset();
    EXPECT_TRUE(log.empty());
}

TEST_F(Recorded, RootLockRecordsTheChangeOfTranslation) {
    Bone* root = skeleton->rootBone();
    state->setAnimation(0, "move", true);
    state->update(0.25f);  // unlocked: the bone moves
    EXPECT_FLOAT_EQ(root->x, 5);
    EXPECT_FLOAT_EQ(root->y, 1);
    EXPECT_FLOAT_EQ(root->deltaX(), 0);

    // One loop that then holds, as a skill action plays it.
    state->setAnimation(0, "move", true, 1, false);
    skeleton->setBonesToSetupPose();
    // A locked bone stays where it is, so the setup pose has to come first; otherwise x would
    // remain at the 5 of the unlocked update. The changes count from zero, not from that 5.
    root->lockMotion();
    struct Step { float dt, x, y, dx, dy; };
    // The keyed translation reads (5, 1), (10, 2), (20, 1) and (30, 0) at the four steps. The
    // deltas are the differences: 10 - 5 = 5, then 20 - 10 = 10 and 1 - 2 = -1. The last step
    // takes no difference, so the previous value remains (20, 1).
    const Step steps[] = {
        {0.25f, 0, 0, 5, 1},     // locked: the bone stays and the delta is the change
        {0.25f, 0, 0, 5, 1},     // 0.5 is a key but not the last
        {0.25f, 0, 0, 10, -1},
        {0.25f, 30, 0, 10, -1},  // the last key sets the bone and leaves the delta
    };
    for (const auto& s : steps) {
        state->update(s.dt);
        EXPECT_FLOAT_EQ(root->x, s.x);
        EXPECT_FLOAT_EQ(root->y, s.y);
        EXPECT_FLOAT_EQ(root->deltaX(), s.dx);
        EXPECT_FLOAT_EQ(root->deltaY(), s.dy);
    }

    // Without a reset the next entry's first change counts from the old previous value (20).
    skeleton->setBonesToSetupPose();
    state->setAnimation(0, "move", true);
    state->update(0.5f);
    // At 0.5 s the new entry reads 10, and 10 - 20 = -10.
    EXPECT_FLOAT_EQ(root->deltaX(), -10);
    // Reset: the next change counts from zero.
    root->resetMotion();
    EXPECT_FLOAT_EQ(root->deltaX(), 0);
    state->update(0.25f);
    // At 0.75 s the translation reads 20, and after the reset 20 - 0 = 20, not the 10 since the
    // last update.
    EXPECT_FLOAT_EQ(root->deltaX(), 20);
    EXPECT_FLOAT_EQ(root->x, 0);

    // Free: unlocked and reset; the bone follows the keys again.
    root->freeMotion();
    EXPECT_FALSE(root->motionLocked());
    EXPECT_FLOAT_EQ(root->deltaX(), 0);
    state->update(0.125f);
    // 0.875 s is three quarters of the way from 10 at 0.5 s to 30 at 1 s: 10 + 0.75 * 20 = 25.
    EXPECT_FLOAT_EQ(root->x, 25);
    EXPECT_FLOAT_EQ(root->deltaX(), 0);
}

namespace {
// "late" keys the arm, its slot's colour and attachment, the IK mix and the draw order only at
// 0.5 s of a 1 s loop; "hold" keys the arm at 0.
const char* const kLateKeys = R"({ "bones": [ { "name": "root" }, { "name": "other", "parent": "root" },
    { "name": "arm", "parent": "root", "x": 5, "rotation": 10, "scaleX": 2, "length": 4 },
    { "name": "aim", "parent": "root", "x": 3, "y": 3 } ],
  "slots": [ { "name": "s", "bone": "arm", "color": "ff8000ff", "attachment": "a" },
             { "name": "t", "bone": "root" } ],
  "ik": [ { "name": "point", "bones": [ "other" ], "target": "aim", "mix": 0.5 } ],
  "skins": { "default": { "s": { "a": { "width": 2, "height": 2 }, "b": { "width": 3, "height": 3 } } } },
  "animations": {
    "late": {
      "bones": {
        "arm": { "rotate": [ { "time": 0.5, "angle": 80 } ], "translate": [ { "time": 0.5, "x": 20, "y": 4 } ],
                 "scale": [ { "time": 0.5, "x": 3, "y": 0.5 } ], "shear": [ { "time": 0.5, "x": 7 } ] },
        "other": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 0 } ] } },
      "slots": { "s": { "color": [ { "time": 0.5, "color": "00ff0080" } ],
                        "attachment": [ { "time": 0.5, "name": "b" } ] } },
      "ik": { "point": [ { "time": 0.5, "mix": 1 } ] },
      "drawOrder": [ { "time": 0.5, "offsets": [ { "slot": "s", "offset": 1 } ] } ] },
    "hold": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 35 } ] } } } } })";

std::shared_ptr<const SkeletonData> lateKeys() {
    std::string error;
    auto data = SkeletonJson::parse(kLateKeys, nullptr, 1.0f, "late.json", error);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed parse is only
    // noted here and the callers must check the pointer.
    EXPECT_TRUE(data) << error;
    return data;
}

// Checks a value for each kind of timeline in "late", so one that is not put back shows up by
// itself. Values the JSON leaves out are the defaults: y 0, scaleY 1, shearX 0.
void expectSetupPose(const Skeleton& sk, const char* when) {
    SCOPED_TRACE(when);
    const Bone* arm = sk.findBone("arm");
    EXPECT_FLOAT_EQ(arm->rotation, 10);
    EXPECT_FLOAT_EQ(arm->x, 5);
    EXPECT_FLOAT_EQ(arm->y, 0);
    EXPECT_FLOAT_EQ(arm->scaleX, 2);
    EXPECT_FLOAT_EQ(arm->scaleY, 1);
    EXPECT_FLOAT_EQ(arm->shearX, 0);
    const Slot* s = sk.findSlot("s");
    EXPECT_FLOAT_EQ(s->color.r, 1);
    // The green byte of the setup colour is hex 80, which is 128 of 255.
    EXPECT_NEAR(s->color.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(s->color.a, 1);
    ASSERT_NE(s->attachment(), nullptr);
    EXPECT_EQ(s->attachment()->name(), "a");
    EXPECT_FLOAT_EQ(const_cast<Skeleton&>(sk).findIkConstraint("point")->mix, 0.5f);
    // Slots are drawn in the order they are listed, "s" first, until the key moves "s" one place
    // back and "t" leads.
    EXPECT_EQ(sk.drawOrder()[0]->data().name, "s");
}
}  // namespace

// Before a timeline's first key the pose is the setup pose, whatever the loop before it left.
TEST(AnimationStatePose, BeforeTheFirstKeyALoopShowsTheSetupPose) {
    auto data = lateKeys();
    ASSERT_TRUE(data);
    Skeleton sk(data);
    AnimationState state(sk);
    ASSERT_TRUE(state.setAnimation(0, "late", true));
    state.update(0.25f);
    expectSetupPose(sk, "first loop, before the key");
    state.update(0.35f);  // 0.6 s: past the key
    // Bone keys are relative to the setup pose: rotation 10 + 80 = 90, x 5 + 20 = 25, scaleX 2 * 3
    // = 6. The colour below is taken from the key as it is.
    EXPECT_FLOAT_EQ(sk.findBone("arm")->rotation, 90);
    EXPECT_FLOAT_EQ(sk.findBone("arm")->x, 25);
    EXPECT_FLOAT_EQ(sk.findBone("arm")->scaleX, 6);
    EXPECT_EQ(sk.findSlot("s")->attachment()->name(), "b");
    EXPECT_FLOAT_EQ(sk.findSlot("s")->color.r, 0);
    EXPECT_EQ(sk.drawOrder()[0]->data().name, "t");
    state.update(0.65f);  // 1.25 s: 0.25 s into the second loop
    expectSetupPose(sk, "second loop, before the key");
}

// A higher track layered over a lower one leaves the lower track's pose before its first key.
TEST(AnimationStatePose, ALayeredTrackKeepsTheLowerTrackPoseBeforeItsFirstKey) {
    auto data = lateKeys();
    ASSERT_TRUE(data);
    Skeleton sk(data);
    AnimationState state(sk);
    ASSERT_TRUE(state.setAnimation(0, "hold", true));
    ASSERT_TRUE(state.setAnimation(1, "late", true));
    state.update(0.25f);
    // "hold" turns the arm to 10 + 35 = 45, and "late" has not reached its key, so it must not
    // write the setup rotation over it.
    EXPECT_FLOAT_EQ(sk.findBone("arm")->rotation, 45);
    state.update(0.35f);
    // Past its key the higher track replaces the lower one's rotation: 10 + 80 = 90, with nothing
    // of the 35 added.
    EXPECT_FLOAT_EQ(sk.findBone("arm")->rotation, 90);
    state.update(0.65f);  // 0.25 s into the second loop of the layered track
    EXPECT_FLOAT_EQ(sk.findBone("arm")->rotation, 45);
    // Track 0 has no attachment key to write over the "b", and a layered track does not restore
    // the setup pose, so it stays. On a single track the same moment shows "a" again.
    EXPECT_EQ(sk.findSlot("s")->attachment()->name(), "b") << "kept from the first loop's key";
}
