#pragma once
// The one door to wall-clock time. Game code never calls time() or gettimeofday().
#include <ctime>
#include <cstdint>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since the Unix epoch.
    virtual int64_t unixMicros() const = 0;

    int64_t unixSeconds() const { return unixMicros() / 1000000; }
    int64_t millis() const { return unixMicros() / 1000; }
};

class SystemClock final : public Clock {
public:
    int64_t unixMicros() const override;
};

// A clock set by hand: tests and scripted runs advance it with the frames.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t unixSeconds = 0) : micros_(unixSeconds * 1000000) {}
    int64_t unixMicros() const override { return micros_; }
    void setUnixSeconds(int64_t s) { micros_ = s * 1000000; }
    void advanceSeconds(double s) { micros_ += static_cast<int64_t>(s * 1e6); }

private:
    int64_t micros_;
};

// The clock in use (the system clock unless one is installed; not owned).
const Clock& clock();
void setClock(const Clock* c);  // null: back to the system clock

// Local calendar time of a Unix time, and back (tm_isdst = -1 lets mktime decide).
std::tm localTime(int64_t unixSeconds);
int64_t fromLocalTime(std::tm t);

}  // namespace eng
