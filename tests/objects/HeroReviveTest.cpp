// A hero revived after his death: the body's fade-out, which would remove him when it ends,
// stops, and he stays in the battle with an opaque body.
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/HeroFixture.h"

namespace zel::test {
namespace {

class HeroReviveTest : public HeroFixture {
protected:
    // The body is on no stage here: its actions start paused until it is resumed.
    void dieAndFade(eng::Node* body) {
        hero_->hp = 0;
        hero_->setLiveState(LIVE_CORPSE);
        hero_->setLiveState(LIVE_DEAD);
        ASSERT_TRUE(model_->isPausedFor(GameScene::PAUSE_DEATH));
        model_->resumeFor(GameScene::PAUSE_DEATH);  // as the revive panel does before the revive
        body->resume();
    }
    // Frames with the body's actions run too (the fixture's step runs the model only).
    void stepWithActions(eng::Node* body, int n) {
        eng::Scheduler* actions = body->getScheduler();
        for (int i = 0; i < n; ++i) {
            actions->update(DT);
            step();
        }
    }
};

TEST_F(HeroReviveTest, ARevivedHeroStaysInTheBattleWithAnOpaqueBody) {
    ASSERT_NE(hero_->sprite, nullptr);
    eng::skel::SkeletonAnimation* body = hero_->sprite->getAnimation();
    ASSERT_NE(body, nullptr);
    dieAndFade(body);
    stepWithActions(body, 45);  // half faded
    ASSERT_LT(body->getOpacity(), 255);
    hero_->revive();
    stepWithActions(body, 240);  // longer than the fade
    EXPECT_EQ(model_->heroUnit(), hero_);
    EXPECT_TRUE(hero_->isAlive());
    EXPECT_EQ(body->getOpacity(), 255);
}

TEST_F(HeroReviveTest, AnUnrevivedHeroFadesAndLeavesTheBattle) {
    eng::skel::SkeletonAnimation* body = hero_->sprite ? hero_->sprite->getAnimation() : nullptr;
    ASSERT_NE(body, nullptr);
    eng::RefPtr<eng::skel::SkeletonAnimation> held(body);  // outlives the removed hero
    dieAndFade(body);
    stepWithActions(body, 240);
    EXPECT_EQ(model_->heroUnit(), nullptr);
}

}  // namespace
}  // namespace zel::test
