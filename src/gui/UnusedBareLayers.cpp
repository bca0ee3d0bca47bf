/*
 * Loads a layout into a layer and ties its named buttons to member handlers. BareLayer::init adds
 * the widget tree of the subclass's file; each overriding init runs it first, because bind looks
 * the buttons up in the layout stored there.
 */
#include "gui/UnusedBareLayers.h"

#include <string>

#include "app/LayoutCfg.h"
#include "engine/ui/Widget.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"

namespace zel {

bool BareLayer::init() {
    if (!eng::Layer::init()) return false;
    const char* file = layoutFile();
    if (!*file) return true;
    layout = vorc::getLayoutCfg(file);
    if (layout) addChild(layout);
    return true;
}

void BareLayer::bind(const char* name, void (BareLayer::*handler)(eng::Ref*, int)) {
    bindTouch(screenWidget(layout, layoutFile(), name), this, handler);
}

// Turns a subclass handler into the base's member pointer type, so one bind serves all layers. The
// cast holds only while the handler is called on an L, as it is with this.
template <class L>
static void (BareLayer::*as(void (L::*h)(eng::Ref*, int)))(eng::Ref*, int) {
    return static_cast<void (BareLayer::*)(eng::Ref*, int)>(h);
}

bool ReviveLayer::init() {
    if (!BareLayer::init()) return false;
    bind("BtnRevive", as(&ReviveLayer::reviveBtnHandle));
    bind("BtnClose", as(&ReviveLayer::closeBtnHandle));
    return true;
}

bool FailLayer::init() {
    if (!BareLayer::init()) return false;
    bind("BtnStrengthen", as(&FailLayer::strengthenBtnHandle));
    bind("BtnReturn", as(&FailLayer::returnBtnHandle));
    bind("BtnRestart", as(&FailLayer::restartBtnHandle));
    return true;
}

bool VitoryLayer::init() {
    if (!BareLayer::init()) return false;
    bind("BtnRestart", as(&VitoryLayer::restartBtnHandle));
    bind("BtnContinue", as(&VitoryLayer::continueBtnHandle));
    itemImage = screenWidget(layout, layoutFile(), "ImgItem");
    return true;
}

bool LottoLayer::init() {
    if (!BareLayer::init()) return false;
    // BtnFree1 to BtnFree5 and BtnDiamond1 to BtnDiamond5 share one handler.
    for (int i = 1; i <= 5; ++i) {
        bind(("BtnFree" + std::to_string(i)).c_str(), as(&LottoLayer::chooseCardHandle));
        bind(("BtnDiamond" + std::to_string(i)).c_str(), as(&LottoLayer::chooseCardHandle));
    }
    return true;
}

CleanLevelLayer* CleanLevelLayer::create(FightType type) { return eng::createWith<CleanLevelLayer>(type); }

}  // namespace zel
