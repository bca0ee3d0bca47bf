#pragma once
// The battle hero. So far only the weapon swap a purchase asks for.
namespace zel {

class Player {
public:
    void swapWeaponById(int weaponId) { weapon = weaponId; }

    int weapon = 0;
};

}  // namespace zel
