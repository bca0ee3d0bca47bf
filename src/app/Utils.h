#pragma once
// Number and text conversions, time stamps and time texts.
#include <cstdint>
#include <string>
#include <vector>

namespace zel {

// A diamond amount; printed as its integer.
struct DIAMOND {
    int amount = 0;
};

int to_int(const std::string& text);
// A wide value held to the range of an int.
int clampToInt(int64_t v);
// a + b held to the range of an int: a stored amount stops at its type's maximum.
inline int addSaturated(int a, int b) { return clampToInt(static_cast<int64_t>(a) + b); }
float to_float(const std::string& text);

// The value as a stream prints it (a float: six significant digits, no trailing zeros).
std::string to_string(int value);
std::string to_string(float value);
std::string to_string(double value);
std::string to_string(const DIAMOND& d);

// "mm:ss"; minutes are not capped; negative values count as 0.
std::string makeTimeStr(int seconds);
// mm'ss"ff with ff in sixtieths of a second; negative values count as 0.
std::string makeTimeMilStr(float seconds);
// Icon frame name of a currency id, or null.
const char* getItemIconName(int itemId);
// Index drawn with probability proportional to its weight (shared Mersenne Twister); -1 when all are 0.
int roll(const std::vector<int>& weights);

// Replaces every occurrence of pattern in text, searching on after each inserted replacement;
// returns a copy of the result.
std::string strreplace(std::string& text, const std::string& pattern, const std::string& replacement);
// Pieces between separators, empty ones included; a trailing empty piece is dropped.
void strsplit(const std::string& text, char sep, std::vector<std::string>& out);

// Unix time in whole seconds.
int64_t getLocalTime();
// Wall clock in milliseconds (64 bits: compare stamps by difference).
int64_t getMillisecond();
// Microsecond part of the wall clock.
int getUsecond();

struct TimeUtils {
    // Wall clock in milliseconds, truncated to 32 bits.
    static uint32_t getTick();
};

}  // namespace zel
