#pragma once
// The account record, mirrored from "G_Base" and "G_Gift".
//
// So far the currencies (with their achievement, quest and analytics reports), energy, the
// pack flags and the sound switches; the rest of the account comes with the account records.
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RefContainers.h"

namespace zel {

class CharInfo;

class GlobalInfo : public eng::Ref {
public:
    static constexpr int MAX_ENERGY = 150;

    static GlobalInfo* create() { return eng::createWith<GlobalInfo>(); }
    virtual bool init();

    // Gold and diamonds; a negative amount is a spend. Amount 0 changes nothing.
    void addMoney(int amount, int reason);
    void addCash(int amount, int reason);
    int getMoney() const { return money; }
    int getCash() const { return cash; }
    void setEnergy(int v);
    void setSound(bool on, bool isMusic);
    // Marks a pack as owned in "G_Gift", then re-reads the flags.
    void setGitf(const std::string& name);
    void updateGift();

    std::string account;
    int cash = 0;
    int money = 0;
    int energy = 0;
    int levelProgress = 0;
    bool isVip = false, isMars = false, isPet = false, isStrengthen = false, isSign = false;
    bool audioOn = false, musicOn = false;
    CharInfo* curCharInfo = nullptr;  // the chosen hero, not owned
};

}  // namespace zel
