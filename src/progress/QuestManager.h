#pragma once
// The daily quests. The table reader hands every row of "quest.json" to
// addQuestItem; the manager shares ownership of the rows with the table
// (duplicate ids are kept here only).
//
// For now this holds the rows by type; the day's draw, progress and the saved
// state come with the progress managers.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "resource/QuestData.h"

namespace zel {

class QuestManager {
public:
    static QuestManager& getInstance();
    // Back to the state of a fresh process (tests).
    void reset();

    // Appends the quest to the list of its type, duplicates included.
    void addQuestItem(std::shared_ptr<QuestData> quest);

    // The quest of that id in the type's list; the last of the list when none
    // has it; null for a type without quests.
    QuestData* getQuestData(int type, int id) const;

    // Progress of the type's active quest, or the taking of its reward. The daily quest rules
    // are not built yet: each call is only kept in `updates`, in order.
    struct Update {
        int type = 0;
        int delta = 0;
        bool rewardTaken = false;
        bool operator==(const Update&) const = default;
    };
    void update(int type, int delta, bool rewardTaken) { updates.push_back({type, delta, rewardTaken}); }
    std::vector<Update> updates;

    using QuestList = std::vector<std::shared_ptr<QuestData>>;
    const std::map<int, QuestList>& questsByType() const { return questsByType_; }

    // Reward multiplier of the colours 1 to 4.
    static constexpr std::array<int, 4> REWARD_RATE = {1, 3, 6, 10};

    int awardCount = 0;
    unsigned colorChangeType = 0;

private:
    std::map<int, QuestList> questsByType_;
};

}  // namespace zel
