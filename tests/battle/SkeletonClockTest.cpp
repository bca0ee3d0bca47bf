// Every skeleton of a running battle advances once a frame: the battle scene and the world
// layer on the battle world's scheduler, ticked by the director's, as the game runs them, with
// the pack's skeletons.
// After N ticks of dt each animation has played N * dt: a unit, a pet, a reactor, each
// projectile kind, a unit's effect and a scene effect.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameContext.h"
#include "battle/BattleLayer.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/Map.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gui/RecordingLayers.h"
#include "objects/FightFixture.h"
#include "objects/Pet.h"
#include "objects/Projectile.h"
#include "objects/Reactor.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

// One frame at 60 per second. The tests drive time by hand with this step and never read a real
// clock.
constexpr float DT = 1.f / 60.f;

// The battle scene with a model of the test's making.
class ClockedBattle : public BattleScene {
public:
    // Ownership passes to the scene, so a caller that still needs the model has to keep a plain
    // pointer before the call.
    void take(std::unique_ptr<GameScene> m) { model = std::move(m); }
};

class SkeletonClock : public ResourceFixture {
public:
    void SetUp() override {
        use(".");
        fight::loadPack();
        ResourceManager::instance().loadReactorData();
        ResourceManager::instance().loadPetPropData();
        GameScene::resetProcessState();
        // The reference keeps the earlier scheduler alive while the context points to the test's
        // own, and TearDown puts it back.
        savedScheduler_ = GameContext::gameScheduler;
        scheduler_ = new eng::Scheduler();
        GameContext::gameScheduler = scheduler_;
        eng::Scheduler* game = scheduler_;
        // The battle scheduler is entered in the director's under its own address, and TearDown
        // needs the same address to take it out. Each tick thus passes from the director's
        // scheduler to the battle's and on to whatever is scheduled there, which is the path where
        // a double entry would show as double speed.
        root()->scheduleUpdate(static_cast<void*>(game), eng::Scheduler::PRIORITY_SYSTEM, false,
                               [game](float dt) { game->update(dt); });
        battle_ = new ClockedBattle();
        // Set before the scene enters and schedules its update, so that both happen on the test's
        // scheduler.
        battle_->setScheduler(scheduler_);
        hud_ = eng::createWith<RecordingHud>();
        input_ = eng::createWith<RecordingInputLayer>();
        battle_->hud = hud_.get();
        battle_->inputLayer = input_.get();
        BattleLayer* world = BattleLayer::create();
        battle_->addChild(world, 0);
        battle_->worldLayer = world;
        auto model = std::make_unique<GameScene>(0, battle_);
        model->map = std::make_unique<Map>("");
        model->map->actRect = eng::Rect(0, 0, 4000, 400);
        model->battlePhase = 1;
        // Taken before the move, which leaves the unique pointer empty.
        model_ = model.get();
        battle_->take(std::move(model));
        GameContext::battleScene = battle_;
        GameContext::gameScene = model_;
        battle_->onEnter();
        battle_->scheduleUpdate();  // the battle frame, as the battle's start schedules it
        battle_->paused = false;    // and runs it
        hero_ = new Player(1);
        hero_->setSprite(PlayerSprite::createWithName("warrior", -1, 1.0f, hero_));
        hero_->baseMaxHp = hero_->hp = 4000;
        hero_->enterScene(model_, {500, 0, 120});
    }
    void TearDown() override {
        battle_->onExit();
        battle_->releaseModel();
        battle_->removeAllChildren();
        battle_->hud = nullptr;
        battle_->inputLayer = nullptr;
        battle_->release();
        // Empties the pool while the contexts and the scheduler still exist, because objects that
        // die here may still reach for them.
        eng::AutoreleasePool::instance().drain();
        GameContext::battleScene = nullptr;
        GameContext::gameScene = nullptr;
        GameContext::gameScheduler = savedScheduler_;
        // Comes before the release: the scheduled lambda holds a bare pointer to this scheduler,
        // and the director's would otherwise go on calling a deleted object.
        root()->unscheduleUpdate(static_cast<void*>(scheduler_));
        scheduler_->release();
        GameScene::resetProcessState();
        ResourceFixture::TearDown();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            root()->update(DT);
            // Emptied after each frame, so an object that only the pool keeps alive does not last
            // longer than one tick.
            eng::AutoreleasePool::instance().drain();
        }
    }
    // The time the current animation of track 0 plays over n ticks; NaN when the animation
    // changed meanwhile.
    float played(const std::function<eng::skel::SkeletonAnimation*()>& skeleton, int n) {
        eng::skel::SkeletonAnimation* a = skeleton();
        // No skeleton or no running animation gives -1. Like NaN, it fails the comparison with the
        // expected span, so a thing that was never made cannot pass.
        if (!a || !a->getCurrent(0)) return -1.f;
        const eng::skel::TrackEntry* entry = a->getCurrent(0);
        const double start = entry->time;
        ticks(n);
        // Asked for again, because the thing may have lost or changed its skeleton during the
        // ticks. The old entry is only compared by address until it is known to be still current.
        a = skeleton();
        if (!a || a->getCurrent(0) != entry) return std::nanf("");
        return static_cast<float>(entry->time - start);
    }
    static eng::Scheduler* root() { return eng::Director::instance().getScheduler(); }
    Projectile* cast(int id) {
        // Starts 40 in front of the hero, who stands at x 500 and the same depth of 120. An id the
        // factory makes nothing for comes back as null.
        Projectile* p = ProjectileFactory::make(id, hero_, 540, 0, 120);
        if (p) p->enterScene(model_, p->pos);
        return p;
    }

    eng::Scheduler* scheduler_ = nullptr;
    eng::RefPtr<eng::Scheduler> savedScheduler_;
    ClockedBattle* battle_ = nullptr;
    eng::RefPtr<RecordingHud> hud_;
    eng::RefPtr<RecordingInputLayer> input_;
    GameScene* model_ = nullptr;
    Player* hero_ = nullptr;
};

constexpr int N = 10;
// Ten frames are about 0.167 s. A skeleton advanced twice a frame would show 0.333 s, far outside
// the tolerance of 1e-4.
constexpr float SPAN = N * DT;

TEST_F(SkeletonClock, EveryKindPlaysOnceAFrame) {
    struct Case {
        const char* kind;
        // Makes the thing and gives its skeleton; it has played a little before it is timed.
        std::function<std::function<eng::skel::SkeletonAnimation*()>(SkeletonClock&)> make;
    };
    // Each entry works in two stages: the outer function makes the thing once, and the getter it
    // returns looks up the skeleton on each call. The hero's getter reads the member through the
    // fixture, since the hero is made anew for each case.
    const Case cases[] = {
        {"unit: the hero",
         [](SkeletonClock& t) { return [&t] { return t.hero_->sprite->getAnimation(); }; }},
        {"unit: an enemy",
         [](SkeletonClock& t) {
             // Set before the enemy is made. A change of animation during the measured frames
             // would give NaN and fail the case.
             GameContext::isStopMobMove = true;
             Mob* mob = t.model_->genMob(1101, 1500, 60, 0, 0, 0);
             return [mob] { return mob ? mob->sprite->getAnimation() : nullptr; };
         }},
        {"pet",
         [](SkeletonClock& t) {
             EXPECT_TRUE(t.hero_->spawnPet(0, 1));
             t.ticks(90);  // it has reached its place behind the hero
             Pet* pet = nullptr;
             // The spawn call returns only success, so the pet is looked up among the live units,
             // where the type check makes the cast valid.
             for (Unit* u : t.model_->units.live)
                 if (u->type == Object::TYPE_PET) pet = static_cast<Pet*>(u);
             return [pet] { return pet && pet->sprite ? pet->sprite->getAnimation() : nullptr; };
         }},
        {"reactor",
         [](SkeletonClock& t) {
             Reactor* r = t.model_->addReactor(3001, 800, 0, 120, false);
             return [r] { return r ? r->anim : nullptr; };
         }},
        {"projectile, animated straight",
         [](SkeletonClock& t) {
             auto* p = static_cast<AnimStraightProjectile*>(t.cast(4));
             return [p] { return p ? p->anim : nullptr; };
         }},
        {"projectile, skyfall marker",
         [](SkeletonClock& t) {
             auto* p = static_cast<SkyfallProjectile*>(t.cast(3));
             return [p] { return p ? p->marker : nullptr; };
         }},
        {"projectile, skyfall strike",
         [](SkeletonClock& t) {
             auto* p = static_cast<SkyfallProjectile*>(t.cast(3));
             // The strike belongs to phase 2. The wait ends after 120 frames, or 2 s, and a strike
             // that never comes leaves a null skeleton, which fails the case.
             for (int i = 0; i < 120 && p && p->phase != 2; ++i) t.ticks(1);
             return [p] { return p ? p->strike.get() : nullptr; };
         }},
        {"effect on a unit",
         [](SkeletonClock& t) {
             UnitSprite* s = t.hero_->sprite.get();
             s->playHit("hit_orb", 1.f, 0.f);
             eng::skel::SkeletonAnimation* effect = nullptr;
             // The effect hangs on the sprite beside the unit's own skeleton, so that one is left
             // out. Picking it by mistake would time the hero a second time.
             for (eng::Node* c : s->getChildren())
                 if (auto* a = dynamic_cast<eng::skel::SkeletonAnimation*>(c); a && a != s->getAnimation()) effect = a;
             return [effect] { return effect; };
         }},
        {"scene effect",
         [](SkeletonClock& t) {
             eng::skel::SkeletonAnimation* smoke = ResourceManager::instance().makeSkeletonAnimation("afi_smoke");
             t.model_->playSkeletonAnim(smoke, "normal");
             return [smoke] { return smoke; };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The fixture is rebuilt by hand for each case, so nothing from the last one is still
        // running. gtest's own SetUp before the test and TearDown after it keep the calls paired.
        TearDown();
        SetUp();
        ticks(2);
        auto skeleton = c.make(*this);
        ticks(2);
        EXPECT_NEAR(played(skeleton, N), SPAN, 1e-4f);
        // A static flag, cleared here so that the enemy's case does not reach into the following
        // ones.
        GameContext::isStopMobMove = false;
    }
}

TEST_F(SkeletonClock, AStraightProjectileFliesItsSpeedOnceAFrame) {
    Projectile* p = cast(1);  // a picture, no skeleton: its flight is its clock
    ASSERT_NE(p, nullptr);
    hero_->setFacing(Object::FACING_RIGHT);
    ticks(2);
    const float x = p->pos.x;
    ticks(N);
    // At 600 px a second, ten frames cover 100 px. A projectile moved twice a frame would cover
    // 200.
    EXPECT_NEAR(p->pos.x - x, SPAN * 600.f, 1e-2f);  // the row's speed
}

}  // namespace
}  // namespace zel::test
