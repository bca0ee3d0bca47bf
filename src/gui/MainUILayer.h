#pragma once
// The main menu hub's layer. Only the refreshes the progress records ask for so far; the hub
// itself (its widgets, the hero figure, the award markers) comes with the main menu.
namespace zel {

class MainUILayer {
public:
    // The menu scene's main layer while it exists; null until the main menu is built.
    static MainUILayer* current();
    static void setCurrent(MainUILayer* layer);

    virtual ~MainUILayer() = default;
    // Level, power and profession figures of the hero.
    virtual void updateCharInfo() {}
    // Rebuilds the hero figure after a fashion change.
    virtual void updateHeroAnimation() {}
    // The award markers of the achievement and quest buttons.
    virtual void setAchAwardVisible(bool /*visible*/) {}
    virtual void setQueAwardVisible(bool /*visible*/) {}
};

}  // namespace zel
