#pragma once
// The battle HUD: the hero's HP and SP bars with level and portrait, the time meter, the
// level's objective, the coins and equipment gained with a five-row pickup log, a multi-bar
// boss bar with a damage trail, the "go" arrow, the boss warning banner (which posts its flow
// event when it ends), the endless wave title and the level-up effect. It shows what the battle
// model tells it; each HUD keeps its own blinking state and removes only its own listener.
#include <deque>
#include <string>

#include "app/ListenerHandle.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class LoadingBar;
class Text;
class Widget;
}  // namespace ui
}  // namespace eng

namespace zel {

class BattleUILayer : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "BattleUILayer.ExportJson";
    static constexpr int LOG_ROWS = 5;
    static constexpr int TRAIL_TAG = 131;

    struct HurtList {
        int barsLost = 0;
        int newHp = 0;
        int oldHp = 0;
        bool showBars = false;
    };

    static BattleUILayer* create() { return eng::createWith<BattleUILayer>(); }
    BattleUILayer();
    ~BattleUILayer() override;
    bool init() override;
    // Children run on the layer's scheduler, so the HUD's animations pause with the battle.
    using eng::Layer::addChild;
    void addChild(eng::Node* child, int z, const std::string& name) override;

    virtual void setHeroHp(int oldPercent, int newPercent);
    virtual void updateHeroHp();
    virtual void setHeroSp(int oldPercent, int newPercent);
    virtual void setHeroLv();
    virtual void updateHeroLv();
    virtual void updateBonus(int coins, int equipments);
    virtual void setBossHp(int oldHp, int hp, int hpPerBar, const std::string& name);
    virtual void setMobHpVisible(bool visible);
    virtual void updateTimeMeter(float remaining);
    virtual void setTimeMeterVisible(bool visible);
    virtual void setEquipGetString(const std::string& itemName, const eng::Color4B& colour);
    int updateShowTime() { return ++logShowTime; }
    int getShowTime() const { return logShowTime; }
    void resetEquText();
    virtual void updateLevelMSG(int progress);
    virtual void setTitleNum(int wave);
    virtual void enableGo(bool show);
    virtual void enableBossWarning();
    virtual void setBuffString(const std::string& text);
    // No effect.
    void initLabel() {}
    virtual void setMobHp(int, int) {}
    void enableDoubleAtk() {}
    void enableFastRefill() {}
    void enableCDFast() {}
    virtual void enableWarningDouble() {}
    virtual void enableWarningSp() {}
    void enablePVPBattle(bool) {}
    virtual void enableWpTry(bool) {}
    void updateCount() {}

    // The trail's next step, on every "Update_Boss_Hp".
    void reduceHpAnimation();

    // What tests and the scenarios read.
    eng::ui::Widget* getRoot() const { return rootWidget; }
    eng::ui::LoadingBar* getHeroHpBar() const { return heroHpBar; }
    eng::ui::LoadingBar* getHeroSpBar() const { return heroSpBar; }
    eng::ui::LoadingBar* getBossBar() const { return bossBar; }
    eng::ui::Widget* getBossBarBack() const { return bossBarBack; }
    eng::ui::Widget* getBossX() const { return bossX; }
    eng::ui::Widget* getBossGroup() const { return bossGroup; }
    eng::Label* getBossBarCount() const { return bossBarCount; }
    eng::ProgressTimer* getBossBarTrail() const { return bossBarTrail; }
    eng::Label* getHeroHpLabel() const { return heroHpLabel; }
    eng::ui::Text* getLevelText() const { return levelText; }
    eng::ui::Text* getCoinNumText() const { return coinNumText; }
    eng::ui::Text* getEquipNumText() const { return equipNumText; }
    eng::ui::Text* getTitleText() const { return titleText; }
    eng::Label* getTimeMeter() const { return timeMeter; }
    eng::Label* getObjectiveLabel() const { return objectiveLabel; }
    eng::Label* getLogName(int i) const { return logNames[i]; }
    eng::Label* getLogGot(int i) const { return logGot[i]; }
    eng::Node* getGoNode() const { return goNode; }
    eng::Node* getWarningNode() const { return warningNode; }
    bool isTimeBlinking() const { return timeBlinking; }
    int getShownBarCount() const { return shownBarCount; }
    size_t pendingStepCount() const { return pendingSteps.size(); }
    bool isStepRunning() const { return !runningStep.empty(); }

private:
    void findWidgets();
    void initHero();
    void initBoss();
    void initTimeMeter();
    void initObjective();
    void initLog();

    eng::ui::Widget* rootWidget = nullptr;
    eng::Label* heroHpLabel = nullptr;
    eng::ui::Text* levelText = nullptr;
    eng::ui::LoadingBar* heroHpBar = nullptr;
    eng::ui::LoadingBar* heroSpBar = nullptr;

    eng::ui::Widget* bossGroup = nullptr;
    eng::ui::LoadingBar* bossBar = nullptr;
    eng::ui::Widget* bossBarBack = nullptr;
    eng::ui::Widget* bossX = nullptr;
    eng::ui::Text* bossNameText = nullptr;
    eng::Label* bossBarCount = nullptr;
    eng::ProgressTimer* bossBarTrail = nullptr;
    int shownBarCount = 0;
    bool barCountHidden = false;
    int oneBarHp = 0;  // bars of 0 HP: the whole HP is one bar

    eng::ui::Widget* getGroup = nullptr;
    eng::ui::Text* coinNumText = nullptr;
    eng::ui::Text* equipNumText = nullptr;
    eng::ui::Widget* coinImage = nullptr;
    eng::ui::Widget* equipImage = nullptr;

    eng::ui::Text* titleText = nullptr;
    eng::ui::Widget* centerTop = nullptr;
    eng::ui::Widget* centerTextGroup = nullptr;
    eng::Label* timeMeter = nullptr;
    eng::Label* objectiveLabel = nullptr;

    eng::Node* goNode = nullptr;
    eng::Sprite* goSprite = nullptr;
    eng::Sprite* goArrow = nullptr;
    eng::Node* warningNode = nullptr;
    eng::Sprite* warningText = nullptr;
    eng::Sprite* warningBack = nullptr;

    eng::Label* logNames[LOG_ROWS] = {};
    eng::Label* logGot[LOG_ROWS] = {};
    int logShowTime = 0;
    eng::Label* buffText = nullptr;

    std::deque<HurtList> pendingSteps;
    std::deque<HurtList> runningStep;  // at most one
    bool timeBlinking = false;
    ListenerHandle bossHpListener;
};

}  // namespace zel
