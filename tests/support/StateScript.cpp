/*
 * Cuts a script in two passes: the first checks the state lines and notes which part owns each
 * other line, the second hands each part's lines to host::parseScript.
 */
#include "support/StateScript.h"

#include <sstream>

namespace test {

bool parseStateScript(const std::string& text, const StateCheck& valid, std::vector<ScriptPart>& parts,
                      std::string& error) {
    std::vector<std::string> lines;
    std::istringstream is(text);
    for (std::string line; std::getline(is, line);) lines.push_back(line);
    // The part of each line: -1 for a state line.
    std::vector<int> owner(lines.size(), 0);
    parts.assign(1, {});
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t at = lines[i].find_first_not_of(" \t");
        if (at == std::string::npos || lines[i][at] != '@') {
            owner[i] = static_cast<int>(parts.size()) - 1;
            continue;
        }
        std::string state = lines[i].substr(at + 1);
        if (const size_t hash = state.find('#'); hash != std::string::npos) state.erase(hash);
        // A state of blanks alone ends up empty: the first search yields npos, which erases
        // everything, and in the next line npos + 1 wraps to 0. The check then judges an empty
        // text.
        state.erase(0, state.find_first_not_of(" \t"));
        state.erase(state.find_last_not_of(" \t\r") + 1);
        if (!valid(state, error)) {
            error = "line " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        parts.push_back({state, {}});
        owner[i] = -1;
    }
    // Each part is parsed with the other lines blanked: errors name the text's own lines.
    for (size_t p = 0; p < parts.size(); ++p) {
        std::string own;
        for (size_t i = 0; i < lines.size(); ++i) own += (owner[i] == static_cast<int>(p) ? lines[i] : std::string()) + "\n";
        if (!host::parseScript(own, parts[p].events, error)) return false;
    }
    return true;
}

}  // namespace test
