#pragma once
// The count of rewards waiting to be taken in one list of the menu (achievements or quests),
// and that list's badge on the menu, shown while any waits.

namespace zel {

class MainUILayer;

// Adds delta to count, never going below 0. On the running menu a new reward shows the badge
// and taking the last one hides it.
void countAward(int& count, int delta, void (MainUILayer::*setBadgeVisible)(bool));

}  // namespace zel
