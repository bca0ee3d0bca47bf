#pragma once
// The cell of one held item. The rarity frame, the count, the selection mark and the tap that
// opens the item tooltip come with the item slot view; until then it shows the item's icon and
// calls its tap callback, when one is given, from tap(); an icon whose frame is not loaded
// leaves the cell empty.
#include <functional>

#include "engine/scene/Node.h"
#include "items/Slot.h"

namespace zel {

class SlotUI : public eng::Node {
public:
    using TapCallback = std::function<void(SlotUI*)>;

    static SlotUI* create(Slot* slot, TapCallback onTap) { return eng::createWith<SlotUI>(slot, std::move(onTap)); }
    bool init(Slot* slot, TapCallback onTap);
    void tap();

    Slot* getSlot() const { return slot_.get(); }

private:
    eng::RefPtr<Slot> slot_;
    TapCallback onTap_;
};

}  // namespace zel
