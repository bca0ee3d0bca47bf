/*
 * Turns a tutorial row into a screen to wait for and a point to aim at. screenOf picks the screen,
 * screenReady asks the live panels whether it is up, and widgetCentre finds the widget's middle.
 * No state is kept between calls; the panels are looked up anew. Ask screenReady before
 * widgetCentre, since the hero tab and the crest cell are located without a check that they are
 * shown.
 */
#include "gui/GuideTargets.h"

#include "app/GameContext.h"
#include "engine/ui/Widget.h"
#include "gui/MainUILayer.h"
#include "gui/panels/HeroPropPanel.h"
#include "gui/panels/ItemTipsUI.h"
#include "gui/panels/SlotUI.h"
#include "gui/panels/TipsUILayer.h"
#include "resource/MetaData.h"

namespace zel::guide {

namespace {

constexpr int FIRST_MENU_STEP = 1;  // guide row type of a chain's first menu step
constexpr int CREST_STEP = 103;
constexpr int CREST_ITEM = 10112;
constexpr const char* WEAR_BUTTON = "BtnPlace";

// The node and every parent up to the scene are visible.
bool shown(const eng::Node* node) {
    // A hidden parent hides its children without changing their own flag, so the whole chain is
    // walked. A null node passes as shown; callers test for null first.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool tipsEmpty() {
    const TipsUILayer* tips = TipsUILayer::current();
    if (!tips) return true;
    for (const eng::Node* child : tips->getChildren())
        if (child->isVisible()) return false;
    return true;
}

// The hub with no panel, dialog, flash or card over it.
bool hubUncovered() {
    MainUILayer* hub = MainUILayer::current();
    if (!hub || !hub->getRoot() || !shown(hub) || hub->flashing()) return false;
    for (const eng::Node* child : hub->getChildren())
        if (child != hub->getRoot() && child->isVisible()) return false;
    return tipsEmpty();
}

// The asked card's wear button, once the card has come to rest.
eng::ui::Widget* wearButton() {
    TipsUILayer* tips = TipsUILayer::current();
    auto* card = tips ? dynamic_cast<ItemTipsUI*>(tips->getChildByTag(TipsUILayer::TAG_CARD)) : nullptr;
    // A card or layout still running an action may be moving, and a centre read now would be a
    // passing spot.
    if (!card || !card->getLayout() || card->getNumberOfRunningActions() > 0 ||
        card->getLayout()->getNumberOfRunningActions() > 0)
        return nullptr;
    eng::ui::Widget* button = eng::ui::findWidget(card->getLayout(), WEAR_BUTTON);
    return button && shown(button) ? button : nullptr;
}

eng::ui::Widget* heroTab() {
    MainUILayer* hub = MainUILayer::current();
    return hub && hub->getRoot() ? eng::ui::findWidgetByTag(hub->getRoot(), HERO_TAB) : nullptr;
}

eng::Vec2 centreOf(const eng::Node* node) {
    // The middle is taken in the node's own space: a 100 by 40 button gives (50, 20) before the
    // conversion.
    const eng::Size& s = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
}

}  // namespace

Screen screenOf(const GuideData& row) {
    // Ids are tested before the type, so a crest or wear row of type 1 still gets its own screen
    // and not the hub.
    if (row.id == CREST_STEP) return Screen::HeroPanel;
    if (row.id == WEAR_STEP) return Screen::ItemCard;
    if (row.id == HERO_TAB_STEP || row.type == FIRST_MENU_STEP) return Screen::Hub;
    return Screen::Any;
}

bool screenReady(const GuideData& row) {
    switch (screenOf(row)) {
        case Screen::Hub: return hubUncovered();
        case Screen::HeroPanel: {
            const HeroPropPanel* panel = GameContext::getHeroPropPanel();
            return panel && panel->hasSlidIn() && shown(panel) && tipsEmpty();
        }
        case Screen::ItemCard: return wearButton() != nullptr;
        case Screen::Any: return true;
    }
    return true;
}

bool widgetCentre(const GuideData& row, eng::Vec2& centre) {
    const eng::Node* target = nullptr;
    if (row.id == HERO_TAB_STEP) {
        target = heroTab();
    } else if (row.id == CREST_STEP) {
        const HeroPropPanel* panel = GameContext::getHeroPropPanel();
        target = panel ? panel->bagCellOf(CREST_ITEM) : nullptr;
    } else if (row.id == WEAR_STEP) {
        target = wearButton();
    }
    // On false, centre is left untouched, so a place the caller stored there beforehand survives.
    if (!target) return false;
    centre = centreOf(target);
    return true;
}

}  // namespace zel::guide
