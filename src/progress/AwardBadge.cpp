/*
 * Clamps the count, then shows or hides the badge; a decrease that leaves rewards waiting does not
 * touch it, and without a menu only the count changes.
 */
#include "progress/AwardBadge.h"

#include <algorithm>

#include "gui/MainUILayer.h"

namespace zel {

void countAward(int& count, int delta, void (MainUILayer::*setBadgeVisible)(bool)) {
    count = std::max(0, count + delta);
    MainUILayer* menu = MainUILayer::current();
    if (!menu) return;
    if (delta > 0)
        (menu->*setBadgeVisible)(true);
    else if (count <= 0)
        (menu->*setBadgeVisible)(false);
}

}  // namespace zel
