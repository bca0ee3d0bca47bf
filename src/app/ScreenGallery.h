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

}  // namespace zel::gallery
