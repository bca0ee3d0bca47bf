/*
 * Offers a fallen hero another life for diamonds, with up to three buffs to tick. A tap on
 * BtnRevive opens a PayCheckPanel over a dim layer, its confirm button sends the purchase to the
 * shop, and the revive itself waits for SHOP_REVIVE. BtnClose gives up instead and leaves the
 * battle. The cost member must match the ticked boxes throughout, and the revived flag and the
 * closing guard keep the two endings from both taking place.
 */
#include "gui/RevivePanel.h"

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "gui/PayCheckPanel.h"
#include "gui/ResultCommon.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"
#include "objects/BuffManager.h"
#include "objects/Player.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

// Endless levels (type 6) are among those answered with false because revive resets their clock
// instead; a type not listed, such as 1 or 5, gets more time.
bool RevivePanel::extendsTimeLimit(int levelType) {
    switch (levelType) {
        case 2: case 3: case 4: case 6: case 10: case 11: case 12: case 13: return false;
        default: return true;
    }
}

bool RevivePanel::init() {
    if (!eng::Node::init()) return false;
    rootWidget = vorc::getLayoutCfg(LAYOUT);
    if (!rootWidget) return false;
    addChild(rootWidget);
    if (auto* b = screenWidget(rootWidget, LAYOUT, "BtnClose"))
        b->addTouchEventListener([this](eng::Ref* s, int phase) { closeHandle(s, phase); });
    if (auto* b = screenWidget(rootWidget, LAYOUT, "BtnRevive"))
        b->addTouchEventListener([this](eng::Ref* s, int phase) { reviveHandle(s, phase); });
    const char* names[3] = {"Cb1", "Cb2", "Cb3"};
    for (int i = 0; i < 3; ++i) {
        buffBoxes[i] = screenWidgetAs<eng::ui::CheckBox>(rootWidget, LAYOUT, names[i]);
        // A box missing from the layout stays null and counts as unticked everywhere below.
        if (!buffBoxes[i]) continue;
        buffBoxes[i]->setSelected(i == 0);
        buffBoxes[i]->addTouchEventListener([this](eng::Ref* s, int phase) { setPayNumView(s, phase); });
    }
    costText = screenWidgetAs<eng::ui::Text>(rootWidget, LAYOUT, "TxtConsumeNum");
    // Counted after the boxes are set: with Cb1 ticked at the start, the first price is BASE_COST
    // + BOX_COST.
    cost = BASE_COST + BOX_COST * tickedBoxes();
    if (costText) costText->setString(std::to_string(cost));
    for (const char* name : {"TxtConsumeNum", "TxtConsume", "TxtTail", "TxtAtk", "TxtDef", "TxtHp"})
        outlineBlack(screenWidget(rootWidget, LAYOUT, name));
    reviveListener = ListenerHandle::listen(event::SHOP_REVIVE, [this] { revive(); });
    return true;
}

RevivePanel::~RevivePanel() = default;

int RevivePanel::tickedBoxes() const {
    int n = 0;
    for (auto* box : buffBoxes) n += box && box->isSelected();
    return n;
}

void RevivePanel::setPayNumView(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    auto* box = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!box) return;
    // The box flips after this handler: it still shows the state before the touch.
    cost += box->isSelected() ? -BOX_COST : BOX_COST;
    if (costText) costText->setString(std::to_string(cost));
}

void RevivePanel::reviveHandle(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    // While a dialog is up, further taps must not stack a second one.
    if (confirmDialog) return;
    if (GameContext::globalInfo && GameContext::globalInfo->getCash() >= cost)
        reviveUseDia();
    else
        ActionCaster::instance().castErrorPrompt(3, cost);
}

void RevivePanel::reviveUseDia() {
    auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
    confirmDialog = PayCheckPanel::create();
    if (!confirmDialog || !dim) {
        // Cleared on failure, or the check in reviveHandle would block every later tap.
        confirmDialog = nullptr;
        return;
    }
    dimLayer = dim;
    // The dim layer goes in before the dialog so that it is drawn beneath it.
    addChild(dimLayer);
    addChild(confirmDialog);
    auto& rm = ResourceManager::instance();
    confirmDialog->show(rm.getLangData(274), cost, rm.getLangData(278));
    confirmDialog->setConfirmHandler([this](eng::Ref* s, int phase) { payCheck(s, phase); });
    confirmDialog->setCancelHandler([this](eng::Ref* s, int phase) { payCancel(s, phase); });
}

void RevivePanel::payCheck(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    eng::RefPtr<RevivePanel> keep(this);  // the delivery revives the hero, which clears the overlay holding us
    Audio::playEffect(sound::BTN_CLICK);
    // The dialog removes itself on this touch end: a refused payment leaves the view as it was
    // before BtnRevive, ready for another try.
    closeConfirm();
    if (revived) return;
    // Asked again although reviveHandle already did: the balance may have changed while the dialog
    // stood open.
    if (!GameContext::globalInfo || GameContext::globalInfo->getCash() < cost) {
        ActionCaster::instance().castErrorPrompt(3, 0);
        return;
    }
    const auto& rm = ResourceManager::instance();
    for (size_t i = 0; i < buffBoxes.size(); ++i) {
        // Never charge for a buff that cannot be given.
        if (buffBoxes[i] && buffBoxes[i]->isSelected() && !rm.getBuffData(BOX_BUFFS[i])) {
            ENG_ERROR("buff.json: no buff %d for the revive's box Cb%zu; nothing is charged", BOX_BUFFS[i], i + 1);
            return;
        }
    }
    // The shop has one row per number of ticked boxes: two boxes buy row FIRST_SHOP_ID + 2, whose
    // price has to equal BASE_COST + 2 * BOX_COST. If the table differs, buyShopRow refuses and
    // nothing is charged.
    PayCheckPanel::buyShopRow(FIRST_SHOP_ID + tickedBoxes(), cost);
}

void RevivePanel::payCancel(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    closeConfirm();
}

// Call this only from the dialog's touch end. It takes away the dim layer but merely forgets the
// dialog, which PayCheckPanel::handle removes once the callback returns.
void RevivePanel::closeConfirm() {
    if (dimLayer) dimLayer->removeFromParent();
    dimLayer = nullptr;
    confirmDialog = nullptr;  // the dialog removes itself on its touch end
}

void RevivePanel::revive() {
    if (revived) return;
    // Set before anything else, so a second SHOP_REVIVE, or a tap on BtnClose after this, does
    // nothing.
    revived = true;
    eng::RefPtr<RevivePanel> keep(this);  // heroRevive clears the overlay that holds this panel
    reviveListener.reset();
    // Read before the revive: what was ticked, the level's rule and the clock.
    bool ticked[3];
    for (int i = 0; i < 3; ++i) ticked[i] = buffBoxes[i] && buffBoxes[i]->isSelected();
    const LevelDescData* desc = currentLevelDesc();
    GameScene* model = GameContext::gameScene;
    if (!model) return;
    model->battleResume();  // the death's and the time-out's pauses, no other
    model->heroRevive();
    // Buffs come after heroRevive, so they go to the hero once it has been brought back; box i
    // gives BOX_BUFFS[i].
    if (Player* hero = model->heroUnit())
        for (int i = 0; i < 3; ++i)
            if (ticked[i]) BuffManager::addBattleBuff(BOX_BUFFS[i], 1, hero, hero);
    if (!desc) return;
    // Endless runs restart their clock at 0. Other levels gain levelArg1 only when time had run
    // out: with a limit of 60, an elapsed 60 extends it, while a hero who died at 45 keeps the
    // limit as it is.
    if (desc->levelType == ENDLESS_LEVEL_TYPE)
        model->battleStats.elapsedTime = 0.f;
    else if (extendsTimeLimit(desc->levelType) && model->timeLimit <= model->battleStats.elapsedTime)
        model->incTimeLimit(static_cast<float>(desc->levelArg1));
}

void RevivePanel::closeHandle(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    eng::RefPtr<RevivePanel> keep(this);  // the settlement clears the overlay that holds this panel
    Audio::playEffect(sound::BTN_CLOSE);
    // revived is tested first, so the guard is spent only on a real close; a second tap then
    // cannot settle the battle twice.
    if (revived || !closing.take()) return;
    // Stops listening before leaving, so a late SHOP_REVIVE cannot revive the hero in a battle
    // already given up.
    reviveListener.reset();
    const LevelDescData* desc = currentLevelDesc();
    // Endless runs go to their settlement through battleAccount; other levels return to the menu.
    if (desc && desc->levelType == ENDLESS_LEVEL_TYPE) {
        if (GameContext::gameScene) GameContext::gameScene->battleAccount();
        return;
    }
    GameContext::switchToMenuScene(2);
    removeFromParent();
}

}  // namespace zel
