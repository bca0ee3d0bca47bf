/*
 * Builds pieces for a lobby's groups: a digit label, a hero name and an animated hero. arenaNumber
 * and heroPreview give null when their label or skeleton cannot be made, and replaceContent
 * accepts that null and leaves the group empty.
 */
#include "gui/panels/LobbyDisplay.h"

#include "app/GameContext.h"
#include "gui/panels/HeroSpriter.h"
#include "info/CharInfo.h"
#include "resource/ResourceManager.h"

namespace zel::modes {

// Negative values show as 0, since the glyph map starts at '0' and has no minus sign.
eng::Label* arenaNumber(long long value) {
    eng::Label* label = eng::Label::createWithCharMap(ARENA_DIGITS, 16, 19, '0');
    if (label) label->setString(std::to_string(value < 0 ? 0 : value));
    return label;
}

std::string heroName(int prof, const std::string& fallback) {
    if (prof == 0) return ResourceManager::instance().getLangData(185);
    if (prof == 2) return ResourceManager::instance().getLangData(184);
    return fallback;
}

HeroSpriter* heroPreview() {
    const CharInfo* hero = GameContext::charInfo;
    auto data = hero ? ResourceManager::instance().getSkeletonData(hero->getAvatarName(), -1) : nullptr;
    HeroSpriter* sprite = data ? HeroSpriter::createWithData(data, 1.2f) : nullptr;
    if (!sprite) return nullptr;
    sprite->playAnimation(HeroSpriter::ANIM_IDLE, 0);
    HeroSpriter::updateSwordView();
    return sprite;
}

void replaceContent(eng::Node* group, eng::Node* node) {
    if (!group) return;
    group->removeAllChildren();
    if (node) group->addChild(node);
}

}  // namespace zel::modes
