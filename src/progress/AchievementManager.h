#pragma once
// The staged achievements. The table reader hands every row of "achievement.json" to
// addAchievementItem (the manager shares ownership of the rows it keeps with the table);
// loadDataBaseInfo then restores the progress saved in "G_Achieve".
//
// An achievement moves through its stages 1 to "values": unfinished, finished (reward
// waiting), reward taken, which opens the next stage or, after the last, closes it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resource/AchievementData.h"

namespace zel {

class AchievementManager {
public:
    // Achievement ids.
    enum Id {
        CARBON_WIN = 1, MOB_KILL, LEVEL_REACH, POWER_REACH, ACQ_EQUIP, EQUIP_STRENGTH, EQUIP_REFINE,
        ARENA_WIN, HERO_TRIAL, ACQ_PET, PET_UP, GOLD_CONSUME, DIA_CONSUME, IN_TRAP, FIRED, DESTROY
    };
    // The worst arena rank: an untouched arena achievement starts there.
    static constexpr unsigned ARENA_START_RANK = 2000;

    static AchievementManager& instance();
    // Back to the state of a fresh process (tests).
    void reset();

    // Derives the current stage's fields and keeps the row under its id unless the id is
    // already held. True when the row was kept.
    bool addAchievementItem(std::shared_ptr<Achievement> achievement);
    Achievement* getAchievement(int id) const;

    // Restores "achieveRecords" of "G_Achieve" and counts the rewards waiting.
    void loadDataBaseInfo();

    // Progress (adds delta, capped at "maxObj") or, with rewardTaken, the taking of the
    // current stage's reward. Taking is accepted only for a finished stage whose reward is
    // waiting. False when the call changed nothing.
    bool update(int id, int delta, bool rewardTaken);
    // The arena achievement: its targets are ranks and a smaller rank is better.
    bool onArenaWin(int rank, bool rewardTaken);

    void onCarBonWin(int levelId);
    void onMobKill(int n) { update(MOB_KILL, n, false); }
    void onLevelReach(int level) { raiseTo(LEVEL_REACH, level); }
    void onPowerReach(int power) { raiseTo(POWER_REACH, power); }
    void onAcqEquip(int color) { raiseTo(ACQ_EQUIP, color); }
    void onEquipStrength(int n) { update(EQUIP_STRENGTH, n, false); }
    void onEquipRefine(int level) { raiseTo(EQUIP_REFINE, level / 2); }
    void onHeroTrial(int waves) { raiseTo(HERO_TRIAL, waves); }
    void onAcqPet(int color) { raiseTo(ACQ_PET, color); }
    void onPetUp(int n) { update(PET_UP, n, false); }
    void onGoldConsume(int n) { update(GOLD_CONSUME, n, false); }
    void onDiaConsume(int n) { update(DIA_CONSUME, n, false); }
    void onInTrap(int n) { update(IN_TRAP, n, false); }
    void onFired(int n) { update(FIRED, n, false); }
    void onDestroy(int n) { update(DESTROY, n, false); }

    // Hooks without effect.
    void onPurchaseItem() {}
    void onPickItem() {}
    void onCastSkill() {}
    void onJoinPK() {}
    void onMobHurt() {}
    void onMobDie() {}
    void onLevelStart() {}
    void onLevelAccomplish() {}
    void onRevive() {}
    void onPurchaseATKX2() {}
    void onUpgradeUWeapon() {}
    void onMobInAir() {}
    void onMaxCombo() {}
    void onAttackMiss() {}
    // Plays "levelup".
    void achieve(const Achievement& achievement);

    // Sets the stored progress of a record (stage clamped to 1 to "values"), then its
    // derived fields.
    static void initAchievement(Achievement& achievement, unsigned curNum, unsigned achIndex, bool isFinished,
                                bool haveGetReward);
    // curObj, curGold, curCash, curExp from piece achIndex of "obj", "gold", "cash",
    // "exps"; a missing piece reads 0.
    static void updateCurData(Achievement& achievement);
    // Piece `index` (1-based) of a '|'-separated text read as a decimal integer; 0 when the
    // piece is missing or is no number.
    static int getCur(std::string_view text, unsigned index);
    // Appends the pieces between the separators, the last running to the end.
    static void splitString(std::string_view text, std::vector<std::string>& out, char separator);

    const std::map<int, std::shared_ptr<Achievement>>& achievements() const { return achievements_; }

    int awardCount = 0;
    int awardRow = 0;      // kept for the achievement list
    bool isListReady = false;

private:
    // Progress to v when v is above the current value.
    void raiseTo(int id, int v);
    // The taking of a finished stage's reward; `reachedNext` tells whether the next
    // stage's target is already met, `popup` whether that shows the banner.
    bool takeReward(Achievement& a, int id, bool (*reachedNext)(const Achievement&), bool popup, bool saveFirst);
    void award(int delta);
    static bool closed(const Achievement& a);
    static void save(const Achievement& a);

    std::map<int, std::shared_ptr<Achievement>> achievements_;
};

}  // namespace zel
