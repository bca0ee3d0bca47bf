// The same short fight twice with one seed gives the same trace of hits and deaths; another
// seed gives another.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "objects/FightFixture.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

using fight::Fight;

// Every HP change and life-state change of every unit, frame by frame.
std::string runFight(unsigned seed) {
    Fight f(seed);
    auto* hero = f.addHero(500, 100);
    f.addEnemy(Fight::PUP, 550, 100)->setFacing(Object::FACING_LEFT);
    f.addEnemy(Fight::STALKER, 450, 104);
    std::vector<Unit*> units = {hero, f.enemies[0], f.enemies[1]};
    std::vector<int> hp, life;
    for (Unit* u : units) {
        hp.push_back(u->hp);
        life.push_back(u->liveState);
    }
    std::ostringstream trace;
    for (int frame = 0; frame < 900; ++frame) {
        // A fixed schedule of skill starts: the hero's combo steps and its skill, the enemies'
        // claws and furies.
        if (frame % 25 == 5) fight::tryCast(hero, frame % 200 == 105 ? Fight::HERO_SKILL : Fight::HERO_COMBO[(frame / 25) % 4]);
        if (frame % 40 == 12) fight::tryCast(f.enemies[0], frame % 160 == 92 ? 41013 : 41011);
        if (frame % 45 == 30) fight::tryCast(f.enemies[1], frame % 180 == 120 ? 41023 : 41021);
        f.step();
        for (size_t i = 0; i < units.size(); ++i) {
            if (units[i]->hp != hp[i]) trace << frame << " hit " << i << " " << hp[i] - units[i]->hp << "\n";
            if (units[i]->liveState != life[i]) trace << frame << " life " << i << " " << units[i]->liveState << "\n";
            hp[i] = units[i]->hp;
            life[i] = units[i]->liveState;
        }
    }
    return trace.str();
}

class FightTrace : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        fight::loadPack();
    }
};

TEST_F(FightTrace, OneSeedReplaysAnotherDiffers) {
    const std::string first = runFight(7);
    const std::string second = runFight(7);
    const std::string other = runFight(8);
    EXPECT_NE(first.find(" hit 1 "), std::string::npos) << first;  // the hero strikes the pup
    EXPECT_NE(first.find(" hit 0 "), std::string::npos) << first;  // and is struck
    EXPECT_NE(first.find(" life "), std::string::npos) << first;   // somebody dies
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace zel::test
