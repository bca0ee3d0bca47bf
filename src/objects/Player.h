#pragma once
// The battle hero. Only the calls the hero record and purchases make so far; the battle hero
// itself comes with the battle objects.
namespace zel {

class Player {
public:
    virtual ~Player() = default;
    // Takes attack, defence, HP, SP and critical rate again from the hero record.
    virtual void refreshProps() {}
    // Re-skins the figure for a fashion.
    virtual void swapFashionById(int /*id*/) {}
    // Changes the weapon the figure holds.
    virtual void swapWeaponById(int /*id*/) {}
};

}  // namespace zel
