#include "gui/PayCheckPanel.h"

#include "gui/TouchShield.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "engine/ui/Text.h"
#include "gui/WidgetTable.h"

namespace zel {

bool PayCheckPanel::init() {
    if (!eng::Node::init()) return false;
    shield_ = addTouchShield(this);
    root_ = vorc::getLayoutCfg(LAYOUT);
    if (!root_) return false;
    addChild(root_);
    if (auto* b = screenWidget(root_, LAYOUT, "BtnCheck"))
        b->addTouchEventListener([this](eng::Ref* s, int phase) { confirmHandler(s, phase); });
    if (auto* b = screenWidget(root_, LAYOUT, "BtnCancel"))
        b->addTouchEventListener([this](eng::Ref* s, int phase) { cancelHandler(s, phase); });
    return true;
}

void PayCheckPanel::setPrice(int price) {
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
    if (GameContext::isTouchEventEnd(phase)) removeFromParent();
    Audio::playEffect(sound::BTN_CLICK);
}

}  // namespace zel
