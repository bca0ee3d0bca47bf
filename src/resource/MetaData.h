#pragma once
// Small records of the meta tables: sign-in gifts, guide steps, leaderboard
// parameters and fake entries, arena opponents.
#include "resource/CfgText.h"

namespace zel {

// One day of the sign-in calendar ("dailyGift.json").
struct DailyData {
    int id = 0;  // day number
    int itemId = 0;
    int num = 0;
};

struct GuideRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// One tutorial guide step ("guide.json").
struct GuideData {
    int id = 0;
    int type = 0;  // 0 battle step, 1 to 3 menu steps
    int handType = 0;
    GuideRect rect;  // "posX", "posY", "width", "height"
    int nextId = 0;
    int introPos = 0;
    CfgText content;
    int scene = 0;
    int isDelay = 0;
};

// Score parameters of one local leaderboard ("rank.json").
struct RankData {
    int id = 0;
    int rankId = 0;
    int maxValue = 0;
    int minValue = 0;
    int base = 0;
    int baseParam = 0;
    int bloodParam = 0;
    int timeParam = 0;
    int comboParam = 0;
    int tuner = 0;
};

// One fake leaderboard entry ("fakeRank.json").
struct FakeRankData {
    int id = 0;
    int rankId = 0;
    int rank = 0;
    int maxValue = 0;
    int minValue = 0;
    int baseValue = 0;
    CfgText charName;
};

// One arena opponent ("arena.json").
struct ArenaData {
    int id = 0;
    int level = 0;
    int power = 0;
    int ranking = 0;
    CfgText name;
    int time = 0;
};

}  // namespace zel
