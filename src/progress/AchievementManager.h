#pragma once
// The staged achievements. The table reader hands every row of
// "achievement.json" to addAchievementItem; the manager shares ownership of the
// rows it keeps with the table, so either may go first.
//
// For now this holds the rows and derives each stage's target and rewards;
// progress, rewards and the saved state come with the progress managers.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resource/AchievementData.h"

namespace zel {

class AchievementManager {
public:
    static AchievementManager& instance();
    // Back to the state of a fresh process (tests).
    void reset();

    // Derives the current stage's fields and keeps the row under its id unless
    // the id is already held. True when the row was kept.
    bool addAchievementItem(std::shared_ptr<Achievement> achievement);
    Achievement* getAchievement(int id) const;

    // curObj, curGold, curCash, curExp from piece achIndex of "obj", "gold",
    // "cash", "exps"; a missing piece reads 0.
    static void updateCurData(Achievement& achievement);
    // Piece `index` (1-based) of a '|'-separated text read as a decimal integer; 0 when
    // the piece is missing or is no number.
    static int getCur(std::string_view text, unsigned index);
    // Appends the pieces between the separators, the last running to the end.
    static void splitString(std::string_view text, std::vector<std::string>& out, char separator);

    const std::map<int, std::shared_ptr<Achievement>>& achievements() const { return achievements_; }

    // Progress hooks (to add n, or to raise the value to v). The staged progress rules are not
    // built yet: each report is only kept in `reports`, in order.
    struct Report {
        int id = 0;
        unsigned value = 0;
        bool raise = false;  // raise to value, else add value
        bool operator==(const Report&) const = default;
    };
    void onLevelReach(int level) { raiseTo(3, level); }
    void onPowerReach(int power) { raiseTo(4, power); }
    void onAcqEquip(int color) { raiseTo(5, color); }
    void onEquipStrength(int n) { add(6, n); }
    void onEquipRefine(int level) { raiseTo(7, level / 2); }
    void onAcqPet(int color) { raiseTo(10, color); }
    void onPetUp(int n) { add(11, n); }
    void onGoldConsume(int n) { add(12, n); }
    void onDiaConsume(int n) { add(13, n); }
    std::vector<Report> reports;

    int awardCount = 0;
    int awardRow = 0;
    bool isListReady = false;

private:
    void add(int id, int n) { reports.push_back({id, static_cast<unsigned>(n), false}); }
    void raiseTo(int id, int v) { reports.push_back({id, static_cast<unsigned>(v), true}); }

    std::map<int, std::shared_ptr<Achievement>> achievements_;
};

}  // namespace zel
