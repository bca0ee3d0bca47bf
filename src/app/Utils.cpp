/*
 * Converts between numbers and text through string streams, formats times, draws weighted random
 * indices, edits strings and reads the engine clock. The time formatters go through twoDigits to
 * the int overload of to_string, so a change to that overload shows in the time texts too. Nothing
 * here keeps state of its own, but roll advances the engine's shared generator.
 */
#include "app/Utils.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "resource/TextFields.h"

namespace zel {

int clampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {
template <class T>
std::string streamed(const T& value) {
    std::ostringstream os;
    os << value;
    return os.str();
}
}  // namespace

std::string to_string(int value) { return streamed(value); }
std::string to_string(float value) { return streamed(value); }
std::string to_string(double value) { return streamed(value); }
std::string to_string(const DIAMOND& d) { return to_string(d.amount); }

int to_int(const std::string& text) {
    std::istringstream is(text);
    // The initial 0 is the result for empty text; a number is read from the front, so "12abc"
    // gives 12.
    int v = 0;
    is >> v;
    return v;
}

float to_float(const std::string& text) {
    std::istringstream is(text);
    float v = 0;
    is >> v;
    return v;
}

namespace {
std::string twoDigits(int v) {
    std::string text = to_string(v);
    if (v <= 9) text.insert(text.begin(), '0');
    return text;
}
}  // namespace

std::string makeTimeStr(int seconds) {
    seconds = std::max(seconds, 0);
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string makeTimeMilStr(float seconds) {
    // Written as a negated comparison so that NaN also becomes 0 before the casts below.
    if (!(seconds > 0)) seconds = 0;
    const int whole = static_cast<int>(seconds);
    // For 75.5 the whole part is 75 and the rest 0.5 * 60 = 30, which prints as 01'15"30.
    const int sixtieths = static_cast<int>((seconds - static_cast<float>(whole)) * 60);
    return twoDigits(whole / 60) + "'" + twoDigits(whole % 60) + "\"" + twoDigits(sixtieths);
}

const char* getItemIconName(int itemId) {
    switch (itemId) {
        case 2000: return "money";
        case 2100: case 2101: case 2110: case 2111: return "diamond";
        case 2200: case 2210: return "meetBig";
        default: return nullptr;
    }
}

int roll(const std::vector<int>& weights) {
    uint64_t sum = 0;
    for (int w : weights) sum += static_cast<uint64_t>(std::max(w, 0));
    // With a sum above 0xffffffff the quotient in limit would be 0, and the loop would reject
    // every draw forever.
    if (sum == 0 || sum > 0xffffffffull) return -1;
    // Uniform d in 1..sum by rejection, so no weight is favoured by the modulo.
    const uint64_t limit = sum * (0xffffffffull / sum);
    uint64_t draw;
    do {
        draw = eng::sharedMt()();
    } while (draw >= limit);
    int64_t d = static_cast<int64_t>(draw % sum) + 1;
    // Weights {3, 0, 2} sum to 5; d = 4 falls to 1, stays 1, then reaches -1 at index 2. A weight
    // of 0 cannot win, because d is still positive when its turn comes.
    for (size_t i = 0; i < weights.size(); ++i) {
        d -= std::max(weights[i], 0);
        if (d <= 0) return static_cast<int>(i);
    }
    return -1;
}

std::string strreplace(std::string& text, const std::string& pattern, const std::string& replacement) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (pattern.empty()) return text;
    size_t pos = text.find(pattern);
    while (pos != std::string::npos) {
        text.replace(pos, pattern.size(), replacement);
        pos = text.find(pattern, pos + replacement.size());
    }
    return text;
}

void strsplit(const std::string& text, char sep, std::vector<std::string>& out) { out = splitDropLast(text, sep); }

int64_t getLocalTime() { return eng::clock().unixSeconds(); }

int64_t getMillisecond() { return eng::clock().millis(); }

int getUsecond() { return static_cast<int>(eng::clock().unixMicros() % 1000000); }

uint32_t TimeUtils::getTick() { return static_cast<uint32_t>(eng::clock().millis()); }

}  // namespace zel
