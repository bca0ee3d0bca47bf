// The test host `zelzorv_test`: the desktop host's run (host::run) with the test player and
// scripts that wait for states, for the scenario tests. It takes every option of the host and:
//   --play          the test player (TestPlayer.h) plays every battle: it taps through stories
//                   and the battle's overlays and fights through the on-screen controls
//   --script FILE   the host's script format, cut into parts by lines "@ STATE" (StateScript.h,
//                   the states in PlayState.h): each part waits until the previous part is
//                   delivered and its state holds; "@ idle" and "@ play" switch the test player
//                   off and on there.
// It prints "reached STATE at frame N" for each state, and with a state never reached ends with
// "never reached STATE" and exit status 1 (as a failed run of the host).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Options.h"
#include "Run.h"
#include "Script.h"
#include "engine/core/FileUtils.h"
#include "support/PlayState.h"
#include "support/StateScript.h"
#include "support/TestPlayer.h"

namespace {

int fail(const std::string& message) {
    std::cerr << "zelzorv_test: " << message << "\n";
    return 1;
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

    std::vector<test::ScriptPart> parts(1);
    if (!scriptPath.empty()) {
        auto text = eng::FileUtils::readTextAt(scriptPath);
        if (!text) return fail("cannot read script " + scriptPath);
        if (!test::parseStateScript(*text, test::validState, parts, error))
            return fail("script " + scriptPath + ": " + error);
    }

    test::TestPlayer player;
    size_t part = 0, next = 0;  // the part being delivered and its next event
    long base = 0;              // the frame its frames count from
    bool waiting = false;       // the part's state is not seen yet
    long delivered = -1;        // the frame of the last event delivered
    auto hook = [&](long frame, std::vector<host::ScriptEvent>& out) {
        for (;;) {
            if (waiting) {
                // A state of what shows settled judges what the previous lines did: from the frame
                // after their delivery.
                if (test::judgesInput(parts[part].state) && frame == delivered) break;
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
                delivered = frame;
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
