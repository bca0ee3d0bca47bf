#pragma once
// The account record: currencies, energy, story and Zava'r Irar progress, the best combo, the
// sign-in bookkeeping, battle props, packs owned, sound switches and one record per hero.
// Every change is written straight back through the save store.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RefContainers.h"
#include "info/CharInfo.h"

namespace zel {

class GlobalInfo : public eng::Ref {
public:
    static constexpr int MAX_ENERGY = 150;
    static constexpr int PROP_COUNT = 4;  // battle props 1 to 4

    static GlobalInfo* create();
    virtual bool init();

    void initSelectedChar(int prof);

    // Currencies. Nothing is refused here: callers check prices first.
    void addMoney(int amount, int reason);
    void addCash(int amount, int reason);
    void setCash(int v);
    void setMoney(int v);
    int getCash() const { return cash; }
    int getMoney() const { return money; }

    void setEnergy(int v);  // capped at 150, no floor
    void setLevelProgress(int v);
    void setKRProgresss(int v);
    void setMaxCombo(int v);

    bool hasProp(int i) const { return getProp(i) > 0; }
    int getProp(int i) const;
    bool isPropSet(int i) const;
    void buyProp(int i) { addProp(i, 1); }
    void useProp(int i) { addProp(i, -1); }
    void addProp(int i, int n);
    void setProp(int i, bool on);

    void setSound(bool on, bool isMusic);
    void setGitf(const std::string& name);
    void updateGift();

    CharInfo* getCharInfo(int prof) const { return charInfos.at(prof); }

    std::string account;
    int64_t timeStamp = 0;
    std::string nick;
    int cash = 0;
    int selected = 0;
    int energy = 0;
    int money = 0;
    int levelProgress = 0;
    int krProgress = 0;
    int maxCombo = 0;
    int64_t startDay = 0;
    int giftGet = 0;
    std::array<int, PROP_COUNT + 1> ownProp{};   // index 1 to 4
    std::array<bool, PROP_COUNT + 1> usePropOn{};  // index 1 to 4: chosen for the next battle
    bool isVip = false, isMars = false, isPet = false, isStrengthen = false, isSign = false;
    bool audioOn = false, musicOn = false;
    CharInfo* curCharInfo = nullptr;
    eng::RefMap<int, CharInfo> charInfos;

private:
    static bool validProp(int i) { return i >= 1 && i <= PROP_COUNT; }
};

}  // namespace zel
