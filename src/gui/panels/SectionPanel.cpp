/*
 * Builds the entry dialog of one level and leads from it into battle or back. init loads the
 * layout, wires the two buttons, then fills in the stars from the player's record and the texts
 * and drops from the level's description. Either source may be absent, and the dialog still opens
 * with what is left. Both buttons end by removing the panel from its parent.
 */
#include "gui/panels/SectionPanel.h"

#include "gui/TouchShield.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Text.h"
#include "gui/WidgetTable.h"
#include "info/CharInfo.h"
#include "info/LevelRecord.h"
#include "items/Item.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"

namespace zel {

bool SectionPanel::init(int id) {
    if (!eng::Layer::init()) return false;
    shield_ = addTouchShield(this);
    levelId = id;
    layout = vorc::getLayoutCfg(LAYOUT);
    if (!layout) return false;
    addChild(layout);
    if (eng::ui::Widget* start = screenWidget(layout, LAYOUT, "BtnStart"))
        start->addTouchEventListener([this](eng::Ref* s, int phase) { startBattle(s, phase); });
    if (eng::ui::Widget* back = screenWidget(layout, LAYOUT, "BtnReturn"))
        back->addTouchEventListener([this](eng::Ref* s, int phase) { backHandle(s, phase); });

    // No record hides the whole star group. With a record, grade 1 gives starsOf 2, so ImgStar1
    // and ImgStar2 show and ImgStar3 is hidden.
    const LevelRecord* record = GameContext::charInfo ? GameContext::charInfo->getLevelRecord(levelId) : nullptr;
    if (eng::ui::Widget* stars = screenWidget(layout, LAYOUT, "GrpStar")) {
        stars->setVisible(record != nullptr);
        const int shown = record ? starsOf(record->grade) : 0;
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "ImgStar" + std::to_string(i);
            if (eng::ui::Widget* star = screenWidget(stars, LAYOUT, name.c_str())) star->setVisible(i <= shown);
        }
    }
    const LevelDescData* desc = ResourceManager::instance().getLevelDescData(levelId);
    if (!desc) return true;  // only the stars
    if (auto* name = dynamic_cast<eng::ui::Text*>(screenWidgetByTag(layout, LAYOUT, NAME_TAG)))
        name->setString(desc->name.str());
    if (auto* text = dynamic_cast<eng::ui::Text*>(screenWidgetByTag(layout, LAYOUT, DESC_TAG)))
        text->setString(desc->desc.str());
    if (auto* energy = screenWidgetAs<eng::ui::Text>(layout, LAYOUT, "TxtEnergy"))
        energy->setString(std::to_string(desc->energy));
    if (eng::ui::Widget* center = screenWidget(layout, LAYOUT, "GrpCenter")) {
        drops = eng::Node::create();
        drops->setPosition(40, 15);
        drops->setScale(0.6f);
        center->addChild(drops);
        // n counts items, not sprites made: an item without a background still uses its 80-wide
        // place, so the third item is at x = 160 either way.
        int n = 0;
        for (int itemId : desc->items) {
            eng::Sprite* back = Item::getBack(itemId);
            if (back) {
                back->setPosition(80.f * n, 0);
                drops->addChild(back);
                if (eng::Sprite* icon = Item::getIcon(itemId)) {
                    icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                    // Centres the icon on its background whatever the background's anchor: with
                    // anchor (0, 0) and width 70 the icon moves 35 right, with anchor 0.5 it does
                    // not move. Both are children of drops, so they share one coordinate space.
                    icon->setPosition(back->getPosition() +
                                      eng::Vec2((0.5f - back->getAnchorPoint().x) * back->getContentSize().width,
                                                (0.5f - back->getAnchorPoint().y) * back->getContentSize().height));
                    drops->addChild(icon);
                }
            }
            ++n;
        }
    }
    return true;
}

void SectionPanel::startBattle(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    // The scene switch or the removal may drop the last reference to the panel, and levelId and
    // removeFromParent are still needed after the switch begins.
    eng::RefPtr<SectionPanel> keep(this);
    GameContext::switchToBattleScene(levelId, true);
    removeFromParent();
}

void SectionPanel::backHandle(eng::Ref*, int phase) {
    if (GameContext::isTouchEventEnd(phase)) removeFromParent();
}

}  // namespace zel
