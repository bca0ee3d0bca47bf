#include "gui/SlotUI.h"

#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "items/Item.h"

namespace zel {

bool SlotUI::init(Slot* slot, TapCallback onTap) {
    if (!eng::Node::init()) return false;
    slot_ = slot;
    onTap_ = std::move(onTap);
    setContentSize(eng::Size(64, 64));
    // Icons come with the item sheets; until an item's frame is loaded the cell stays empty.
    const int id = slot ? slot->itemId() : -1;
    if (id >= 0 && eng::SpriteFrameCache::instance().findSpriteFrame(Item::getIconFrame(id))) {
        if (eng::Sprite* icon = Item::getIcon(id)) addChild(icon);
    }
    return true;
}

void SlotUI::tap() {
    if (!onTap_) return;
    eng::RefPtr<SlotUI> keep(this);  // the callback may remove the cell
    onTap_(this);
}

}  // namespace zel
