/*
 * Turns the command line into an Options, going left to right and stopping at the first bad
 * argument with a message in error. The data folder gets its default first, so --data replaces it,
 * and a repeated option leaves its last value. Numbers go through one strict reader, with range
 * checks after it where a range applies. Some fields are written before their check, so after a
 * false return the Options hold a partial result.
 */
#include "Options.h"

#include <cstdlib>
#include <sstream>
#include <type_traits>

namespace host {

namespace {
// Reads the whole text as one number: for an integer, 12x and 1.5 fail because a character is left
// over, as do empty text and a value too large for T. On failure out keeps its old value.
template <class T>
bool number(const std::string& text, T& out) {
    // A stream takes "-1" for an unsigned number as its largest value.
    if (std::is_unsigned_v<T> && text.find('-') != std::string::npos) return false;
    std::istringstream is(text);
    T v{};
    if (!(is >> v)) return false;
    char rest;
    if (is >> rest) return false;
    out = v;
    return true;
}

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/u the
// result is /home/u/.local/share/zelzorv.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zelzorv";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zelzorv";
    return "./zelzorv-data";
}
}  // namespace

std::string usage() {
    return "usage: zelzorv [--headless] [--frames N] [--dt S] [--size WxH] [--assets DIR] [--data DIR]\n"
           "               [--seed N] [--clock T] [--script FILE] [--level ID] [--check-assets]\n"
           "               [--device-id ID]\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    o.data = defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option: in --frames --headless the second word is the value, which then
        // fails as a number.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--check-assets") {
            o.checkAssets = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!number(v, n) || n < 0) return error = "--frames: not a frame count: " + v, false;
            o.frames = n;
        } else if (arg == "--dt") {
            if (!value(v)) return false;
            if (!number(v, o.dt) || !(o.dt > 0) || o.dt > 1) return error = "--dt: not a time step in seconds: " + v, false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            int w = 0, h = 0;
            // Splits at the first x: 800x480 gives 800 and 480, while 800x480x2 fails because
            // 480x2 is not a number.
            if (x == std::string::npos || !number(v.substr(0, x), w) || !number(v.substr(x + 1), h) || w <= 0 || h <= 0)
                return error = "--size: expected WxH, got " + v, false;
            if (w > kMaxSide || h > kMaxSide)
                return error = "--size: " + v + " is larger than a window takes (" + std::to_string(kMaxSide) +
                               " pixels a side)",
                       false;
            o.width = w;
            o.height = h;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return false;
            if (o.assets.empty()) return error = "--assets: empty folder name", false;
        } else if (arg == "--data") {
            if (!value(o.data)) return false;
            if (o.data.empty()) return error = "--data: empty folder name (the save would go into the current folder)", false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            uint32_t s = 0;
            if (!number(v, s)) return error = "--seed: not a number from 0 to 4294967295: " + v, false;
            o.seed = s;
        } else if (arg == "--clock") {
            if (!value(v)) return false;
            int64_t t = 0;
            if (!number(v, t) || t < 0) return error = "--clock: not a Unix time: " + v, false;
            // At the limit the count of microseconds is about 2.5e17, within the 9.2e18 of a
            // signed 64-bit number.
            if (t > kMaxClock)
                return error = "--clock: " + v + " is beyond the last Unix time the clock takes (" +
                               std::to_string(kMaxClock) + ", the end of 9999)",
                       false;
            o.clock = t;
        } else if (arg == "--device-id") {
            if (!value(o.deviceId)) return false;
            if (o.deviceId.empty()) return error = "--device-id: empty id", false;
        } else if (arg == "--level") {
            if (!value(v)) return false;
            int id = 0;
            if (!number(v, id)) return error = "--level: not a level id: " + v, false;
            o.level = id;
        } else if (arg == "--script") {
            if (!value(o.script)) return false;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

}  // namespace host
