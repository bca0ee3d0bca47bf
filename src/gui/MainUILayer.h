#pragma once
// The main menu hub: the account's gold and diamonds, the current hero as a skeleton figure
// with level, power and maximum HP, the entrances to the game modes with their figures, the
// bottom tabs, the award markers and the gift part (GiftPackBar). Every menu panel is added to
// this layer, most of them behind a short black flash. The account and progress code calls
// the display operations directly to keep what it shows current.
#include <memory>

#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "gui/PanelFactory.h"

namespace eng { class Label; }
namespace eng::skel { class SkeletonAnimation; }

namespace zel {

class BaseSprite;
class GiftPackBar;
class HeroPropPanel;
class ZelTimer;

class MainUILayer : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "MainUI.ExportJson";
    static constexpr float FLASH_IN = 0.12f;
    static constexpr float FLASH_OUT = 0.04f;
    static constexpr float DAILY_PANEL_DELAY = 0.7f;
    enum Tab { TAB_HOME = 100, TAB_HERO = 200, TAB_PET = 300, TAB_SKILL = 400, TAB_SHOP = 500, TAB_FRIEND = 600 };

    // The menu scene's main layer while it exists; null until the main menu is built.
    static MainUILayer* current();
    static void setCurrent(MainUILayer* layer);

    static MainUILayer* create() { return eng::createWith<MainUILayer>(); }
    MainUILayer();
    ~MainUILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Display operations.
    virtual void updateMoney();
    void updatePower();
    virtual void updateCharInfo();
    void playAnimation();
    virtual void updateHeroAnimation();
    void swapWeapon();
    virtual void setAchAwardVisible(bool visible);
    virtual void setQueAwardVisible(bool visible);
    virtual HeroPropPanel* getHeroPropPanel() const;
    bool ifHaveEnoughMoney(int amount) const;
    bool ifHaveEnoughDiamond(int amount) const;
    void castDailyPanel() {}

    // Touch handlers of the widgets (each acts on the touch end).
    void bottomHandler(eng::Ref* sender, int phase);
    void dungeonHandler(eng::Ref* sender, int phase);
    void PKHandler(eng::Ref* sender, int phase);
    void endlessHandler(eng::Ref* sender, int phase);
    void achieveHandler(eng::Ref* sender, int phase);
    void taskHandler(eng::Ref* sender, int phase);
    void copyHandler(eng::Ref* sender, int phase);
    void setHandler(eng::Ref* sender, int phase);
    void rewardHandler(eng::Ref* sender, int phase);
    // Handlers no widget binds.
    void kingRoadHandler(eng::Ref* sender, int phase);
    void backHandler(eng::Ref* sender, int phase);
    void gift1Handler(eng::Ref* sender, int phase);
    void gift2Handler(eng::Ref* sender, int phase);

    void switchTab(int tag);
    // The required story progress of a locked tab (hero, pets, skills) or mode, or 0.
    int tabUnlock(int tag) const;

    virtual ZelTimer* getTimer() const { return countdown_.get(); }
    GiftPackBar* getGiftPackBar() const { return gifts_.get(); }
    eng::ui::Widget* getRoot() const { return root_; }
    BaseSprite* getHeroFigure() const { return hero_; }
    bool flashing() const { return isFlashing; }

private:
    // The black flash; at its darkest the panel is made and added at panelZ, then the guide
    // advances when asked.
    void flashOpen(HubPanel panel, int flashZ, int panelZ, bool guideAfter);
    bool addPanel(HubPanel panel, int z);
    // Toast 294 with the required progress when the account is below it.
    bool lockedBelow(int required) const;
    void bind(const char* name, void (MainUILayer::*handler)(eng::Ref*, int));
    BaseSprite* makeHero() const;

    eng::ui::Widget* root_ = nullptr;                // child
    BaseSprite* hero_ = nullptr;   // child of "GrpChar"
    bool isFlashing = false;
    eng::RefPtr<ZelTimer> countdown_;  // entered, not in the graph
    eng::Label* hpLabel_ = nullptr;                  // child of "GrpCharInfo"
    std::unique_ptr<GiftPackBar> gifts_;
    int tabUnlockLevel[3] = {0, 0, 0};
    ListenerHandle dailyListener_;
};

}  // namespace zel
