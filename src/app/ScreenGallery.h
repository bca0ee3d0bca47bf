#pragma once
// A test hook for the host's screen gallery: opens one named screen of the running game the
// way its own control opens it, after closing what the previous call opened. Screens that live
// in a battle enter level 1 first (free entry, as the developer panel enters a level).
#include <string>
#include <vector>

namespace zel::gallery {

// The names openScreen takes, in an order in which each can follow the one before.
const std::vector<std::string>& screenNames();
// False, with the reason, for an unknown name or a screen that cannot be opened now.
bool openScreen(const std::string& name, std::string& error);
// Whether the screen last opened is name and shows as a player sees it: no scene switch under
// way, and what it opened has settled (no ending action runs on it or under it), the battle
// has begun, the loading view takes its tap, the toast has come in.
bool screenShown(const std::string& name);

}  // namespace zel::gallery
