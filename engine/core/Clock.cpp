/*
 * Supplies wall-clock time through a replaceable clock and converts between Unix seconds and local
 * calendar time.
 */
#include "engine/core/Clock.h"

#include <sys/time.h>

namespace eng {

int64_t SystemClock::unixMicros() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

namespace {
// Returns a reference to the pointer itself, so setClock can reassign it. An installed clock must
// outlive its use.
const Clock*& current() {
    static SystemClock system;
    static const Clock* c = &system;
    return c;
}
}  // namespace

const Clock& clock() { return *current(); }

void setClock(const Clock* c) {
    static SystemClock system;
    current() = c ? c : &system;
}

std::tm localTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

int64_t fromLocalTime(std::tm t) {
    // Discards the caller's daylight-saving flag.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

}  // namespace eng
