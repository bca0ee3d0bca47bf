#pragma once
// The scripts of the test host: the host's script format cut into parts by lines "@ STATE".
// The lines before the first "@" are the first part (no state); each "@" line starts a part
// that waits for its state, and the frames of its lines count from the frame the state is first
// seen. A "#" ends a state line's text.
#include <functional>
#include <string>
#include <vector>

#include "Script.h"

namespace test {

struct ScriptPart {
    std::string state;  // empty for the first part
    std::vector<host::ScriptEvent> events;
};

// Whether a state's text names a state; false with a message when it does not.
using StateCheck = std::function<bool(const std::string& state, std::string& error)>;

// Parses the whole text into parts (at least one). On a malformed line or an unknown state
// returns false with "line N: ..." naming the line of the text.
bool parseStateScript(const std::string& text, const StateCheck& valid, std::vector<ScriptPart>& parts,
                      std::string& error);

}  // namespace test
