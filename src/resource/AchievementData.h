#pragma once
// One staged achievement ("achievement.json") with the progress fields its
// manager writes.
#include "resource/CfgText.h"

namespace zel {

struct Achievement {
    // Table fields.
    int type = 0;  // achievement id
    CfgText name;
    CfgText desc;
    CfgText obj;  // '|'-separated targets, one per stage
    int values = 0;                  // number of stages
    int maxObj = 0;                  // cap of the progress value
    CfgText gold;
    CfgText cash;
    CfgText exps;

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
