#pragma once
// What the arena and endless lobbies show: the digit labels of "Number/arenaNum.png", the
// hero's display name and the hero preview (the ranking list they slide in: SlidingList.h).
#include <string>

#include "engine/media/Label.h"

namespace zel {

class CharInfo;
class HeroSpriter;

namespace modes {

inline constexpr const char* ARENA_DIGITS = "Number/arenaNum.png";
inline constexpr const char* HERO_PARTICLE = "HeroPanelParticle.plist";

// A character-map label of the arena digits (glyphs 16 × 19 from "0") showing value.
eng::Label* arenaNumber(long long value);
// Language text 185 for profession 0, 184 for profession 2, else fallback.
std::string heroName(int prof, const std::string& fallback);
// The current hero's preview at scale 1.2 playing "idle" for ever, weapon shown, or null.
HeroSpriter* heroPreview();
// Empties group and puts node into it (nothing without a group; node may be null).
void replaceContent(eng::Node* group, eng::Node* node);

}  // namespace modes
}  // namespace zel
