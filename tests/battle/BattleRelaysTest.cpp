// The battle model's relays to the HUD and the controls: each reaches its display through the
// battle scene, and does nothing while the HUD or the controls are absent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "engine/core/Geometry.h"
#include "objects/Object.h"

namespace zel::test {
namespace {

class BattleRelaysTest : public BattleFixture {
protected:
    // A HUD and controls that have been handed nothing yet.
    void freshDisplays() {
        hud_ = eng::createWith<RecordingHud>();
        input_ = eng::createWith<RecordingInputLayer>();
        // The scene has to be given the new pair, or the relays would not reach the displays the
        // test reads.
        battle_.hud = hud_.get();
        battle_.inputLayer = input_.get();
    }
};

// Pairs a relay call with the check of its effect. The check must fail on untouched displays and
// hold once the relay has run, so a new row needs values that differ from the displays' initial
// ones.
struct RelayCase {
    const char* name;
    std::function<void(GameScene&)> relay;
    std::function<bool(const RecordingHud&, const RecordingInputLayer&)> shown;
};

const std::vector<RelayCase>& relayCases() {
    // Built once, on the first call, and shared by the tests. The lambdas capture nothing and get
    // the model and displays as arguments, so the table can outlive the fixture that first used
    // it.
    static const std::vector<RelayCase> cases = {
        {"hero HP", [](GameScene& m) { m.updateBloodBar(Object::TYPE_PLAYER, 100, 40); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.heroHp == 40; }},
        {"enemy HP", [](GameScene& m) { m.updateBloodBar(Object::TYPE_MOB, 100, 30); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.mobHp == 30 && h.mobHpVisible; }},
        {"boss HP", [](GameScene& m) { m.updateBossBar(500, 300, 100, "Ogre"); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.bossHp == 300 && h.bossName == "Ogre"; }},
        {"hero SP", [](GameScene& m) { m.updateSpBar(100, 20); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.heroSp == 20; }},
        {"SP button", [](GameScene& m) { m.updateSpBtn(35); },
         [](const RecordingHud&, const RecordingInputLayer& c) { return c.spView == 35; }},
        {"hero level", [](GameScene& m) { m.updateHeroLv(false); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.heroLvUpdates == 1; }},
        {"bonus",
         [](GameScene& m) {
             // updateBonus takes no figures, so gold 12 and loot 3 are put in the model's stats
             // for it to pass on.
             m.battleStats.goldGained = 12;
             m.battleStats.lootCount = 3;
             m.updateBonus();
         },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.bonusGold == 12 && h.bonusLoot == 3; }},
        {"pick-up line", [](GameScene& m) { m.updateEquipString("Crest", eng::Color4B(255, 255, 255, 255)); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.equipGetString == "Crest"; }},
        {"buff line", [](GameScene& m) { m.updateBuffString(" 7 add buff Fury\n"); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.buffString == " 7 add buff Fury\n"; }},
        {"level progress", [](GameScene& m) { m.updateLevelMSG(4); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.levelMsg == 4; }},
        {"wave number", [](GameScene& m) { m.updateTitleNum(2); },
         [](const RecordingHud& h, const RecordingInputLayer&) { return h.titleNum == 2; }},
    };
    return cases;
}

TEST_F(BattleRelaysTest, EachRelayReachesItsDisplay) {
    for (const RelayCase& c : relayCases()) {
        freshDisplays();
        // Without this check, a display that began with the expected value would pass even if the
        // relay did nothing.
        EXPECT_FALSE(c.shown(*hud_, *input_)) << c.name << " shown before its relay ran";
        c.relay(model());
        EXPECT_TRUE(c.shown(*hud_, *input_)) << c.name;
    }
}

TEST_F(BattleRelaysTest, WithoutHudOrControlsEveryRelayDoesNothing) {
    battle_.hud = nullptr;
    battle_.inputLayer = nullptr;
    for (const RelayCase& c : relayCases()) c.relay(model());
    EXPECT_EQ(model().getBattleUI(), nullptr);
    // hud_ and input_ still own the displays detached from the scene, so what they hold can be
    // read after the relays have run.
    for (const RelayCase& c : relayCases()) EXPECT_FALSE(c.shown(*hud_, *input_)) << c.name << " reached a detached HUD";
}

TEST_F(BattleRelaysTest, TheHudIsTheComboCountersParent) {
    EXPECT_EQ(model().getBattleUI(), static_cast<eng::Node*>(hud_.get()));
}

TEST_F(BattleRelaysTest, AnEnemyHitShowsTheEnemyBarForFiveSecondsFromTheLastHit) {
    model().updateBloodBar(Object::TYPE_MOB, 100, 90);
    ASSERT_TRUE(hud_->mobHpVisible);
    // These frames update the model, which runs the display time: 240 steps of 1/60 s are 4 s,
    // short of the five.
    frames(4 * 60);
    model().updateBloodBar(Object::TYPE_MOB, 90, 80);
    frames(4 * 60);
    // Eight seconds have passed since the first hit but four since the second; without a restart
    // the bar would have gone at five.
    EXPECT_TRUE(hud_->mobHpVisible) << "the display time starts again at each hit";
    // Makes 301 frames since the last hit, about 5.02 s; the one frame beyond 300 leaves room for
    // rounding in the summed 1/60 steps.
    frames(61);
    EXPECT_FALSE(hud_->mobHpVisible);
}

}  // namespace
}  // namespace zel::test
