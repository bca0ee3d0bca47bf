/*
 * Reads an input script into memory under a size limit and turns it into events ordered by frame.
 * A line holds a frame number, a verb and what the verb's table entry asks for. The first bad line
 * ends the parse with its number in the message and no events; unchecked words quoted in that
 * message are escaped first.
 */
#include "Script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace host {

namespace {
// What must follow a verb; the optional finger number is handled apart by the parser.
enum class Takes { Nothing, Point, File, Name };

const std::map<std::string, std::pair<ScriptEvent::Kind, Takes>>& verbs() {
    using K = ScriptEvent::Kind;
    using T = Takes;
    static const std::map<std::string, std::pair<K, T>> v = {
        {"down", {K::Down, T::Point}},           {"move", {K::Move, T::Point}},
        {"up", {K::Up, T::Point}},               {"tap", {K::Tap, T::Point}},
        {"cancel", {K::Cancel, T::Nothing}},     {"background", {K::Background, T::Nothing}},
        {"foreground", {K::Foreground, T::Nothing}}, {"quit", {K::Quit, T::Nothing}},
        {"shot", {K::Shot, T::File}},            {"event", {K::Event, T::Name}},
        {"screen", {K::Screen, T::Name}},        {"layout", {K::Layout, T::Name}},
    };
    return v;
}
}  // namespace

// The backslash is escaped too, so an escape cannot be confused with the same characters in the
// input. Bytes are taken as unsigned to keep the table index in range: 0xe9 gives 14 and 9.
std::string escaped(const std::string& bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return error = "script " + path + " is a directory", false;
    const auto limit = std::to_string(kMaxScriptBytes);
    // An early refusal where the size is known; the count in the read loop covers the rest, such
    // as a pipe.
    if (std::filesystem::is_regular_file(path, ec)) {
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && size > kMaxScriptBytes)
            return error = "script " + path + " is " + std::to_string(size) + " bytes, more than the " + limit +
                           " a script may have",
                   false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot read script " + path, false;
    text.clear();
    char buf[65536];
    // A block shorter than the buffer makes read fail, yet its bytes are in buf, so gcount
    // decides. A 100-byte file takes one pass; the next read yields 0 and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            text.clear();
            return error = "script " + path + " is more than " + limit + " bytes (read up to that), more than a script may have",
                   false;
        }
    }
    if (in.bad()) return error = "cannot read script " + path, false;
    return true;
}

bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameText, verb;
        if (!(words >> frameText)) continue;  // blank or comment
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why;
            out.clear();
            return false;
        };
        ScriptEvent ev;
        size_t used = 0;
        try {
            ev.frame = std::stol(frameText, &used);
        } catch (...) {
            used = 0;
        }
        // stol stops at the first character it cannot use: 12a gives used 2 against a length of 3.
        // After a throw used is 0, which never matches, as the word is not empty.
        if (used != frameText.size() || ev.frame < 0) return fail("bad frame number '" + escaped(frameText) + "'");
        if (!(words >> verb)) return fail("missing event after the frame number");
        auto it = verbs().find(verb);
        if (it == verbs().end()) return fail("unknown event '" + escaped(verb) + "'");
        ev.kind = it->second.first;
        ev.line = n;
        if (it->second.second == Takes::Point && !(words >> ev.x >> ev.y)) return fail("'" + verb + "' needs X and Y");
        // 5 tap 10 20 3 is finger 3 at (10, 20) in frame 5. Without the last number ev.finger
        // keeps its initial value.
        if (it->second.second == Takes::Point || ev.kind == ScriptEvent::Kind::Cancel) {
            std::string finger;
            if (words >> finger) {
                size_t end = 0;
                try {
                    ev.finger = std::stoi(finger, &end);
                } catch (...) {
                    end = 0;
                }
                if (end != finger.size() || ev.finger < 0 || ev.finger > 9)
                    return fail("bad finger '" + escaped(finger) + "' (0 to 9)");
            }
        }
        if (it->second.second == Takes::File && !(words >> ev.file)) return fail("'" + verb + "' needs a file name");
        if (it->second.second == Takes::Name && !(words >> ev.name)) return fail("'" + verb + "' needs a name");
        std::string extra;
        if (words >> extra) return fail("unexpected '" + escaped(extra) + "'");
        out.push_back(ev);
    }
    // The run walks the events with one cursor that stops at the first later frame, so they must
    // be in frame order. The sort is stable so that a down and an up of one frame keep their order
    // in the file.
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace host
