#pragma once
// The nine pet slots of the account. What the save store reads so far; loading, training and
// unlocking come with the pet rules.
#include <string>
#include <vector>

namespace zel {

struct PetTrainPropData {
    std::string name;
    int index = 0;
    int level = 0;  // training level 1 to 20
    int atk = 0;
    int def = 0;
    int hp = 0;
};

struct PetSlot {
    int state = 0;  // 0 locked, 1 owned, 2 active in battle
    int actId = 0;  // battle position 0 to 2
    PetTrainPropData trainData;
};

class PetMgr {
public:
    static PetMgr& instance();

    // So far the state change and the counts of finished purchases; training and
    // unlocking come with the pet rules.
    void setPetState(int id, int state);
    void upgradeSuccess() { ++upgrades; }
    void unlockSuccess() { ++unlocks; }
    int upgrades = 0;
    int unlocks = 0;

    std::vector<PetSlot> slots;  // index = pet id
};

}  // namespace zel
