#include "Script.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace host {

namespace {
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
        if (used != frameText.size() || ev.frame < 0) return fail("bad frame number '" + frameText + "'");
        if (!(words >> verb)) return fail("missing event after the frame number");
        auto it = verbs().find(verb);
        if (it == verbs().end()) return fail("unknown event '" + verb + "'");
        ev.kind = it->second.first;
        ev.line = n;
        if (it->second.second == Takes::Point && !(words >> ev.x >> ev.y)) return fail("'" + verb + "' needs X and Y");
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
                    return fail("bad finger '" + finger + "' (0 to 9)");
            }
        }
        if (it->second.second == Takes::File && !(words >> ev.file)) return fail("'" + verb + "' needs a file name");
        if (it->second.second == Takes::Name && !(words >> ev.name)) return fail("'" + verb + "' needs a name");
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "'");
        out.push_back(ev);
    }
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace host
