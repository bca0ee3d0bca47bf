// The unit sprite: skeleton events to sprite events for every type, state and skill animation
// completions, root motion, effects, after-images and the delivery of callbacks after the
// skeleton runtime has returned.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/VisibleRect.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "objects/SpriteEvent.h"
#include "objects/Unit.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "sprites/UnitSprite.h"

namespace zel::test {
namespace {

// Drives a unit sprite with hand-fed time and looks at what comes out: the events its unit
// receives, the root's motion, the shadow, the effects and the after-images. A test starts an
// animation, update() advances it, and the recording unit stores each event before it runs the
// test's own callback. Through that callback a test can replace the animation or let go of the
// sprite in the middle of a delivery. The parsed skeleton is shared by the tests, while the unit
// and the sprite are new for each one.
std::shared_ptr<const eng::skel::SkeletonData> fixtureSkeleton() {
    static auto data =
        eng::skel::SkeletonJson::loadFile(std::string(ZEL_TEST_FIXTURES) + "/skeleton/sprite-events.json", nullptr);
    return data;
}

// A unit that records what its sprite hands it, and may act on it.
struct RecordingUnit : Unit {
    RecordingUnit() : Unit(Object::TYPE_MOB, 1) {}
    void handleAnimationEvent(const SpriteEvent& e) override {
        // Stored before the callback runs, so an event sent from inside the callback lands after
        // the one that caused it.
        events.push_back(e);
        if (onEvent) onEvent(e);
    }
    std::vector<int> types() const {
        std::vector<int> t;
        for (const auto& e : events) t.push_back(e.type);
        return t;
    }
    std::vector<SpriteEvent> events;
    std::function<void(const SpriteEvent&)> onEvent;
};

class UnitSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(fixtureSkeleton(), nullptr);
        sprite = UnitSprite::createWithData(fixtureSkeleton(), 1.0f, &unit);
        ASSERT_NE(sprite.get(), nullptr);
        unit.events.clear();
    }
    void TearDown() override {
        // The sprite was given the unit's address, so the link is cut while the unit still exists.
        // The pointer is null after a test that dropped its sprite.
        if (sprite) sprite->detachUnit();
        ResourceManager::instance().reset();
    }
    void run(float seconds, float dt = 0.05f) {
        // The small margin absorbs float rounding in the summed time: run(1.0f) makes 20 steps of
        // 0.05, not a 21st.
        for (float t = 0; t < seconds - 1e-4f; t += dt) sprite->update(dt);
    }
    static SkillData threeActions(int loop0, int loop1, int loop2) {
        SkillData s;
        s.id = 99;
        s.actionCount = 3;
        const char* names[] = {"act_a", "act_b", "act_c"};
        const int loops[] = {loop0, loop1, loop2};
        for (int i = 0; i < 3; ++i) {
            s.actions[i].act = CfgText(names[i]);
            s.actions[i].loop = loops[i];
        }
        return s;
    }

    // Declared before the sprite, so it is destroyed after it.
    RecordingUnit unit;
    eng::RefPtr<UnitSprite> sprite;
};

TEST_F(UnitSpriteTest, EverySkeletonEventNameGivesItsType) {
    sprite->playStateAnimation("events", 1);
    run(1.1f);
    // 0 at the start, the named events in key order (three names make none), 1 at the end.
    const std::vector<int> expected = {0, 5, 2, 3, 4, 7, 8, 15, 16, 17, 9, 14, 16, 18, 19,
                                       20, 21, 22, 23, 24, 25, 26, 27, 2, 1};
    EXPECT_EQ(unit.types(), expected);
    // The checks below read events by position, up to 23, so a key added to the fixture's "events"
    // animation shifts them.
    ASSERT_EQ(unit.events.size(), expected.size());
    const SpriteEvent& sound = unit.events[1];
    EXPECT_EQ(sound.strValue, "swing");
    const SpriteEvent& window = unit.events[2];
    EXPECT_EQ(window.strValue, "ba1");
    // The attack box, shifted by the skeleton's offset inside the sprite (the root bone's).
    EXPECT_NEAR(window.box.minX, 0, 1e-4);
    EXPECT_NEAR(window.box.minY, 10, 1e-4);
    EXPECT_NEAR(window.box.maxX, 40, 1e-4);
    EXPECT_NEAR(window.box.maxY, 45, 1e-4);
    // This 7 is the event's own value; that the type at this position is also 7 is a coincidence.
    EXPECT_EQ(unit.events[5].intValue, 7);                 // projectile
    EXPECT_EQ(unit.events[21].strValue, "1");              // attack_move
    EXPECT_FLOAT_EQ(unit.events[21].floatValue, 0.25f);
    const SpriteEvent& noBox = unit.events[23];            // a window naming a box slot "ba" lacks
    EXPECT_EQ(noBox.box.minX, 0);
    EXPECT_EQ(noBox.box.maxX, 0);
    EXPECT_EQ(noBox.box.maxY, 0);
}

TEST_F(UnitSpriteTest, StateAnimationCompletesOncePerLoop) {
    // A positive loop count stops after that many completions, so 3 is done at 0.6 s. Both 0 and
    // -1 repeat without end, and 1.0 / 0.2 gives 5.
    struct Case {
        int loop;
        int completes;
    } cases[] = {{3, 3}, {1, 1}, {0, 5}, {-1, 5}};
    for (const auto& c : cases) {
        // The cases share one unit; without this the completions would add up from case to case.
        unit.events.clear();
        sprite->playStateAnimation("short", c.loop);
        run(1.0f);  // five loops of 0.2 s
        int n = 0;
        for (int t : unit.types()) n += t == 1;
        EXPECT_EQ(n, c.completes) << "loop " << c.loop;
    }
}

TEST_F(UnitSpriteTest, SkillActionsStartInTurnAndEndWithOneCompletion) {
    auto fx = fixtureSkeleton();
    ResourceManager::instance().loadSkelData("fx", fx);
    SkillData skill = threeActions(1, 2, 1);
    skill.actions[1].effects[0].eff = CfgText("fx");
    skill.actions[1].effects[0].ani = CfgText("rootmove");
    skill.actions[1].effectCount = 1;
    std::vector<std::pair<int, int>> seen;  // (type, intValue) of 6 and 1
    size_t effectsAtSecondStart = 0, effectsAtThirdStart = 0;
    unit.onEvent = [&](const SpriteEvent& e) {
        if (e.type == 6 || e.type == 1) seen.emplace_back(e.type, e.intValue);
        // The action's effect is already counted when its start event arrives, hence 1 here. By
        // the start of action 2 the replay has made it 2, with the first one still counted.
        if (e.type == 6 && e.intValue == 1) effectsAtSecondStart = sprite->effectCount();
        if (e.type == 6 && e.intValue == 2) effectsAtThirdStart = sprite->effectCount();
    };
    sprite->playSkillAnimation(&skill);
    run(1.2f);
    const std::vector<std::pair<int, int>> expected = {{6, 0}, {6, 1}, {6, 2}, {1, 0}};
    EXPECT_EQ(seen, expected);
    // The second action played its effect again for its second loop.
    EXPECT_EQ(effectsAtSecondStart, 1u);
    EXPECT_EQ(effectsAtThirdStart, 2u);
}

TEST_F(UnitSpriteTest, AnActionOfLoopZeroEndsTheSkill) {
    // In a skill, loop 0 does not repeat for ever as it does for a state animation: act_b starts,
    // the skill completes, and act_c never starts although its own loop is 1.
    SkillData skill = threeActions(1, 0, 1);
    std::vector<std::pair<int, int>> seen;
    unit.onEvent = [&](const SpriteEvent& e) {
        if (e.type == 6 || e.type == 1) seen.emplace_back(e.type, e.intValue);
    };
    sprite->playSkillAnimation(&skill);
    run(0.45f);
    const std::vector<std::pair<int, int>> expected = {{6, 0}, {6, 1}, {1, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(UnitSpriteTest, RootMotionRecordsTheRootDeltaAndHoldsTheBone) {
    sprite->playStateAnimation("rootmove", 1);
    sprite->lockRootBone();
    auto* root = sprite->findBone("root");
    ASSERT_NE(root, nullptr);
    float sumX = 0, sumY = 0;
    for (int i = 0; i < 5; ++i) {
        sprite->update(0.1f);
        // The delta covers the last update alone, so it has to be read after each one; the five
        // readings add up to the whole travel.
        sumX += sprite->getDeltaRootPos().x;
        sumY += sprite->getDeltaRootPos().y;
        EXPECT_FLOAT_EQ(root->x, 5) << "frame " << i;  // the skeleton stands still in the sprite
    }
    EXPECT_NEAR(sumX, 30, 1e-3);
    EXPECT_NEAR(sumY, 10, 1e-3);
    sprite->freeRootBone();
    EXPECT_EQ(sprite->getDeltaRootPos().x, 0);
    EXPECT_EQ(sprite->getDeltaRootPos().y, 0);
}

TEST_F(UnitSpriteTest, AFreeRootMovesTheBoneAndRecordsNothing) {
    sprite->playStateAnimation("rootmove", 1);
    sprite->update(0.25f);
    EXPECT_EQ(sprite->getDeltaRootPos().x, 0);
    // Halfway through the 0.5 s movement the bone has gone 15 of its 30 from the resting x of 5,
    // so it stands at 20.
    EXPECT_NEAR(sprite->findBone("root")->x, 20, 1e-3);
}

TEST_F(UnitSpriteTest, AHandlerThatReplacesTheAnimationDropsTheRestOfTheOldOne) {
    sprite->playStateAnimation("events", 1);
    // The start event of "events" has been delivered by now and is dropped, so the list begins
    // with the sound.
    unit.events.clear();
    unit.onEvent = [&](const SpriteEvent& e) {
        // The type check matters: the new animation's start event comes back to this handler,
        // which would otherwise restart it again and again.
        if (e.type == 5) sprite->playStateAnimation("short", 1);
    };
    sprite->update(1.0f);  // every key of "events" fires in this one update
    // The sound, then only the new animation's start: nothing of the replaced one follows.
    EXPECT_EQ(unit.types(), (std::vector<int>{5, 0}));
    EXPECT_EQ(sprite->getStateAnimName(), "short");
}

TEST_F(UnitSpriteTest, AHandlerMayDropTheLastReferenceToItsSprite) {
    sprite->playStateAnimation("events", 1);
    // The update goes through this raw pointer because the handler sets the member to null during
    // it.
    UnitSprite* raw = sprite.get();
    unit.onEvent = [&](const SpriteEvent& e) {
        if (e.type == 5) sprite = nullptr;  // the unit's owner lets go of the sprite
    };
    raw->update(1.0f);
    // Delivery ran to its end on a live sprite (the sanitizers watch); it is gone afterwards.
    EXPECT_EQ(unit.types().back(), 1);
    EXPECT_EQ(sprite.get(), nullptr);
}

TEST_F(UnitSpriteTest, ADetachedSpriteForwardsNothing) {
    sprite->detachUnit();
    sprite->playStateAnimation("events", 1);
    run(1.1f);
    EXPECT_TRUE(unit.events.empty());
}

TEST_F(UnitSpriteTest, DepthOrdersTheSpriteAndItsShadow) {
    sprite->initShadow(UnitSprite::SHADOW_ONLY);
    ASSERT_NE(sprite->getShadowNode(), nullptr);
    sprite->setDepth(10.5f);
    // The shadow's order is one less than the sprite's, which keeps it underneath.
    EXPECT_EQ(sprite->getLocalZOrder(), 990);
    EXPECT_EQ(sprite->getShadowNode()->getLocalZOrder(), 989);
    sprite->updateShadow(12, 0, 40);
    EXPECT_FLOAT_EQ(sprite->getShadowNode()->getPositionX(), 12);
    EXPECT_FLOAT_EQ(sprite->getShadowNode()->getPositionY(), 20);
}

TEST_F(UnitSpriteTest, TheShadowShrinksWithHeight) {
    auto& frames = eng::SpriteFrameCache::instance();
    // The picture has to be in the frame cache before initShadow, so that the shadow node has the
    // one child measured below.
    frames.addSpriteFrame(eng::SpriteFrame::create(eng::Texture::createWithSize(8, 4), eng::Rect(0, 0, 8, 4)),
                          "Battle/shadow.png");
    sprite->initShadow(UnitSprite::SHADOW_ONLY);
    ASSERT_EQ(sprite->getShadowNode()->getChildrenCount(), 1u);
    const eng::Node* shadow = sprite->getShadowNode()->getChildren().front();
    // Up to 400 the scale is 1 - height / 400, so 200 gives 0.5. Above that it is a fixed 0.25,
    // and 401 does not turn negative.
    const struct {
        float height, scale;
    } cases[] = {{0, 1}, {200, 0.5f}, {400, 0}, {401, 0.25f}};
    for (const auto& c : cases) {
        sprite->updateShadow(0, c.height, 0);
        EXPECT_FLOAT_EQ(shadow->getScale(), c.scale) << c.height;
    }
    // The frame cache is shared by the whole process and the tear-down resets only the resource
    // manager.
    frames.removeSpriteFrameByName("Battle/shadow.png");
}

TEST_F(UnitSpriteTest, KeptEffectsGoOnlyWithAllWhileSparksRunOut) {
    ResourceManager::instance().loadSkelData("fx", fixtureSkeleton());
    sprite->playEffect("fx", "events", false);  // 1 s
    sprite->playHit("fx", 1, 0);                 // the skeleton has no "a0": no spark at all
    sprite->playTrigEffect("fx", "short", 1, 10);
    EXPECT_EQ(sprite->effectCount(), 1u);
    EXPECT_EQ(sprite->hitEffectCount(), 1u);
    // Neither form of clearEffect touches the spark from playTrigEffect; the flag decides only
    // whether the kept effect goes too.
    sprite->clearEffect(false);
    EXPECT_EQ(sprite->effectCount(), 1u);
    EXPECT_EQ(sprite->hitEffectCount(), 1u);
    sprite->clearEffect(true);
    EXPECT_EQ(sprite->effectCount(), 0u);
    EXPECT_EQ(sprite->hitEffectCount(), 1u);
    run(0.5f);  // the sparks end and are released by the sprite's own update
    EXPECT_EQ(sprite->hitEffectCount(), 0u);
    EXPECT_EQ(sprite->endedEffectCount(), 0u);
}

TEST_F(UnitSpriteTest, AfterImagesFollowTheDistanceMoved) {
    // The visible rectangle is global state, so it is put back at the end; a failed EXPECT does
    // not leave the test early and skip that.
    const eng::Rect savedVisible = VisibleRect::s_visibleRect;
    VisibleRect::s_visibleRect = eng::Rect(0, 0, 800, 480);
    eng::RefPtr<eng::Node> world(eng::Node::create());
    world->addChild(sprite.get());
    // Four steps of 20 along x leave 2 images, four of 31 leave one per step, and along y a step
    // of 10 is already enough for one each.
    struct Case {
        float dx, dy;
        int expected;
    } cases[] = {{20, 0, 2}, {31, 0, 4}, {0, 10, 4}, {0, 0, 0}};
    for (const auto& c : cases) {
        // The return to the origin comes before enabling, so that the jump back is not part of the
        // measured movement.
        sprite->setPosition(0, 0);
        sprite->enableAfterImage(true);
        // The world already holds the sprite and may hold images from earlier cases, so only the
        // growth is compared.
        const size_t before = world->getChildrenCount();
        for (int i = 0; i < 4; ++i) {
            sprite->setPosition(sprite->getPositionX() + c.dx, sprite->getPositionY() + c.dy);
            sprite->update(0.1f);
        }
        EXPECT_EQ(static_cast<int>(world->getChildrenCount() - before), c.expected) << c.dx << "," << c.dy;
        sprite->enableAfterImage(false);
    }
    world->removeAllChildren();
    VisibleRect::s_visibleRect = savedVisible;
}

}  // namespace
}  // namespace zel::test
