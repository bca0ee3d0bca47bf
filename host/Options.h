#pragma once
// Command-line options of the desktop host.
#include <cstdint>
#include <optional>
#include <string>

namespace host {

// The last --clock taken: 9999-12-31 23:59:59 UTC (the clock counts microseconds in 64 bits).
inline constexpr int64_t kMaxClock = 253402300799;
// The largest window side --size takes.
inline constexpr int kMaxSide = 16384;

struct Options {
    bool headless = false;
    std::optional<long> frames;  // none: until the game quits
    double dt = 1.0 / 60.0;
    int width = 800;
    int height = 480;
    std::string assets;
    std::string data;
    std::optional<uint32_t> seed;
    std::optional<int64_t> clock;
    std::string script;
    bool checkAssets = false;
    std::optional<int> level;  // the battle entered after the launch
    std::string deviceId;  // reported to the game as the phone's host does, when set
};

// Parses argv; on a bad option returns false with a message.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
std::string usage();

}  // namespace host
