#include "app/DayRule.h"

#include "engine/core/Clock.h"

namespace zel::dayrule {

bool isNewDay(int64_t now, int64_t stamp) {
    return now < stamp || now - stamp > DAY_SECONDS_MAX;
}

int64_t dayStart(int64_t now) {
    std::tm t = eng::localTime(now);
    t.tm_hour = RESET_HOUR;
    t.tm_min = 0;
    t.tm_sec = 0;
    int64_t start = eng::fromLocalTime(t);
    if (start > now) {
        // Before 05:00: the day began at 05:00 of the previous calendar day.
        --t.tm_mday;
        start = eng::fromLocalTime(t);
    }
    return start;
}

}  // namespace zel::dayrule
