/*
 * Lets a test read back, from public fields, what the battle passed to its HUD and control layers.
 * Calls with a value overwrite a field, so the latest one shows, while the counters tell how often
 * a call came. The assignment comes before the comma, so a field is already set when the base
 * method runs. Nothing resets the fields; a test compares against their starting values or its own
 * earlier reading.
 */
#pragma once
// The HUD and the controls with the last values the battle hands them recorded, for tests of the
// battle model's relays. Each override records, then does what the real layer does.
#include <string>

#include "gui/BattleUILayer.h"
#include "gui/InputLayer.h"

namespace zel::test {

class RecordingHud : public BattleUILayer {
public:
    void setHeroHp(int before, int after) override { heroHp = after, BattleUILayer::setHeroHp(before, after); }
    void setHeroSp(int before, int after) override { heroSp = after, BattleUILayer::setHeroSp(before, after); }
    // Records only: the base method is not called, so the layer's own handling of the mob's HP
    // does not run here.
    void setMobHp(int, int after) override { mobHp = after; }
    void setMobHpVisible(bool v) override { mobHpVisible = v, BattleUILayer::setMobHpVisible(v); }
    void updateTimeMeter(float r) override { timeMeter = r, BattleUILayer::updateTimeMeter(r); }
    void setBuffString(const std::string& t) override { buffString = t, BattleUILayer::setBuffString(t); }
    void setEquipGetString(const std::string& t, const eng::Color4B& c) override {
        equipGetString = t, BattleUILayer::setEquipGetString(t, c);
    }
    void updateHeroLv() override { ++heroLvUpdates, BattleUILayer::updateHeroLv(); }
    void enableWarningSp() override { ++spWarnings, BattleUILayer::enableWarningSp(); }
    void updateBonus(int gold, int loot) override {
        bonusGold = gold, bonusLoot = loot, BattleUILayer::updateBonus(gold, loot);
    }
    void setTitleNum(int wave) override { titleNum = wave, BattleUILayer::setTitleNum(wave); }
    void updateLevelMSG(int n) override { levelMsg = n, BattleUILayer::updateLevelMSG(n); }
    // Keeps the new value and the name; the old value and the size of a bar are passed on
    // unrecorded.
    void setBossHp(int before, int after, int perBar, const std::string& name) override {
        bossHp = after, bossName = name, BattleUILayer::setBossHp(before, after, perBar, name);
    }

    std::string buffString, equipGetString, bossName;
    float timeMeter = 0.f;
    bool mobHpVisible = false;
    // These start at 100, so reading 100 does not by itself prove that a call was made.
    int heroHp = 100, mobHp = 100, heroSp = 100;
    int heroLvUpdates = 0, spWarnings = 0, bonusGold = 0, bonusLoot = 0, bossHp = 0, titleNum = 0, levelMsg = 0;
};

class RecordingInputLayer : public InputLayer {
public:
    void enterInputGuide(int step) override { inputGuideId = step, InputLayer::enterInputGuide(step); }
    void updatePetBtn() override { ++petBtnUpdates, InputLayer::updatePetBtn(); }
    void setHpBtn(bool on) override { hpBtnEnabled = on, InputLayer::setHpBtn(on); }
    void setAidBtn(bool on) override { aidBtnEnabled = on, InputLayer::setAidBtn(on); }
    void updateCooldown(Player* hero, float dt) override { ++cooldownUpdates, InputLayer::updateCooldown(hero, dt); }
    void updateSpView(int sp) override { spView = sp, InputLayer::updateSpView(sp); }

    int petBtnUpdates = 0;
    bool hpBtnEnabled = false;
    bool aidBtnEnabled = false;
    // Starts at -1, so a recorded step 0 differs from no call.
    int inputGuideId = -1;
    int cooldownUpdates = 0;
    int spView = 0;
};

}  // namespace zel::test
