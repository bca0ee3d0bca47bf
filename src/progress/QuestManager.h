#pragma once
// The daily quests: one active quest for each type 1 to 9, each with a colour 1 to 4 that
// multiplies its rewards. The table reader hands every row of "quest.json" to addQuestItem
// (duplicate ids are kept here only); loadDataBaseInfo draws the day's quests, restores the
// saved ones from "G_Quest" and, on a new day, replaces those whose reward was taken.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "resource/QuestData.h"

namespace zel {

class QuestManager {
public:
    static constexpr int FIRST_TYPE = 1;
    static constexpr int LAST_TYPE = 9;
    static constexpr int COLOR_CHANGE_SHOP_ID = 60001;
    static constexpr int COLOR_CHANGE_PRICE = 5;
    // Reward multiplier of the colours 1 to 4.
    static constexpr std::array<int, 4> REWARD_RATE = {1, 3, 6, 10};

    static QuestManager& getInstance();
    // Back to the state of a fresh process (tests).
    void reset();

    // Appends the quest to the list of its type, duplicates included.
    void addQuestItem(std::shared_ptr<QuestData> quest);

    // Draws the day's quests and restores the saved ones (the daily rule applies here only).
    void loadDataBaseInfo();

    // Progress of the type's active quest, or with rewardTaken the taking of its reward
    // (accepted only when finished and not yet rewarded). False when nothing changed.
    bool update(int type, int delta, bool rewardTaken);

    // 8 for a colour-4 quest, 3 with fewer than 5 diamonds, else 0.
    int canChangeColor(int type) const;
    // canChangeColor's result; on 0 the colour raise is bought.
    int changeColor(int type);
    // The bought colour raise of colorChangeType.
    void changeColorSuccess();

    // The quest of that id in the type's list; the last of the list when none has it; null
    // for a type without quests.
    QuestData* getQuestData(int type, int id) const;
    // A weighted draw by "rate" among the type's quests whose "record" is at most progress;
    // the type's first quest (error line) when none qualifies; null for a type without quests.
    QuestData* getNextQuestData(int type, int progress) const;
    void replaceCurQuestData(int type, QuestData* quest);
    void initActiveQuestData();
    QuestData* activeQuest(int type) const;

    // A weighted pick: r uniform in [0, sum) from the shared Mersenne Twister; 0 when the
    // weights sum to 0 or the list is empty. Negative weights count as 0.
    static int getIndex(const std::vector<int>& weights);
    // The pick for a given r: the first index whose running total reaches r + 1, else 0.
    static int pickIndex(const std::vector<int>& weights, uint64_t r);
    // Replaces the draw of r in [0, sum) (tests); empty goes back to the shared engine.
    using Draw = std::function<uint64_t(uint64_t sum)>;
    static void setDraw(Draw draw);

    // Plays "levelup".
    void GetQuestAudio(const QuestData& quest) const;

    using QuestList = std::vector<std::shared_ptr<QuestData>>;
    const std::map<int, QuestList>& questsByType() const { return questsByType_; }
    const std::map<int, QuestData*>& activeQuests() const { return activeQuests_; }

    int awardCount = 0;
    unsigned colorChangeType = 0;

private:
    QuestData* drawFresh(int type) const;
    void award(int delta);
    static void save(int type, const QuestData& q);

    std::map<int, QuestList> questsByType_;
    std::map<int, QuestData*> activeQuests_;
};

}  // namespace zel
