#pragma once
// The account's pet slots (nine by default; the index is the pet id of "petProp.json"): unlock
// state, training level and battle position, with the training and unlocking rules.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "items/Slot.h"
#include "resource/PropData.h"

namespace eng { class Sprite; }

namespace zel {

struct PetPropData;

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
    static constexpr int MAX_LEVEL = 20;
    static constexpr int TRAIN_SHOP_BASE = 60008;  // + pet index: training to the top level

    static PetMgr& instance();
    // Empty state (tests start fresh).
    void reset();

    // Rebuilds the slots from "G_Pet"; clears the training view.
    void init();

    bool isPet(int i) const { return i >= 0 && i < static_cast<int>(slots.size()); }
    std::string getPetName(int i) const;
    int getPetLevel(int i) const;
    int getPetState(int i) const;
    void setPetState(int i, int state);
    bool isPetUnlocked(int i) const;
    bool isPetMax(int i) const;
    bool isPetTrainMax() const;
    bool isLevelPassed() const;
    bool isPetFeatureUnlocked(int i) const;

    void activePet(bool active, int i, int position);
    int setPetActive(int) { return 1; }
    int getActivePet(int* level = nullptr) const;
    void getUsedPet(std::array<int, 3>& out) const;
    void getActvieSkillId(std::array<int, 3>& out) const;
    const PetPropData* getPetPropData(int i) const;
    int getPetTrainFactor(int level) const;
    std::string getPetIconFrame(int i) const { return "pet/" + std::to_string(i) + ".png"; }
    // A sprite of that frame placed at (0, 0); null when the frame is not loaded.
    eng::Sprite* getPetIcon(int i) const;

    void calcProp(PropData& props) const;

    void setTrainPet(int i);
    int canTrainPet(bool useDiamonds) const;
    int trainPet(bool useDiamonds);
    void upgradeSuccess();
    int canUnlockPet(int i) const;
    // What unlockPet(i) charges: gold (pets 1 and 2 at their unlock level) or the diamond cost of
    // its shop row; false when it sells the pet for no price of its own.
    bool unlockPrice(int i, int& price, bool& isDiamond) const;
    int unlockPet(int i);
    void unlockSuccess();
    void updatePetTrainData(PetTrainPropData& data, int level) const;

    std::vector<PetSlot> slots;

    // The training view of the selected pet.
    PetTrainPropData trainData;
    int selected = -1;
    eng::RefPtr<Slot> material;
    int trainGold = 0;
    int diamond = 0;
    int unlockDiamond = 0;
    int unlockDiamond1 = 0;
    int unlockLevel = 0;
    int unlockType = 0;
    int unlockGold = 0;
    std::string unlockLevelName;

private:
    PetMgr() = default;
    void afterChange() const;
};

}  // namespace zel
