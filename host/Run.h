#pragma once
// One run of the desktop host: launch, fixed-step frames with the script's events, exit.
#include <functional>
#include <vector>

#include "Options.h"
#include "Script.h"

namespace host {

// Called before each frame runs, once the script's events of that frame are delivered: the
// events it appends are delivered next, as script lines of that frame (a tap's up follows on
// the next frame); false ends the run as the host's quit request does (the game saves first).
using FrameHook = std::function<bool(long frame, std::vector<ScriptEvent>& events)>;

// Runs the game with the options; returns the exit status (see the README's host options).
int run(const Options& opt, const FrameHook& hook);

}  // namespace host
