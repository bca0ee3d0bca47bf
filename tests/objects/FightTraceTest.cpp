// The same short fight twice with one seed gives the same trace of hits and deaths; another
// seed gives another. The hero plays a fixed key sequence on the joystick; the enemies act by
// their AI.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "input/Joystick.h"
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
    for (Mob* m : f.enemies) m->hp = m->baseMaxHp = 1500;  // a fight that lasts
    std::vector<int> hp, life;
    for (Unit* u : units) {
        hp.push_back(u->hp);
        life.push_back(u->liveState);
    }
    std::ostringstream trace;
    for (int frame = 0; frame < 900; ++frame) {
        // A fixed key sequence: attack taps, and a walk to the left and back now and then.
        Joystick& joy = Joystick::instance();
        if (frame % 12 == 3) joy.pressButton(Joystick::KEY_ATTACK);
        if (frame % 150 == 60) joy.pressButton(Joystick::KEY_LEFT);
        if (frame % 150 == 80) joy.releaseButton(Joystick::KEY_LEFT), joy.pressButton(Joystick::KEY_RIGHT);
        if (frame % 150 == 100) joy.releaseButton(Joystick::KEY_RIGHT);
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
