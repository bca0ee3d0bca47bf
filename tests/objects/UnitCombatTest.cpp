// A unit's skills and the handlers of its sprite events: replacing skills, root motion moving the
// unit, the handlers of the dispatch table, pulls and buff events.
#include <gtest/gtest.h>

#include "battle/Camera.h"
#include "engine/scene/Action.h"
#include "engine/skeleton/Skeleton.h"
#include "objects/FightFixture.h"
#include "objects/Projectile.h"
#include "objects/Skill.h"
#include "objects/SpriteEvent.h"
#include "resource/ResourceFixture.h"
#include "sprites/SpriteEventTypes.h"

namespace zel::test {
namespace {

using fight::Fight;

// Most tests hand the hero a made-up sprite event and check what its handler changed, without
// playing an animation; the root motion test casts a skill and runs frames instead. The fixture
// builds a fight with a single hero, and tests that need enemies add them. Handlers that use the
// current skill need startAttack first, and a COMPLETE event ends the cast, so the order of events
// within a test matters.
class UnitCombat : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        fight::loadPack();
        f = std::make_unique<Fight>(3);
        hero = f->addHero(500, 100);
        // An update of zero seconds moves units from the entering list to the live one without
        // letting time pass.
        f->scene->update(0);  // the hero joins the live units
    }
    void TearDown() override {
        f.reset();
        ResourceFixture::TearDown();
    }
    // Builds an event as a sprite would send it; a handler reads just the text, integer or float
    // it needs, so the rest may keep their defaults.
    static SpriteEvent event(int type, const std::string& text = "", int i = 0, float v = 0) {
        SpriteEvent e;
        e.type = type;
        e.strValue = text;
        e.intValue = i;
        e.floatValue = v;
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) f->step();
    }

    std::unique_ptr<Fight> f;
    Player* hero = nullptr;
};

TEST_F(UnitCombat, AddingASkillReplacesItUnlessItIsBeingCast) {
    Skill* first = hero->getSkill(10001);
    ASSERT_NE(first, nullptr);
    // From here the first pointer is dangling; it may be compared as an address but not followed.
    Skill* second = hero->addSkill(10001);  // replaces (and deletes) the stored one
    EXPECT_NE(second, first);
    EXPECT_EQ(hero->getSkill(10001), second);
    hero->startAttack(second);
    EXPECT_EQ(hero->addSkill(10001), second);  // the skill being cast stays
    EXPECT_EQ(hero->curSkill, second);
    // A ready-made skill is turned away as well while the stored one with its id is being cast.
    hero->addSkill(Skill::makeSkill(10001));
    EXPECT_EQ(hero->getSkill(10001), second);
    EXPECT_EQ(hero->addSkill(424242), nullptr);  // no row: nothing stored
    EXPECT_EQ(hero->getSkill(424242), nullptr);
}

TEST_F(UnitCombat, HitDivisorCountsWindowsAndProjectilesOfEveryAction) {
    // 10100: "skill1_a" has two windows, "skill1_b" one; 10001 one window.
    EXPECT_EQ(hero->getSkill(10100)->hitDivisor, 3);
    EXPECT_EQ(hero->getSkill(10001)->hitDivisor, 1);
    // The divisor is counted from the owner's actions. With no owner there is nothing to count,
    // and it falls back to 1, which keeps it usable as a divisor, where the hero's own copy of
    // this skill has 3.
    std::unique_ptr<Skill> orphan = Skill::makeSkill(10100);
    orphan->setOwner(nullptr);
    EXPECT_EQ(orphan->hitDivisor, 1);
}

TEST_F(UnitCombat, RootMotionMovesTheUnitByTheRootDelta) {
    struct Case {
        // The root travels the same way in the animation whichever way the unit faces, so facing
        // left turns +90 into -90.
        Object::Facing facing;
        float moved;
    } cases[] = {{Object::FACING_RIGHT, 90}, {Object::FACING_LEFT, -90}};
    for (const auto& c : cases) {
        hero->physics->reset(1000, 0, 100);
        hero->setFacing(c.facing);
        ASSERT_TRUE(fight::tryCast(hero, Fight::HERO_SKILL));
        frames(3);
        EXPECT_TRUE(hero->specialState.hasState(SpecialState::ROOT_MOTION));
        // 36 frames at 60 a second are 0.6 s; with the 3 before them the first action is over and
        // its whole movement has reached the unit.
        frames(36);  // the first action's 0.6 s
        EXPECT_NEAR(hero->pos.x - 1000, c.moved, 3) << c.facing;
        frames(60);  // the second action ends the cast
        EXPECT_EQ(hero->curSkill, nullptr);
        EXPECT_FALSE(hero->specialState.hasState(SpecialState::ROOT_MOTION));
        // The figure stands on its unit again: the root is back at its setup place.
        EXPECT_FLOAT_EQ(hero->sprite->findBone("root")->x, 0);
        // Without this the second case could find the skill still cooling down and the cast
        // refused.
        hero->cooldowns.resetAll();
    }
}

TEST_F(UnitCombat, HandlersOfTheDispatchTable) {
    // The cast has to be running before the events below: ADD_HP takes its amount from the current
    // skill.
    hero->startAttack(hero->getSkill(10001));
    namespace T = SpriteEventType;

    hero->handleAnimationEvent(event(T::ATTACK_BEGIN));
    EXPECT_TRUE(hero->isAttacking());
    hero->handleAnimationEvent(event(T::ATTACK_END));
    EXPECT_FALSE(hero->isAttacking());

    // The text switches moving during the attack on or off, and the float is the speed ratio while
    // it is on.
    hero->handleAnimationEvent(event(T::ATTACK_MOVE, "1", 0, 0.5f));
    EXPECT_TRUE(hero->moveInAttack);
    EXPECT_FLOAT_EQ(hero->speedRatio, 0.5f);
    hero->handleAnimationEvent(event(T::ATTACK_MOVE, "0", 0, 0));
    EXPECT_FALSE(hero->moveInAttack);

    // Lowered first so that there is room to heal; the expected value is capped at the maximum.
    hero->hp = 100;
    hero->handleAnimationEvent(event(T::ADD_HP));
    EXPECT_EQ(hero->hp, std::min<int64_t>(100 + hero->curSkill->healValue, hero->maxHp()));

    hero->specialState.setState(SpecialState::IRON_BODY);
    hero->handleAnimationEvent(event(T::STUN_END));
    EXPECT_FALSE(hero->specialState.hasState(SpecialState::IRON_BODY));
    EXPECT_FALSE(hero->specialState.hasState(SpecialState::BUSY));  // may act before the end

    // The text is a buff id and a target joined by an underscore: "4_1" is buff 4 on target 1, the
    // unit itself.
    hero->handleAnimationEvent(event(T::ADD_BUFF, "4_1"));  // Stoneskin on itself
    EXPECT_TRUE(hero->hasBuff(4));
    hero->handleAnimationEvent(event(T::ADD_BUFF, "5_2"));  // target 2 from the hero: no enemy lives
    EXPECT_FALSE(hero->hasBuff(5));
    // "3" lacks the target and "3_1_1" has a part too many, so neither may add buff 3.
    for (const char* text : {"3", "3_1_1", "6000_1"}) {  // malformed or a group buff's id: ignored
        hero->handleAnimationEvent(event(T::ADD_BUFF, text));
    }
    EXPECT_FALSE(hero->hasBuff(3));

    // Compared with the count before the event, as earlier events may have shaken the camera too.
    const int shakes = f->scene->camera->shakes;
    hero->handleAnimationEvent(event(13, "", 0, 0.1f));
    EXPECT_EQ(f->scene->camera->shakes, shakes + 1);

    hero->handleAnimationEvent(event(T::REMOVE_BUFF, "4_1"));  // heard by nothing
    EXPECT_TRUE(hero->hasBuff(4));

    // The end of the animation closes the attack.
    hero->handleAnimationEvent(event(T::ATTACK_BEGIN));
    // The window was opened again just before, so it is COMPLETE, not ATTACK_END, that closes it
    // here, along with the battle state and the current skill.
    hero->handleAnimationEvent(event(T::COMPLETE));
    EXPECT_EQ(hero->battleState, BATTLE_NONE);
    EXPECT_FALSE(hero->specialState.hasState(SpecialState::ATTACK_WINDOW));
    EXPECT_EQ(hero->curSkill, nullptr);
}

TEST_F(UnitCombat, CompletionsPostTheUnitEventsOfTheirStance) {
    std::vector<int> heard;
    // All six codes are heard, not just the expected ones, so an extra event posted by a
    // completion would make the comparison fail.
    for (int code : {103, 104, 105, 106, 107, 108}) {
        hero->addEventListener(code, [&heard](Event& e) { heard.push_back(e.type); });
    }
    struct Case {
        int stance;
        int posted;
    } cases[] = {{STANCE_LAND, 106}, {STANCE_FALL, 108}, {STANCE_BLINK, 105}, {STANCE_RISE, 107}};
    for (const auto& c : cases) {
        heard.clear();
        // The completion carries no stance of its own; the handler picks the event to post from
        // the unit's current stance, which is forced here.
        hero->physics->forcedStance = c.stance;
        hero->handleAnimationEvent(event(SpriteEventType::COMPLETE));
        EXPECT_EQ(heard, std::vector<int>{c.posted}) << c.stance;
    }
    EXPECT_TRUE(hero->hasBuff(Unit::PA_BUFF_ID));  // the hero that rose
    heard.clear();
    // The last stance forced was the rise, yet 103 is heard alone, without 107: a provoking unit's
    // completion reports the end of the provocation and clears the state.
    hero->specialState.setState(SpecialState::PROVOKING);
    hero->handleAnimationEvent(event(SpriteEventType::COMPLETE));
    EXPECT_EQ(heard, std::vector<int>{103});
    EXPECT_FALSE(hero->specialState.hasState(SpecialState::PROVOKING));
}

TEST_F(UnitCombat, APullOfUnderFiftyMillisecondsStillTakesAFrame) {
    Mob* pup = f->addEnemy(Fight::PUP, 900, 100);
    f->scene->update(0);
    // A pull of 0 ms is raised to at least one frame, 1/60 s, and physics stays paused while it
    // runs.
    pup->beGather(600, 120, 0);
    auto* pull = pup->sprite->getActionByTag(1001);
    ASSERT_NE(pull, nullptr);
    EXPECT_GE(static_cast<eng::FiniteTimeAction*>(pull)->getDuration(), 1.0f / 60.0f);
    EXPECT_TRUE(pup->physics->paused);
    pup->beGather(600, 120, 0);  // the same point again: ignored, the first pull runs on
    EXPECT_EQ(pup->sprite->getActionByTag(1001), pull);
    Mob* near = f->addEnemy(Fight::PUP, 610, 100);
    // The unit stands at x 610 on the same depth as the point, 10 away, so even a pull of 300 ms
    // is not started.
    near->beGather(600, 100, 300);  // within 50 of the point: no pull
    EXPECT_EQ(near->sprite->getActionByTag(1001), nullptr);
}

TEST_F(UnitCombat, ProjectilesOnlyWhileCastingWithTheHitShare) {
    hero->castProjectile(1, 10, 20, 30);
    EXPECT_TRUE(f->scene->projectiles.entering.empty());  // not casting
    hero->startAttack(hero->getSkill(10001));
    hero->castProjectile(1, 10, 20, 30);
    hero->castProjectile(999, 10, 20, 30);  // no such row: nothing
    // Of the three calls only the second leaves a projectile: the first came before the attack,
    // the third named an unknown row. No frame has run, so it is still in the entering list.
    ASSERT_EQ(f->scene->projectiles.entering.size(), 1u);
    const Projectile* p = f->scene->projectiles.entering.front();
    // The projectile carries the damage of one hit, not that of the whole skill.
    EXPECT_EQ(p->totalDamage, hero->curSkill->perHit);
    EXPECT_EQ(p->camp, hero->camp);
    EXPECT_EQ(p->pos.x, 10);
    EXPECT_EQ(p->pos.z, 30);
}

TEST_F(UnitCombat, BlinkToTheCentreThenRelocate) {
    // Turned left first, so that facing right afterwards can only come from the blink.
    hero->setFacing(Object::FACING_LEFT);
    hero->handleAnimationEvent(event(SpriteEventType::BLINK_CENTER));
    EXPECT_EQ(hero->facing, Object::FACING_RIGHT);
    EXPECT_EQ(hero->curStance(), STANCE_BLINK);
    float x = 0, depth = 0;
    // Read before the relocation, which puts the hero at the centre's x and 100 further in depth.
    f->scene->camera->getViewportGroundCenter(x, depth);
    hero->handleAnimationEvent(event(SpriteEventType::RELOCATE));
    EXPECT_FLOAT_EQ(hero->physics->x, x);
    EXPECT_FLOAT_EQ(hero->physics->depth, depth + 100);
}

TEST_F(UnitCombat, ACorpseBecomesDeadOnceAndOneThatFellWaitsToLie) {
    struct Case {
        // A unit that died standing is dead after its one animation. One that died falling has
        // two: "fell" leaves it a corpse, and the end of "lie" makes it dead.
        int deathStance;
        const char* lastState;
        LiveState after;
    } cases[] = {{STANCE_STAND, "die", LIVE_DEAD}, {STANCE_FALL, "fell", LIVE_CORPSE}, {STANCE_FALL, "lie", LIVE_DEAD}};
    for (const auto& c : cases) {
        Mob* pup = f->addEnemy(Fight::PUP, 700, 100);
        f->scene->update(0);
        pup->die();
        ASSERT_EQ(pup->liveState, LIVE_CORPSE);
        // Set after die(), so that the completion sees the case's values and not those of a real
        // death.
        pup->deathStance = c.deathStance;
        pup->stateAnim = c.lastState;
        pup->handleAnimationEvent(event(SpriteEventType::COMPLETE));
        EXPECT_EQ(pup->liveState, c.after) << c.lastState;
        pup->handleAnimationEvent(event(SpriteEventType::COMPLETE));  // later completions change nothing
        EXPECT_EQ(pup->liveState, c.after) << c.lastState;
    }
}

TEST_F(UnitCombat, TargetsAndTheNearestOne) {
    Mob* a = f->addEnemy(Fight::PUP, 560, 100);
    Mob* b = f->addEnemy(Fight::PUP, 540, 130);
    f->addEnemy(Fight::PUP, 900, 100);
    f->scene->update(0);
    std::vector<Unit*> out;
    // Offsets from the hero are 60 in x for the first enemy, 40 in x and 30 in depth for the
    // second, and 400 in x for the third, which is out of range. The list keeps the order in which
    // they were added, not that of distance.
    hero->getTargets(TARGET_HOSTILE, out, 100, 50);
    EXPECT_EQ(out, (std::vector<Unit*>{a, b}));
    EXPECT_EQ(hero->getNearestTarget(TARGET_HOSTILE, 100, 50), b);
    EXPECT_EQ(hero->getNearestTarget(TARGET_HOSTILE, 30, 50), nullptr);  // 40 away is not below 30.1
    out.clear();
    hero->getTargets(TARGET_SELF, out, 0, 0);
    // getTargets appends to the list without emptying it, so the hero found by the call before is
    // still there after this one adds nothing.
    hero->getTargets(TARGET_NONE, out, 0, 0);
    EXPECT_EQ(out, std::vector<Unit*>{hero});
}

}  // namespace
}  // namespace zel::test
