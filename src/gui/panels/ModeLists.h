#pragma once
// What the arena and endless lobbies share: the digit labels of "Number/arenaNum.png", the
// hero's display name, the hero preview, and the ranking list that slides down over a dark
// layer and goes back up when the layer is touched.
#include <string>

#include "app/ListenerHandle.h"
#include "engine/media/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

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

// The ranking list of a lobby: shown over a dark layer added to the centre group, slid in
// from 480 above; a touch on the layer slides it back up, then hides it and drops the layer.
class SlidingList {
public:
    static constexpr float SLIDE = 0.3f;
    static constexpr float REOPEN_DELAY = 0.31f;  // after the slide, the list can open again

    void bind(eng::Node* center, eng::ui::Widget* list);
    // Opens unless it is sliding in; false when it did not open.
    bool open(float dimY);
    // Slides the list up; the layer goes and the list hides after `wait`.
    void close(float wait = SLIDE);

    bool isOpen() const { return isRankListOpen; }
    bool canOpen() const { return canOpenRankList; }
    eng::LayerColor* dim() const { return dimLayer; }

private:
    eng::Node* center = nullptr;       // the layout owns it
    eng::ui::Widget* list = nullptr;   // the layout owns it
    eng::LayerColor* dimLayer = nullptr;  // child of center while open
    ListenerHandle dimTouch;
    bool isRankListOpen = false;
    bool canOpenRankList = true;
};

}  // namespace modes
}  // namespace zel
