/*
 * Free functions that keep no state of their own: each call reads the managers afresh. The level
 * lookups all start from currentLevelId, so they agree on which level is meant. The drop helpers
 * are independent steps, and the calling screen decides their order and what to do when one
 * returns null or false.
 */
#include "gui/ResultCommon.h"

#include <algorithm>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "battle/Level.h"
#include "battle/LevelManager.h"
#include "engine/media/Label.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "gui/WidgetTable.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

eng::Label* makeScreenLabel(const std::string& text, float size, int outline, const eng::Color4B& colour) {
    eng::Label* label = eng::Label::createWithTTF(eng::TTFConfig("Zorv.ttf", size, false, outline), text);
    if (!label) return nullptr;
    label->setTextColor(colour);
    // An outline of 0 skips the call, leaving the text plain.
    if (outline > 0) label->enableOutline(eng::Color4B(0, 0, 0, 255), outline);
    return label;
}

void outlineBlack(eng::Node* textWidget) {
    // A dynamic_cast of null yields null, so the result of a failed widget lookup can be passed
    // straight in.
    if (auto* t = dynamic_cast<eng::ui::Text*>(textWidget)) t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
}

eng::Action* blinkForever(float period, int times) { return eng::RepeatForever::create(eng::Blink::create(period, times)); }

int currentLevelId() {
    const int id = LevelManager::instance().getCurrentLevelID();
    // An id of 0 from the manager means it has none, and the battle scene's own id is used. With
    // no scene either, the caller gets 0.
    if (id != 0 || !GameContext::gameScene) return id;
    return GameContext::gameScene->levelId;
}

const SceneData* currentLastScene() {
    const LevelData* level = ResourceManager::instance().getLevelData(currentLevelId());
    // The empty check must come first: rbegin on an empty container has nothing to point at.
    if (!level || level->scenes.empty()) return nullptr;
    return level->scenes.rbegin()->second.get();
}

const LevelDescData* currentLevelDesc() { return ResourceManager::instance().getLevelDescData(currentLevelId()); }


EndlessResult endlessResult() {
    const Level* level = LevelManager::instance().getLevel();
    return level ? EndlessResult{level->getScore(), level->getWaveNum()} : EndlessResult{};
}

eng::Node* makeRarityEffect(int itemId, float scale) {
    if (!Item::isEquipId(itemId)) return nullptr;
    const int rarity = Item::getColor(itemId);
    // Rarity is settled before the skeleton is made, so ordinary items cost no load. It also
    // leaves 4 as the only value that can reach "chengse" below.
    if (rarity != 3 && rarity != 4) return nullptr;
    eng::skel::SkeletonAnimation* fx = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_PROP_GLOW);
    if (!fx) return nullptr;
    fx->setAnimation(0, rarity == 3 ? "zise" : "chengse", true);
    fx->setScale(scale);
    return fx;
}


void castBagFull() {
    ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(313),
                                        eng::Director::instance().getRunningScene(), false);
}

// All or nothing: canAddItem is asked for the whole count before anything is added. No toast is
// shown here, so a caller that wants one calls castBagFull on false.
bool addToBag(int itemId, int count) {
    SlotList* bag = BagMgr::instance().bag.get();
    if (!bag || !bag->canAddItem(itemId, count)) return false;
    bag->addItem(itemId, count);
    return true;
}

void showDropTip(eng::Node* root, const char* layout, const char* tipGroup, eng::Node* slot, int itemId) {
    eng::ui::Widget* tip = screenWidget(root, layout, "GrpLottoTip");
    eng::ui::Widget* group = screenWidget(root, layout, tipGroup);
    if (!tip || !group || !slot->getParent()) return;
    // The slot's position is in its parent's space, so it goes through world space into the
    // group's. With unscaled nodes, a slot at x 50 in a parent at world x 200 and a group at world
    // x 100 gives 150, and the tip lands at 180. Only x is set; the height stays the layout's.
    const eng::Vec2 p = group->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
    tip->setPositionX(p.x + 30);
    tip->setVisible(true);
    if (auto* t = screenWidgetAs<eng::ui::Text>(root, layout, "TxtTip")) {
        t->setString(Item::getName(itemId));
        // Clamped to the indices 0 to 4 used for the colour table: a colour of 7 would read entry
        // 4, and -1 entry 0.
        t->setTextColor(Item::RGB[std::clamp(Item::getColor(itemId), 0, 4)]);
        outlineBlack(t);
    }
}

}  // namespace zel
