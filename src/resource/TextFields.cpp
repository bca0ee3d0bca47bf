/*
 * Cuts text into owned pieces and reads numbers from their start. The list functions all build on
 * splitAll, and the number lists on textInt, so a piece that is not a number becomes 0 instead of
 * shifting the ones after it.
 */
#include "resource/TextFields.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace zel {

std::vector<std::string> splitAll(std::string_view text, char sep) {
    std::vector<std::string> out;
    // n separators always make n + 1 pieces, so this reserve is exact.
    out.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), sep)) + 1);
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::vector<std::string> splitDropLast(std::string_view text, char sep) {
    std::vector<std::string> out = splitAll(text, sep);
    // Only one empty piece goes: "a||" still gives "a" and an empty piece.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

void splitLines(std::string_view text, std::vector<std::string>& lines) {
    lines = splitAll(text, '\n');
    // The "\r" must go before the trailing empty lines are removed, or a last line holding only
    // "\r" would not count as empty.
    for (auto& l : lines) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

namespace {
// strtol/strtof need a terminated text; pieces are short.
std::string terminated(std::string_view text) { return std::string(text); }
}  // namespace

bool leadingInt(std::string_view text, int& out) {
    // As strtol in base 10 read into an int, without a terminated copy: blanks, a sign, then
    // digits; beyond the range of an int the value holds at its bounds.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // One sign at most is consumed, so "+-5" finds no digit next and fails.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t first = i;
    long long v = 0;
    constexpr long long kPast = static_cast<long long>(INT_MAX) + 2;  // beyond either bound
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once v reaches kPast further digits are consumed but not added, so v stays below about
        // 2.2e10 and cannot overflow.
        if (v < kPast) v = v * 10 + (text[i] - '0');
    }
    if (i == first) return false;
    if (negative) {
        // INT_MIN is widened before it is negated, as its negation does not fit an int.
        // "-2147483648" is kept exactly; "-2147483649" is held at INT_MIN.
        out = v > -static_cast<long long>(INT_MIN) ? INT_MIN : static_cast<int>(-v);
    } else {
        out = v > INT_MAX ? INT_MAX : static_cast<int>(v);
    }
    return true;
}

bool leadingFloat(std::string_view text, float& out) {
    const std::string s = terminated(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    // strtof also accepts exponents, and takes its decimal point from the current C locale.
    float v = std::strtof(begin, &end);
    if (end == begin) return false;
    out = v;
    return true;
}

int textInt(std::string_view text) {
    int v = 0;
    // The result is ignored because a failed read leaves v at 0.
    leadingInt(text, v);
    return v;
}

float textFloat(std::string_view text) {
    float v = 0;
    leadingFloat(text, v);
    return v;
}

std::vector<int> intsAll(std::string_view text, char sep) {
    std::vector<int> out;
    for (const auto& p : splitAll(text, sep)) out.push_back(textInt(p));
    return out;
}

std::vector<int> intsDropLast(std::string_view text, char sep) {
    std::vector<int> out;
    for (const auto& p : splitDropLast(text, sep)) out.push_back(textInt(p));
    return out;
}

}  // namespace zel
