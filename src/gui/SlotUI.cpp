#include "gui/SlotUI.h"

#include "engine/media/Sprite.h"
#include "items/Item.h"

namespace zel {

bool SlotUI::init(Slot* slot, TapCallback onTap) {
    if (!eng::Node::init()) return false;
    slot_ = slot;
    onTap_ = std::move(onTap);
    setContentSize(eng::Size(64, 64));
    if (slot && slot->item) {
        if (eng::Sprite* icon = Item::getIcon(slot->itemId())) addChild(icon);
    }
    return true;
}

void SlotUI::tap() {
    if (!onTap_) return;
    eng::RefPtr<SlotUI> keep(this);  // the callback may remove the cell
    onTap_(this);
}

}  // namespace zel
