/*
 * Turns an item id into what the player sees and keeps of a drop. Glow and tip both ask Item for
 * the rarity, so they agree on it, while the bag functions are separate: addToBag only reports
 * whether the item fitted, and the screen calls castBagFull itself.
 */
#include "gui/ResultDrops.h"

#include <algorithm>

#include "app/ActionCaster.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "gui/ScreenLabels.h"
#include "gui/WidgetTable.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

eng::Node* makeRarityEffect(int itemId, float scale) {
    if (!Item::isEquipId(itemId)) return nullptr;
    const int rarity = Item::getColor(itemId);
    if (rarity != 3 && rarity != 4) return nullptr;
    eng::skel::SkeletonAnimation* fx = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_PROP_GLOW);
    if (!fx) return nullptr;
    // The animation loops, and the node comes back without a parent: the caller adds it over the
    // icon.
    fx->setAnimation(0, rarity == 3 ? "zise" : "chengse", true);
    fx->setScale(scale);
    return fx;
}

void castBagFull() {
    ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(313),
                                        eng::Director::instance().getRunningScene(), false);
}

bool addToBag(int itemId, int count) {
    SlotList* bag = BagMgr::instance().bag.get();
    // A missing bag is answered like a full one, with false and nothing added.
    if (!bag || !bag->canAddItem(itemId, count)) return false;
    bag->addItem(itemId, count);
    return true;
}

void showDropTip(eng::Node* root, const char* layout, const char* tipGroup, eng::Node* slot, int itemId) {
    eng::ui::Widget* tip = screenWidget(root, layout, "GrpLottoTip");
    eng::ui::Widget* group = screenWidget(root, layout, tipGroup);
    // slot itself must not be null; one without a parent has no space to convert from, and the tip
    // is left as it was.
    if (!tip || !group || !slot->getParent()) return;
    const eng::Vec2 p = group->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
    tip->setPositionX(p.x + 30);
    tip->setVisible(true);
    if (auto* t = screenWidgetAs<eng::ui::Text>(root, layout, "TxtTip")) {
        t->setString(Item::getName(itemId));
        t->setTextColor(Item::RGB[std::clamp(Item::getColor(itemId), 0, 4)]);
        outlineBlack(t);
    }
}

}  // namespace zel
