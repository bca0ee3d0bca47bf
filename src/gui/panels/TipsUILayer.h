#pragma once
// The menu scene's tooltip layer: item cards (tag 331 the item asked for, 330 the worn item it
// is compared with) over a dim layer, and the dialogs of the bag enlargement and the HP supply.
// Emptied by a tap outside a card, by a card's close and by a touch on any item cell.
#include "engine/scene/Layer.h"

namespace zel {

class TipsUILayer : public eng::Layer {
public:
    static constexpr int TAG_CARD = 331;
    static constexpr int TAG_WORN_CARD = 330;

    static TipsUILayer* create() { return eng::createWith<TipsUILayer>(); }
    // The menu scene's layer, or null before the menu scene exists (creates nothing).
    static TipsUILayer* current();
};

}  // namespace zel
