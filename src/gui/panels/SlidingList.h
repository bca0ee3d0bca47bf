#pragma once
// The ranking list the arena and endless lobbies slide in.
#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace zel::modes {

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

}  // namespace zel::modes
