/*
 * Builds the common frame of a menu panel, keeps its two money texts current and runs its closing.
 * Initialisation puts a touch shield below the layout, wires the back button, adds the title and
 * subscribes to money changes. A tap on the back button goes through backHandler, which calls the
 * virtual backToMain, so a subclass can replace the way it closes and keep the sound, the event
 * and the guide step.
 */
#include "gui/BasePanel.h"

#include <string>

#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Layer.h"
#include "gui/TouchShield.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"
#include "progress/GuideManager.h"
#include "resource/CodeAssets.h"

namespace zel {

BasePanel::BasePanel() = default;

const char* BasePanel::titleImage(int type) {
    switch (type) {
        case TYPE_EQUIP: return asset::FRAME_MAIN_TXT_EQUIP;
        case TYPE_PET: return asset::FRAME_MAIN_TXT_PET;
        case TYPE_SKILL: return asset::FRAME_MAIN_TXT_SKILL;
        case TYPE_LEVEL: return asset::FRAME_MAIN_TXT_DUG;
        case TYPE_KING_ROAD: return asset::FRAME_MAIN_TXT_KR;
        case TYPE_ACHIEVE: return asset::FRAME_MAIN_TXT_ACHIEVE;
        case TYPE_QUEST: return asset::FRAME_MAIN_TXT_QUEST;
        case TYPE_ENDLESS: return asset::FRAME_MAIN_TXT_FIGHTER;
        case TYPE_ARENA: return asset::FRAME_MAIN_TXT_PK;
        default: return nullptr;
    }
}

bool BasePanel::appEnding() { return eng::Director::instance().isEnded(); }

bool BasePanel::castsDailyPanel(int type) {
    switch (type) {
        case TYPE_PET: case TYPE_SKILL: case TYPE_KING_ROAD: case TYPE_ACHIEVE:
        case TYPE_QUEST: case TYPE_ENDLESS: case TYPE_ARENA:
            return true;
        default:
            return false;
    }
}

bool BasePanel::init() {
    if (!eng::Node::init()) return false;
    shieldListener_ = addTouchShield(this);
    root_ = vorc::getLayoutCfg(LAYOUT);
    // A missing layout does not fail the panel: the widget pointers stay null, and updateMoney
    // checks them before use.
    if (root_) {
        addChild(root_, 10);
        if (auto* back = screenWidget(root_, LAYOUT, "BtnBack"))
            back->addTouchEventListener([this](eng::Ref* s, int phase) { backHandler(s, phase); });
        txtMoney_ = screenWidgetAs<eng::ui::Text>(root_, LAYOUT, "TxtMoney");
        txtDiamond_ = screenWidgetAs<eng::ui::Text>(root_, LAYOUT, "TxtDiamond");
        for (auto* t : {txtMoney_, txtDiamond_})
            if (t) t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        // The type is read here, once, so panelType has to be set before init; a later change
        // leaves the title as it is.
        const char* title = titleImage(panelType);
        eng::ui::Widget* name = screenWidget(root_, LAYOUT, "GrpName");
        if (title && name) {
            if (auto* img = eng::Sprite::createWithSpriteFrameName(title)) {
                const eng::Size s = name->getContentSize();
                img->setAnchorPoint(eng::Vec2(0, 0.5f));
                // With its anchor at the left middle, the title starts 10 units inside the right
                // edge of the group: a 120 by 40 group puts it at (110, 20).
                img->setPosition(eng::Vec2(s.width - 10, s.height * 0.5f));
                name->addChild(img);
            }
        }
    }
    moneyListener_ = ListenerHandle::listen(event::UPDATE_MONEY, [this] { updateMoney(); });
    // The event reports later changes only, so the first amounts are filled in by hand.
    updateMoney();
    return true;
}

void BasePanel::updateMoney() {
    const GlobalInfo* info = GameContext::globalInfo.get();
    if (!info) return;
    if (txtMoney_) txtMoney_->setString(std::to_string(info->getMoney()));
    if (txtDiamond_) txtDiamond_->setString(std::to_string(info->getCash()));
}

void BasePanel::backHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    eng::RefPtr<BasePanel> keep(this);  // closing removes the panel
    // Posted before backToMain, while the panel is still in the scene.
    if (castsDailyPanel(panelType)) event::post(event::CAST_DAILY_PANEL);
    Audio::playEffect(sound::BTN_CLOSE);
    backToMain();
    GuideManager::instance().guideNext();
}

void BasePanel::backToMain() {
    if (closeMode == CLOSE_WITH_FADE) {
        if (eng::Node* parent = getParent()) {
            // The black layer goes to the parent, not to this panel, so it outlives the removal
            // below. It starts opaque, fades out over CLOSE_FADE and then removes itself.
            auto* black = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
            black->setScale(1.5f);
            parent->addChild(black);
            black->runAction(eng::Sequence::create(eng::FadeOut::create(CLOSE_FADE), eng::RemoveSelf::create()));
        }
    } else if (closeMode != CLOSE_AT_ONCE) {
        // Another closeMode leaves the panel in place.
        return;
    }
    removeFromParent();
}

}  // namespace zel
