#pragma once
// The daily reset of quests and arena attempts: a day runs from 05:00 local time to the next 05:00.
// A stored stamp is the start of the day it was taken in; a new day has begun once more than
// 86399 s separate now from the stamp; a clock set back before the stamp also counts as a new day.
// Both are 64-bit Unix times: the rule holds past 2038.
#include <cstdint>

namespace zel::dayrule {

constexpr int RESET_HOUR = 5;
constexpr uint32_t DAY_SECONDS_MAX = 86399;

// True when now is earlier than the stamp or more than 86399 s after it.
bool isNewDay(int64_t now, int64_t stamp);

// The most recent 05:00:00 local time at or before now: the stamp to store.
int64_t dayStart(int64_t now);

}  // namespace zel::dayrule
