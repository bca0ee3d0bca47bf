/*
 * Shows a price with a confirm and a cancel button, and holds the checks that stand between that
 * price and a charge. Both buttons run through handle, which calls the owner's callback and then
 * takes the dialog away. The dialog charges nothing by itself: the owner's confirm callback calls
 * buyShopRow, or shopRowPayable when it charges the row on its own.
 */
#include "gui/PayCheckPanel.h"

#include <string_view>
#include <utility>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "gui/TouchShield.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

namespace {
constexpr int PROMPT_DIAMONDS = 3;  // the error prompt of too few diamonds
}  // namespace

bool PayCheckPanel::init() {
    if (!eng::Node::init()) return false;
    shield_ = addTouchShield(this);
    root_ = vorc::getLayoutCfg(LAYOUT);
    // Without the layout the dialog fails as a whole; a missing button only goes without its
    // listener.
    if (!root_) return false;
    addChild(root_);
    if (auto* b = screenWidget(root_, LAYOUT, "BtnCheck"))
        b->addTouchEventListener([this](eng::Ref* s, int phase) { confirmHandler(s, phase); });
    if (auto* b = screenWidget(root_, LAYOUT, "BtnCancel"))
        b->addTouchEventListener([this](eng::Ref* s, int phase) { cancelHandler(s, phase); });
    return true;
}

PayCheckPanel* PayCheckPanel::open(eng::RefPtr<PayCheckPanel>& slot, Callback confirm, Callback cancel) {
    // A dialog counts as shown while it has a parent. The caller must add the returned one to the
    // scene itself; until then another open replaces it.
    if (slot && slot->getParent()) return nullptr;
    slot.reset(create());
    if (!slot) return nullptr;
    slot->setConfirmHandler(std::move(confirm));
    slot->setCancelHandler(std::move(cancel));
    return slot.get();
}

void PayCheckPanel::show(const std::string& title, int price, const std::string& des, const PayShifts& shifts) {
    fill(root_, title, price, des, shifts);
    shownPrice_ = price;
}

void PayCheckPanel::fill(eng::ui::Widget* root, const std::string& title, int price, const std::string& des,
                         const PayShifts& shifts) {
    if (!root) return;
    // Widgets paired with their shift to the left. The loop tells the texts from the icon by their
    // type, so the icon is only moved.
    const std::pair<const char*, float> parts[] = {
        {"Txt_Des", shifts.title}, {"TxtDiamon", shifts.price}, {"TxtDes1", shifts.des}, {"ImgDiamon", shifts.icon}};
    for (const auto& [name, dx] : parts) {
        eng::ui::Widget* w = screenWidget(root, LAYOUT, name);
        if (!w) continue;
        if (auto* t = dynamic_cast<eng::ui::Text*>(w)) {
            t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
            const std::string_view part = name;
            // Compared as string_view, since == on two const char* would compare addresses. A text
            // that is neither title nor line gets the price.
            t->setString(part == "Txt_Des" ? title : part == "TxtDes1" ? des : std::to_string(price));
        }
        // The shift is taken from the current position, so it adds up: a shift of 20 takes x from
        // 100 to 80, and a second fill to 60. Use setPrice and setDes to change a dialog already
        // filled.
        w->setPositionX(w->getPositionX() - dx);
    }
}

bool PayCheckPanel::buyShopRow(int shopId, int shownPrice) {
    if (!shopRowPayable(shopId, shownPrice)) return false;
    GameContext::payConfirm(shopId, false);
    return true;
}

// The checks run from the table to the account, so a row with a wrong price is refused before the
// cash is looked at. A row costing 50 shown at 40 is refused; at 50 shown, a cash of exactly 50
// passes. Without globalInfo the account counts as short.
bool PayCheckPanel::shopRowPayable(int shopId, int shownPrice) {
    const ShopData* row = ResourceManager::instance().getShopData(shopId);
    if (!row) {
        ENG_ERROR("shop.json: row %d missing; nothing is sold", shopId);
        return false;
    }
    if (row->diamondCost != shownPrice) {
        ENG_ERROR("shop.json: row %d (diamondCost) does not match the price %d shown; nothing is charged", shopId,
                  shownPrice);
        return false;
    }
    if (!GameContext::globalInfo || GameContext::globalInfo->getCash() < shownPrice) {
        ActionCaster::instance().castErrorPrompt(PROMPT_DIAMONDS, shownPrice);
        return false;
    }
    return true;
}

void PayCheckPanel::setPrice(int price) {
    shownPrice_ = price;
    if (auto* t = screenWidgetAs<eng::ui::Text>(root_, LAYOUT, "TxtDiamon")) t->setString(std::to_string(price));
}

void PayCheckPanel::setDes(const std::string& text) {
    if (auto* t = screenWidgetAs<eng::ui::Text>(root_, LAYOUT, "TxtDes1")) t->setString(text);
}

void PayCheckPanel::scaleBack(float factor) {
    for (const char* name : {"Back_0", "Back"})
        if (auto* w = screenWidget(root_, LAYOUT, name)) w->setScaleX(factor);
}

void PayCheckPanel::handle(const Callback& f, eng::Ref* sender, int phase) {
    eng::RefPtr<PayCheckPanel> keep(this);  // the callback or the touch end may remove the dialog
    const Callback call = f;  // the callback may replace itself
    if (call) call(sender, phase);
    // Removal follows the callback, so a callback that calls open on this dialog's own slot still
    // finds it shown and gets null. A dialog without a callback closes all the same.
    if (GameContext::isTouchEventEnd(phase)) removeFromParent();
    Audio::playEffect(sound::BTN_CLICK);
}

}  // namespace zel
