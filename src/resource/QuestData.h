#pragma once
// One daily quest ("quest.json") with the progress fields its manager writes.
#include "resource/CfgText.h"

namespace zel {

struct QuestData {
    // Table fields.
    int id = 0;
    CfgText name;
    CfgText desc;
    int type = 0;  // 1 to 9
    int gold = 0;
    int diamond = 0;
    int exps = 0;
    int obj = 0;  // target count
    int num = 0;
    int level = 0;
    int record = 0;  // story progress needed
    int rate = 0;    // weight among the quests of its type
    int color1 = 0;
    int color2 = 0;
    int color3 = 0;
    int color4 = 0;

    // Progress.
    int curNum = 0;
    bool isFinished = false;
    bool haveGetReward = false;
    int color = 1;
};

}  // namespace zel
