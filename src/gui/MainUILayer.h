#pragma once
// The main menu hub's layer. Only the refreshes the records and the game context ask for so
// far; the hub itself (its widgets, the hero figure, the award markers) comes with the main
// menu, and until then the refreshes have nothing to show.
#include "engine/scene/Layer.h"

namespace zel {

class HeroPropPanel;
class ZelTimer;

class MainUILayer : public eng::Layer {
public:
    // The menu scene's main layer while it exists; null until the main menu is built.
    static MainUILayer* current();
    static void setCurrent(MainUILayer* layer);

    static MainUILayer* create() { return eng::createWith<MainUILayer>(); }
    ~MainUILayer() override;
    // Level, power and profession figures of the hero.
    virtual void updateCharInfo() {}
    // Rebuilds the hero figure after a fashion change.
    virtual void updateHeroAnimation() {}
    // The award markers of the achievement and quest buttons.
    virtual void setAchAwardVisible(bool visible) { (void)visible; }
    virtual void setQueAwardVisible(bool visible) { (void)visible; }
    // The gold and diamond figures.
    virtual void updateMoney() {}
    // The hero panel while it is open.
    virtual HeroPropPanel* getHeroPropPanel() const { return nullptr; }
    // The hub's countdown node, which the gift packs' offer shows; null until the hub is built.
    virtual ZelTimer* getTimer() const { return nullptr; }
};

}  // namespace zel
