#pragma once
// One hero record. So far only what purchases change: the learned skills, the weapon and
// the fashion; the stats and the rest come with the hero records.
#include <array>

#include "engine/core/Ref.h"

namespace zel {

class Player;

class CharInfo : public eng::Ref {
public:
    static CharInfo* create(int prof) { return eng::createWith<CharInfo>(prof); }
    virtual bool init(int prof) {
        this->prof = prof;
        return true;
    }

    // Recomputes the stat block (with the hero records).
    void updateProp() { ++propUpdates; }
    void setFashionId(int id, bool save);
    void setWeaponId(int id);
    // Puts the skill into the entry of its chain (or the first empty entry).
    void learnSkill(int id);
    bool hasSkill(int id) const;

    int prof = 0;
    bool isFake = false;  // the tutorial's demonstration copy: nothing is saved
    int weaponId = 0;
    int fashionId = 0;
    std::array<int, 9> skills{};
    Player* player = nullptr;  // the battle hero, null outside battle
    int propUpdates = 0;
};

}  // namespace zel
