// The reach of the live units: a scan during the frame's updates gives, in live order, every unit
// a full walk of the live list would find, and no pet; a place that is not a number is met by
// every scan; the lists of the scans of the frame follow the units as they move.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "battle/UnitReach.h"
#include "objects/FightFixture.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

using fight::Fight;

bool meets(const Unit* u, float minX, float maxX, float z, float zTol) {
    if (std::fabs(u->pos.z - z) > zTol) return false;
    const Rect2D b = u->getBodyBox();
    return minX < b.maxX && maxX > b.minX;
}

bool stands(const Unit* u, float minX, float maxX, float z, float zTol) {
    return !(std::fabs(u->pos.z - z) > zTol) && u->pos.x >= minX && u->pos.x <= maxX;
}

// What a walk of the whole live list finds, in its order.
std::vector<Unit*> walk(const GameScene& scene, bool body, float minX, float maxX, float z, float zTol) {
    std::vector<Unit*> out;
    for (Unit* u : scene.units.live)
        if (u->type != Object::TYPE_PET && (body ? meets(u, minX, maxX, z, zTol) : stands(u, minX, maxX, z, zTol)))
            out.push_back(u);
    return out;
}

// A hero that, in its own update (the reach in use), asks the scene many questions and keeps
// what a scan answered next to what a full walk finds.
class ProbeHero : public Player {
public:
    using Player::Player;
    void update(float dt) override {
        Player::update(dt);
        if (!scene) return;
        std::uniform_real_distribution<float> x(0.f, 1200.f), w(0.f, 300.f), z(0.f, 300.f), tol(0.f, 40.f);
        for (int q = 0; q < 24; ++q) {
            const bool body = q % 2 == 0;
            const float lo = x(rng), hi = lo + w(rng), depth = z(rng), t = tol(rng);
            std::vector<Unit*> scanned;
            auto keep = [&](Unit* u) {
                if (body ? meets(u, lo, hi, depth, t) : stands(u, lo, hi, depth, t)) scanned.push_back(u);
                return true;
            };
            if (body)
                scene->forEachUnitMeeting(Rect2D{lo, 0, hi, 100}, depth, t, keep);
            else
                scene->forEachUnitStanding(lo, hi, depth, t, keep);
            const std::vector<Unit*> walked = walk(*scene, body, lo, hi, depth, t);
            if (scanned != walked) ++mismatches;
            found += walked.size();
            ++questions;
        }
    }
    std::mt19937 rng{5};
    int mismatches = 0;
    size_t found = 0;
    int questions = 0;
};

// An enemy that leaps to a new place in its own update, far from the last.
class Hopper : public Player {
public:
    using Player::Player;
    void update(float dt) override {
        Player::update(dt);
        const float x = std::uniform_real_distribution<float>(0.f, 1200.f)(rng);
        const float z = std::uniform_real_distribution<float>(0.f, 300.f)(rng);
        physics->reset(x, 0, z);
        pos = {x, 0, z};
    }
    std::mt19937 rng;
};

class UnitReachTest : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        fight::loadPack();
    }
};

TEST_F(UnitReachTest, ScansDuringTheFrameFindWhatAWalkOfTheLiveListFinds) {
    Fight f(4);
    // A crowd on the move: the enemies walk to the probe by their AI, and hoppers of the other
    // camp leap about before the probe asks (it entered last, so it updates last).
    for (int i = 0; i < 60; ++i) {
        Mob* m = f.addEnemy(i % 2 ? Fight::PUP : Fight::STALKER, 20.f * static_cast<float>(i),
                            static_cast<float>((i * 37) % 300));
        ASSERT_NE(m, nullptr);
        m->hp = m->baseMaxHp = 1 << 30;
    }
    for (unsigned i = 0; i < 10; ++i) {
        auto* h = new Hopper(100 + i);
        h->rng.seed(i);
        h->setSprite(PlayerSprite::createWithName("warrior", -1, 1.0f, h));
        h->enterScene(f.scene.get(), {100.f * static_cast<float>(i), 0, 50});
        h->camp = Object::CAMP_MOB;
    }
    auto* probe = new ProbeHero(1);
    probe->setSprite(PlayerSprite::createWithName("warrior", -1, 1.0f, probe));
    probe->enterScene(f.scene.get(), {600, 0, 150});
    for (int frame = 0; frame < 240; ++frame) f.step();
    EXPECT_EQ(probe->mismatches, 0);
    EXPECT_GT(probe->questions, 1000);
    EXPECT_GT(probe->found, 100u);  // the questions do find units
}

TEST_F(UnitReachTest, AnswersInLiveOrderWithoutPetsAndWithUnitsThatAreNowhere) {
    Fight f(4);
    std::vector<Unit*> live;
    for (float x : {300.f, 100.f, 200.f, 100.f}) live.push_back(f.addEnemy(Fight::PUP, x, 200));
    live.push_back(f.addEnemy(Fight::PUP, 150, 200));
    live.back()->type = Object::TYPE_PET;  // pets are never targets
    Unit* lost = f.addEnemy(Fight::PUP, 0, 200);
    lost->pos.x = std::numeric_limits<float>::quiet_NaN();
    live.push_back(lost);
    for (Unit* u : live) u->pos.z = 100;

    UnitReach reach;
    reach.build(live);
    EXPECT_TRUE(reach.holdsFor(live));
    struct Case {
        float minX, maxX, z, tol;
        std::vector<int> found;  // indices into live
    } cases[] = {
        {90, 210, 100, 0, {1, 2, 3, 5}},   // in live order, the pet left out, the lost one in
        {250, 260, 100, 0, {5}},           // nobody but the lost one
        {290, 310, 110, 10, {0, 5}},       // the depth tolerance is inclusive
        {290, 310, 110.5f, 10, {5}},
        {310, 290, 100, 0, {0, 5}},        // a range given backwards
        {std::numeric_limits<float>::quiet_NaN(), 0, 100, 0, {0, 1, 2, 3, 5}},  // a range that is no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minX) + ".." + std::to_string(c.maxX) + " at " + std::to_string(c.z));
        std::vector<Unit*> want;
        for (int i : c.found) want.push_back(live[static_cast<size_t>(i)]);
        std::vector<Unit*> got;
        reach.standing(c.minX, c.maxX, c.z, c.tol, got);
        EXPECT_EQ(got, want);
    }

    // Moving past its neighbours, a unit is found where it now stands.
    live[0]->pos.x = 50;
    reach.moved(0);
    std::vector<Unit*> got;
    reach.standing(40, 60, 100, 0, got);
    EXPECT_EQ(got, (std::vector<Unit*>{live[0], lost}));
    got.clear();
    reach.standing(290, 310, 100, 0, got);
    EXPECT_EQ(got, (std::vector<Unit*>{lost}));

    // Another live list is not the one it holds for.
    live.pop_back();
    EXPECT_FALSE(reach.holdsFor(live));
    reach.clear();
    live.push_back(lost);
    EXPECT_FALSE(reach.holdsFor(live));
    live[4]->type = Object::TYPE_MOB;  // the model deletes it as what it is
}

}  // namespace
}  // namespace zel::test
