// The same short fight twice with one seed gives the same trace of hits and deaths; another
// seed gives another. The hero plays a fixed key sequence on the joystick; the enemies act by
// their AI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "input/Joystick.h"
#include "objects/FightFixture.h"
#include "objects/Projectile.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

using fight::Fight;

// Each unit's HP and life-state changes since the last record.
struct Changes {
    explicit Changes(const std::vector<Unit*>& list) : units(list) {
        for (Unit* u : units) {
            hp.push_back(u->hp);
            life.push_back(u->liveState);
        }
    }
    void record(std::ostream& trace, int frame) {
        for (size_t i = 0; i < units.size(); ++i) {
            if (units[i]->hp != hp[i]) trace << frame << " hit " << i << " " << hp[i] - units[i]->hp << "\n";
            if (units[i]->liveState != life[i]) trace << frame << " life " << i << " " << units[i]->liveState << "\n";
            hp[i] = units[i]->hp;
            life[i] = units[i]->liveState;
        }
    }
    const std::vector<Unit*>& units;
    std::vector<int> hp, life;
};

// Every HP change and life-state change of every unit, frame by frame.
std::string runFight(unsigned seed) {
    Fight f(seed);
    auto* hero = f.addHero(500, 100);
    f.addEnemy(Fight::PUP, 550, 100)->setFacing(Object::FACING_LEFT);
    f.addEnemy(Fight::STALKER, 450, 104);
    std::vector<Unit*> units = {hero, f.enemies[0], f.enemies[1]};
    for (Mob* m : f.enemies) m->hp = m->baseMaxHp = 1500;  // a fight that lasts
    Changes changes(units);
    std::ostringstream trace;
    for (int frame = 0; frame < 900; ++frame) {
        // A fixed key sequence: attack taps, and a walk to the left and back now and then.
        Joystick& joy = Joystick::instance();
        if (frame % 12 == 3) joy.pressButton(Joystick::KEY_ATTACK);
        if (frame % 150 == 60) joy.pressButton(Joystick::KEY_LEFT);
        if (frame % 150 == 80) joy.releaseButton(Joystick::KEY_LEFT), joy.pressButton(Joystick::KEY_RIGHT);
        if (frame % 150 == 100) joy.releaseButton(Joystick::KEY_RIGHT);
        f.step();
        changes.record(trace, frame);
    }
    return trace.str();
}

// A crowd: six heroes in a row striking on a schedule (combo and skill), a dozen enemies acting
// by their AI, an arrow now and then, and each hero asking for its nearest foe; every HP change,
// life-state change and nearest foe, frame by frame.
std::string runCrowd() {
    Fight f(11);
    std::vector<Unit*> units;
    std::vector<Player*> heroes;
    for (int i = 0; i < 6; ++i) {
        Player* h = f.addHero(400.f + 70.f * static_cast<float>(i), 96.f + static_cast<float>((i * 7) % 16));
        h->setFacing(i % 2 ? Object::FACING_LEFT : Object::FACING_RIGHT);
        heroes.push_back(h);
        units.push_back(h);
    }
    for (int i = 0; i < 12; ++i) {
        Mob* m = f.addEnemy(i % 3 ? Fight::PUP : Fight::STALKER, 360.f + 45.f * static_cast<float>(i),
                            90.f + static_cast<float>((i * 5) % 24));
        m->hp = m->baseMaxHp = 900 + 100 * (i % 4);
        units.push_back(m);
    }
    Changes changes(units);
    auto indexOf = [&units](const Unit* u) {
        for (size_t k = 0; k < units.size(); ++k)
            if (units[k] == u) return static_cast<int>(k);
        return -1;
    };
    std::ostringstream trace;
    for (int frame = 0; frame < 1500; ++frame) {
        for (size_t i = 0; i < heroes.size(); ++i) {
            Player* h = heroes[i];
            if (!f.scene->isLive(h)) continue;
            const int beat = (frame + static_cast<int>(i) * 5) % 40;
            if (beat == 0) fight::tryCast(h, Fight::HERO_COMBO[(frame / 40 + i) % 4]);
            if (frame % 300 == 150 + static_cast<int>(i) * 11) fight::tryCast(h, Fight::HERO_SKILL);
            if (frame % 90 == static_cast<int>(i) * 13) {
                if (Projectile* p = ProjectileFactory::make(1, h, h->pos.x, 0, h->pos.z)) {
                    p->setDamage(40);
                    p->bodyBox = {-20, 0, 20, 100};  // the pack's pictures are not loaded headless
                    p->enterScene(f.scene.get(), p->pos);
                }
            }
            if (frame % 30 == 7)
                trace << frame << " near " << i << " " << indexOf(h->getNearestTarget(TARGET_HOSTILE, 160, 12)) << "\n";
        }
        f.step();
        changes.record(trace, frame);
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

// The crowd's trace is the one kept in the fixtures: how hits are found may change, which units
// are struck, by how much and in which order may not. ZEL_UPDATE_FIGHT_GOLDEN=1 rewrites it.
TEST_F(FightTrace, CrowdReplaysTheKeptTrace) {
    const std::string trace = runCrowd();
    EXPECT_NE(trace.find(" hit 5 "), std::string::npos) << trace;  // the enemies strike the hero
    EXPECT_NE(trace.find(" hit 7 "), std::string::npos) << trace;  // and strike
    EXPECT_NE(trace.find(" life "), std::string::npos) << trace;
    const std::filesystem::path golden = std::filesystem::path(ZEL_TEST_FIXTURES) / "battle" / "crowd_fight.trace";
    if (std::getenv("ZEL_UPDATE_FIGHT_GOLDEN")) {
        std::ofstream(golden, std::ios::binary | std::ios::trunc) << trace;
        GTEST_SKIP() << "rewrote " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(trace, kept);
}

}  // namespace
}  // namespace zel::test
