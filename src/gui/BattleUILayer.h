#pragma once
// The battle HUD. Its bars, timers and warnings come with the HUD; until then the operations
// the game context and the battle model forward to only keep the last values given.
#include <string>

#include "engine/scene/Layer.h"

namespace zel {

class BattleUILayer : public eng::Layer {
public:
    virtual void enableGo(bool on) { (void)on; }
    virtual void enableBossWarning() {}
    virtual void enableWpTry(bool on) { (void)on; }
    virtual void enableWarningDouble() {}
    virtual void enableWarningSp() {}
    virtual void setBuffString(const std::string& text) { buffString = text; }
    virtual void updateTimeMeter(float remaining) { timeMeter = remaining; }
    virtual void setMobHpVisible(bool visible) { mobHpVisible = visible; }
    virtual void setHeroHp(int before, int after) { (void)before; heroHp = after; }
    virtual void setMobHp(int before, int after) { (void)before; mobHp = after; }
    virtual void setHeroSp(int before, int after) { (void)before; heroSp = after; }

    // What a pick-up gained, in its rarity colour.
    virtual void setEquipGetString(const std::string& text, const eng::Color4B& color) { equipGetString = text; (void)color; }
    virtual void updateHeroLv(bool animate) { (void)animate; ++heroLvUpdates; }
    virtual void updateBonus(int gold, int loot) { bonusGold = gold; bonusLoot = loot; }
    virtual void updateBossBar(int before, int after, int max, const std::string& name) {
        (void)before; (void)max; bossHp = after; bossName = name;
    }
    std::string buffString;
    std::string equipGetString, bossName;
    int heroLvUpdates = 0, bonusGold = 0, bonusLoot = 0, bossHp = 0;
    float timeMeter = 0.f;
    bool mobHpVisible = false;
    int heroHp = 100, mobHp = 100, heroSp = 100;
    virtual void updateHeroHp() { ++heroHpUpdates; }
    virtual void showTimeMeter(bool on) { timeMeterShown = on; }
    virtual void setHeroLv() {}
    virtual void updateLevelMSG(int n) { levelMsg = n; }
    virtual void setTitleNum(int n) { titleNum = n; }
    virtual void enablePVPBattle(bool on) { pvp = on; }
    int heroHpUpdates = 0, levelMsg = 0, titleNum = 0;
    bool timeMeterShown = false, pvp = false;
};

}  // namespace zel
