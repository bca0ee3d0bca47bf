// The test host `zelzorv_test`: the desktop host's run (host::run) with the test player and
// scripts that wait for states, for the scenario tests. It takes every option of the host and:
//   --play          the test player (TestPlayer.h) plays every battle: it taps through stories
//                   and the battle's overlays and fights through the on-screen controls
//   --script FILE   the host's script format, cut into parts by lines "@ STATE" (PlayState.h):
//                   the lines before the first "@" count frames from the launch, as the host's
//                   do; each later part waits until the previous part is delivered and its state
//                   holds, and counts its frames from the frame the state was first seen;
//                   "@ idle" and "@ play" switch the test player off and on there.
// It prints "reached STATE at frame N" for each state, and with a state never reached ends with
// "never reached STATE" and exit status 1 (as a failed run of the host).
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Options.h"
#include "Run.h"
#include "Script.h"
#include "engine/core/FileUtils.h"
#include "support/PlayState.h"
#include "support/TestPlayer.h"

namespace {

struct Part {
    std::string state;  // empty for the first part
    std::vector<host::ScriptEvent> events;
};

int fail(const std::string& message) {
    std::cerr << "zelzorv_test: " << message << "\n";
    return 1;
}

// Cuts the script into parts; each part is parsed with the lines of the others blanked, so
// that errors name the file's own line numbers.
bool readParts(const std::string& path, std::vector<Part>& parts, std::string& error) {
    auto text = eng::FileUtils::readTextAt(path);
    if (!text) {
        error = "cannot read script " + path;
        return false;
    }
    std::vector<std::string> lines;
    std::istringstream is(*text);
    for (std::string line; std::getline(is, line);) lines.push_back(line);
    std::vector<size_t> starts{0};
    parts.assign(1, {});
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t at = lines[i].find_first_not_of(" \t");
        if (at == std::string::npos || lines[i][at] != '@') continue;
        std::string state = lines[i].substr(at + 1);
        if (const size_t hash = state.find('#'); hash != std::string::npos) state.erase(hash);
        state.erase(0, state.find_first_not_of(" \t"));
        state.erase(state.find_last_not_of(" \t\r") + 1);
        if (!test::validState(state, error)) {
            error = "script " + path + ": line " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        parts.push_back({state, {}});
        starts.push_back(i + 1);
    }
    starts.push_back(lines.size() + 1);
    for (size_t p = 0; p < parts.size(); ++p) {
        std::string own;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool mine = i >= starts[p] && i + 1 < starts[p + 1] + (p + 1 == parts.size() ? 1 : 0);
            own += (mine ? lines[i] : std::string()) + "\n";
        }
        if (!host::parseScript(own, parts[p].events, error)) {
            error = "script " + path + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool play = false;
    std::string scriptPath;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--play") {
            play = true;
        } else if (arg == "--script") {
            if (i + 1 >= argc) return fail("--script needs a value");
            scriptPath = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    host::Options opt;
    std::string error;
    if (!host::parseOptions(static_cast<int>(rest.size()), rest.data(), opt, error))
        return fail(error + "\n" + host::usage() + "       and --play, --script FILE with \"@ STATE\" lines");

    std::vector<Part> parts(1);
    if (!scriptPath.empty() && !readParts(scriptPath, parts, error)) return fail(error);

    test::TestPlayer player;
    size_t part = 0, next = 0;  // the part being delivered and its next event
    long base = 0;              // the frame its frames count from
    bool waiting = false;       // the part's state is not seen yet
    auto hook = [&](long frame, std::vector<host::ScriptEvent>& out) {
        for (;;) {
            if (waiting) {
                if (!test::stateHolds(parts[part].state)) break;
                waiting = false;
                base = frame;
                const std::string& state = parts[part].state;
                if (state == "idle" || state == "play") {
                    if (play && state == "idle") player.standAside(frame, out);
                    play = state == "play";
                } else {
                    std::printf("reached %s at frame %ld\n", state.c_str(), frame);
                    std::fflush(stdout);
                }
            }
            const auto& events = parts[part].events;
            while (next < events.size() && base + events[next].frame <= frame) {
                host::ScriptEvent ev = events[next++];
                ev.frame = frame;
                out.push_back(ev);
            }
            if (next < events.size() || part + 1 >= parts.size()) break;
            ++part;
            next = 0;
            waiting = true;
        }
        if (play) player.play(frame, out);
        return true;
    };
    const int status = host::run(opt, hook);
    if (waiting || (part < parts.size() && next < parts[part].events.size())) {
        std::printf("never reached %s\n", waiting ? parts[part].state.c_str() : "the script's end");
        return 1;
    }
    return status;
}
