// Movement physics of units in a headless battle model: keys, walking, slides, jumps and arcs,
// falls under gravity and air friction, the walkable bounds and borderlines.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleFixture.h"
#include "objects/Aid.h"
#include "objects/Pet.h"
#include "resource/TuningGlobals.h"

namespace zel::test {

namespace {

// Steps the physics of one hero by hand with chosen time spans, so that positions and speeds can
// be worked out on paper. A test sets keys or starts a slide, jump, fall or blink, calls refresh,
// and reads the result from the physics or from the unit's pos, which refresh brings up to date.
// The physics' height and depth appear in pos as y and z. Unless a test resets it, the hero starts
// on the ground at 500, 200.
class UnitPhysicsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        hero_ = spawnHero(500.f, 200.f);
        frame(0.f);
    }
    UnitPhysics& phys() { return *hero_->physics; }
    Player* hero_ = nullptr;
};

}  // namespace

// Each axis has a sign and a separate moving flag. The sign is -1 while left or down is held and 1
// otherwise, even with no key on that axis. Opposite keys cancel the movement but not the sign:
// left with right gives dirX -1 and movingX false.
TEST_F(UnitPhysicsTest, KeysGiveDirections) {
    struct Case {
        bool left, right, up, down;
        int dirX, dirZ;
        bool movingX, movingZ;
    };
    for (const Case& c : {Case{true, false, false, false, -1, 1, true, false}, Case{true, true, false, false, -1, 1, false, false},
                          Case{false, true, false, true, 1, -1, true, true}, Case{false, false, true, true, 1, -1, false, false}}) {
        phys().keyLeft = c.left;
        phys().keyRight = c.right;
        phys().keyUp = c.up;
        phys().keyDown = c.down;
        // A refresh of no length evaluates the keys without moving the hero.
        phys().refresh(0.f);
        EXPECT_EQ(phys().dirX, c.dirX);
        EXPECT_EQ(phys().dirZ, c.dirZ);
        EXPECT_EQ(phys().movingX, c.movingX);
        EXPECT_EQ(phys().movingZ, c.movingZ);
    }
}

TEST_F(UnitPhysicsTest, WalkingAlongOneAndBothAxes) {
    phys().keyRight = true;
    phys().refresh(0.5f);
    EXPECT_FLOAT_EQ(hero_->pos.x, 550.f);  // walk speed 100
    EXPECT_EQ(phys().stance(), STANCE_WALK);
    phys().keyUp = true;
    phys().refresh(1.f);
    // The speed of 100 is shared between the axes, 100 / sqrt(2) = 70.7 each, so a diagonal walk
    // is no faster than a straight one.
    EXPECT_NEAR(hero_->pos.x, 550.f + 70.7f, 1e-3);
    EXPECT_NEAR(hero_->pos.z, 200.f + 70.7f, 1e-3);
    phys().stop();
    phys().keyLeft = true;
    phys().refresh(0.f);
    EXPECT_EQ(hero_->facing, Object::FACING_LEFT);
}

// A refused jump returns false before it changes anything, so the hero is still standing.
TEST_F(UnitPhysicsTest, ArcJumpsRefuseWhatCannotFly) {
    EXPECT_FALSE(phys().jumpTo(500.5f, 200.f, 100.f, false));  // closer than 1
    EXPECT_EQ(phys().stance(), STANCE_STAND);
    EXPECT_FALSE(phys().jumpTo(700.f, 200.f, 0.f, false));  // apex on the ground
    EXPECT_FALSE(phys().jumpTo(700.f, 200.f, -5.f, false));
    // Without gravity an arc would never come down. The value is global, so it is put back to 800
    // before the remaining checks.
    physics::env::gravity = 0.f;
    EXPECT_FALSE(phys().jumpTo(700.f, 200.f, 100.f, false));
    // With no gravity or no apex there is no curve, and the helper answers 0 instead of an
    // infinite or undefined height.
    EXPECT_EQ(calcParabolicCurveY(200.f, 50.f, 100.f, 0.f), 0.f);
    EXPECT_EQ(calcParabolicCurveY(200.f, 50.f, 0.f, -800.f), 0.f);
    physics::env::gravity = 800.f;
    EXPECT_TRUE(std::isfinite(calcParabolicCurveY(200.f, 50.f, 100.f, -800.f)));
    EXPECT_NEAR(calcParabolicCurveY(200.f, 100.f, 100.f, -800.f), 100.f, 1e-3);  // the apex half way
}

TEST_F(UnitPhysicsTest, ArcJumpLandsOnItsTarget) {
    ASSERT_TRUE(phys().jumpTo(700.f, 240.f, 80.f, false));
    EXPECT_EQ(phys().stance(), STANCE_JUMP);
    float top = 0.f;
    // The height is tested before the first refresh, so jumpTo itself must already lift the hero
    // off the ground. The limit of 200 frames makes a jump that never lands fail below instead of
    // hanging.
    for (int i = 0; i < 200 && phys().height > 0.f; ++i) {
        phys().refresh(1.f / 60.f);
        top = std::max(top, phys().height);
    }
    EXPECT_EQ(phys().height, 0.f);
    // Frames sample the arc only every 1/60 s, so the highest sample and the landing point may
    // miss the exact values a little.
    EXPECT_NEAR(top, 80.f, 2.f);
    EXPECT_NEAR(phys().x, 700.f, 4.f);
    EXPECT_NEAR(phys().depth, 240.f, 1.f);
}

TEST_F(UnitPhysicsTest, FallsUnderGravityAndAirFriction) {
    struct Case {
        float vx, expectVxAfter1s;
        int airHits;
        float fallScale;
    };
    for (const Case& c : {Case{150.f, 150.f, 0, 1.f}, Case{400.f, 390.f, 0, 1.f}, Case{-400.f, -390.f, 32, 1.2f},
                          Case{100.f, 100.f, 64, 1.4f}}) {
        SCOPED_TRACE(testing::Message() << "vx " << c.vx << ", air hits " << c.airHits);
        phys().reset(500.f, 0.f, 200.f);
        hero_->airHitCount = c.airHits;
        phys().fall(c.vx, 0.f);
        phys().height = 100000.f;  // high enough to stay airborne for a second
        // 100 steps of 0.01 s make up the one second.
        for (int i = 0; i < 100; ++i) phys().refresh(0.01f);
        EXPECT_NEAR(phys().vx, c.expectVxAfter1s, 0.05f);
        EXPECT_NEAR(phys().vy, -physics::env::maxYVelocity * c.fallScale, 1e-3);  // capped
    }
}

TEST_F(UnitPhysicsTest, LandingStandsExactlyOnTheGround) {
    phys().fall(0.f, 10.f);
    int frames = 0;
    // Only a height of exactly 0 ends the loop early, so the last step must be cut off at the
    // ground and not pass below it.
    while (phys().height != 0.f && frames < 100) {
        phys().refresh(1.f / 60.f);
        ++frames;
    }
    EXPECT_EQ(phys().height, 0.f);
    EXPECT_EQ(hero_->pos.y, 0.f);
    EXPECT_EQ(phys().stance(), STANCE_LIE);  // a fall ends lying (no land animation)
    // The sum accepts any of the four effects but demands exactly one play.
    EXPECT_EQ(effectPlays("fall1") + effectPlays("fall2") + effectPlays("fall3") + effectPlays("fall4"), 1);
}

// Friction takes 10 per second: 0.4 s leaves 5 - 4 = 1. The next 0.2 s would take 2, so the speed
// ends at 0 and not at -1, and the forced stance is released.
TEST_F(UnitPhysicsTest, SlideStopsWithinTheFrameFrictionExceedsIt) {
    phys().shift(5.f);
    phys().refresh(0.4f);  // friction 4 < 5
    EXPECT_EQ(phys().stance(), STANCE_SHIFT);
    EXPECT_FLOAT_EQ(phys().vx, 1.f);
    phys().refresh(0.2f);  // 2 > 1
    EXPECT_EQ(phys().vx, 0.f);
    EXPECT_EQ(phys().forcedStance, STANCE_NONE);
}

TEST_F(UnitPhysicsTest, BoundsAndBorderlines) {
    // Both values lie outside the walkable area, and even a refresh of no length brings them to
    // its edges at 80 and 400.
    phys().reset(60.f, 0.f, 600.f);
    phys().refresh(0.f);
    EXPECT_FLOAT_EQ(hero_->pos.x, 80.f);
    EXPECT_FLOAT_EQ(hero_->pos.z, 400.f);

    auto* aid = new Aid(5);
    aid->enterScene(&model(), {30.f, 0.f, 100.f});
    aid->physics->reset(30.f, 0.f, 100.f);  // an aid enters off the view; put it at the edge
    aid->physics->refresh(0.f);
    EXPECT_FLOAT_EQ(aid->pos.x, 30.f);  // aids are never held inside the area

    model().map->borderlines.push_back({{600.f, 0.f}, {600.f, 400.f}});
    phys().reset(590.f, 0.f, 200.f);
    phys().keyRight = phys().keyUp = true;
    // The diagonal step would add about 35.4 to each axis and end at x 625.4, across the line at
    // 600. The whole step is dropped, including the depth part that would not cross by itself.
    phys().refresh(0.5f);
    EXPECT_FLOAT_EQ(hero_->pos.x, 590.f);
    EXPECT_FLOAT_EQ(hero_->pos.z, 200.f);
}

// The pet walks 10 - 50 = -40 and keeps its depth of 900, where the hero would be held at 80 and
// 400.
TEST_F(UnitPhysicsTest, PetsStayOnTheGroundUnclamped) {
    ASSERT_TRUE(hero_->spawnPet(2, 1));
    Pet* pet = hero_->pets.begin()->second;
    pet->physics->reset(10.f, 0.f, 900.f);
    pet->physics->keyLeft = true;
    pet->physics->refresh(0.5f);
    EXPECT_FLOAT_EQ(pet->pos.x, -40.f);
    EXPECT_FLOAT_EQ(pet->pos.z, 900.f);
    pet->physics->height = 50.f;
    EXPECT_EQ(pet->physics->stance(), STANCE_WALK);  // never a jump
}

// blink() claims the stance and remembers the destination, relocate() goes there, and the unit's
// pos follows at the next refresh.
TEST_F(UnitPhysicsTest, BlinkAndPause) {
    EXPECT_TRUE(phys().blink(800.f, 0.f, 150.f));
    EXPECT_FALSE(phys().blink(900.f, 0.f, 150.f));  // a forced stance is set
    phys().keyRight = true;
    phys().refresh(1.f);
    EXPECT_FLOAT_EQ(hero_->pos.x, 500.f);  // no movement while blinking
    phys().relocate();
    phys().stopForcedStance();
    phys().refresh(0.f);
    EXPECT_FLOAT_EQ(hero_->pos.x, 800.f);
    phys().setPause(true);
    // The test has not let go of the right key, so an unpaused hero would walk on from 800.
    phys().refresh(1.f);
    EXPECT_FLOAT_EQ(hero_->pos.x, 800.f);
}

}  // namespace zel::test
