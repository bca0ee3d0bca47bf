#pragma once
// One staged achievement ("achievement.json") with the progress fields its
// manager writes.
#include <optional>
#include <string>

namespace zel {

struct Achievement {
    // Table fields.
    int type = 0;  // achievement id
    std::optional<std::string> name;
    std::optional<std::string> desc;
    std::optional<std::string> obj;  // '|'-separated targets, one per stage
    int values = 0;                  // number of stages
    int maxObj = 0;                  // cap of the progress value
    std::optional<std::string> gold;
    std::optional<std::string> cash;
    std::optional<std::string> exps;

    // Progress.
    unsigned achIndex = 1;  // current stage, 1-based
    unsigned curNum = 0;
    unsigned curObj = 0;
    int curGold = 0;
    int curCash = 0;
    int curExp = 0;
    bool isFinished = false;
    bool haveGetReward = false;
};

}  // namespace zel
