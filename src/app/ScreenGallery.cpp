#include "app/ScreenGallery.h"

#include <functional>
#include <map>

#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gui/BattlePrePanel.h"
#include "gui/ConfirmPanel.h"
#include "gui/DebugPanel.h"
#include "gui/GamePauseLayer.h"
#include "gui/GiftPanel.h"
#include "gui/LottoPanel.h"
#include "gui/MainUILayer.h"
#include "gui/PanelFactory.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/ItemTipsUI.h"
#include "gui/panels/TipsUILayer.h"
#include "items/BagMgr.h"
#include "info/CharInfo.h"
#include "resource/TuningGlobals.h"

namespace zel::gallery {

namespace {

eng::RefPtr<eng::Node> g_opened;  // what the last call added, removed by the next
constexpr int STARSHARD = 21002;

eng::Scene* running() { return eng::Director::instance().getRunningScene(); }

void keep(eng::Node* node) { g_opened = eng::RefPtr<eng::Node>(node); }

void closePrevious() {
    if (g_opened && g_opened->getParent()) g_opened->removeFromParent();
    g_opened = {};
    if (GameContext::debugPanel_) GameContext::openDebugPanel(false);
    if (GameContext::quitPanel_ && GameContext::quitPanel_->getParent()) GameContext::quitPanel_->removeFromParent();
    if (TipsUILayer* tips = TipsUILayer::current()) tips->removeAllChildren();
    if (GameContext::battleScene) {
        GameContext::battleScene->closePauseView();
        GameContext::battleScene->clearShadow();
    }
}

bool hubPanel(HubPanel id, int z, std::string& error) {
    MainUILayer* hub = MainUILayer::current();
    if (!hub || !hub->isRunning()) {
        error = "the hub is not shown";
        return false;
    }
    eng::Node* panel = createHubPanel(id);
    if (!panel) {
        error = "the panel could not be made";
        return false;
    }
    hub->addChild(panel, z);
    keep(panel);
    return true;
}

bool onScene(eng::Node* node, int z, std::string& error) {
    eng::Scene* scene = running();
    if (!scene || !node) {
        error = scene ? "the screen could not be made" : "no scene runs";
        return false;
    }
    scene->addChild(node, z);
    keep(node);
    return true;
}

bool inBattle(const std::function<void(BattleScene&)>& show, std::string& error) {
    if (!GameContext::battleScene || GameContext::battleScene != running()) {
        error = "no battle runs";
        return false;
    }
    show(*GameContext::battleScene);
    return true;
}

// The pause menu, as the battle's pause button opens it (also during a battle's opening talk),
// with its quit dialog when asked.
bool pauseMenu(bool quitDialog, std::string& error) {
    if (!inBattle([](BattleScene&) {}, error)) return false;
    GamePauseLayer* layer = GamePauseLayer::create();
    if (!layer) {
        error = "the pause menu could not be made";
        return false;
    }
    GameContext::battleScene->addChild(layer, GamePauseLayer::Z_ORDER, GameContext::PAUSE_LAYER_TAG);
    keep(layer);
    if (quitDialog) layer->gameOff();
    return true;
}

void enterLevel(int level, bool withLoading) {
    const int wasFree = option::dgnFree;
    option::dgnFree = 1;
    if (!GameContext::charInfo) GameContext::initSelectedChar(0);
    GameContext::switchToBattleScene(level, withLoading);
    option::dgnFree = wasFree;
}

using Open = std::function<bool(std::string&)>;

const std::vector<std::pair<std::string, Open>>& screens() {
    static const std::vector<std::pair<std::string, Open>> all = {
        {"hub", [](std::string&) {
             if (!GameContext::charInfo) GameContext::initSelectedChar(0);
             GameContext::switchToMenuScene(0);
             return true;
         }},
        {"levels", [](std::string& e) { return hubPanel(HubPanel::Levels, 0, e); }},
        {"arena", [](std::string& e) { return hubPanel(HubPanel::Arena, 0, e); }},
        {"endless", [](std::string& e) { return hubPanel(HubPanel::Endless, 0, e); }},
        {"achievements", [](std::string& e) { return hubPanel(HubPanel::Achievements, 1, e); }},
        {"quests", [](std::string& e) { return hubPanel(HubPanel::Quests, 1, e); }},
        {"settings", [](std::string& e) { return hubPanel(HubPanel::Settings, 100, e); }},
        {"daily", [](std::string& e) { return hubPanel(HubPanel::DailySign, 100, e); }},
        {"hero", [](std::string& e) { return hubPanel(HubPanel::Hero, 0, e); }},
        {"pets", [](std::string& e) { return hubPanel(HubPanel::Pets, 0, e); }},
        {"skills", [](std::string& e) { return hubPanel(HubPanel::Skills, 0, e); }},
        {"kingroad", [](std::string& e) { return hubPanel(HubPanel::KingRoad, 0, e); }},
        {"strengthen", [](std::string& e) { return hubPanel(HubPanel::Strengthen, 0, e); }},
        {"refine", [](std::string& e) { return hubPanel(HubPanel::Refine, 0, e); }},
        {"offer-vip", [](std::string& e) { return onScene(GiftPanel::create(GiftPanel::GIFT_VIP), GameContext::Z_GIFT_PANEL, e); }},
        {"offer-mars", [](std::string& e) { return onScene(GiftPanel::create(GiftPanel::GIFT_MARS), GameContext::Z_GIFT_PANEL, e); }},
        {"offer-pet", [](std::string& e) { return onScene(GiftPanel::create(GiftPanel::GIFT_PET), GameContext::Z_GIFT_PANEL, e); }},
        {"offer-strengthen",
         [](std::string& e) { return onScene(GiftPanel::create(GiftPanel::GIFT_STRENGTHEN), GameContext::Z_GIFT_PANEL, e); }},
        {"pay-check", [](std::string& e) { return onScene(PayCheckPanel::create(), GameContext::Z_GIFT_PANEL, e); }},
        {"quit", [](std::string& e) {
             GameContext::quitCheckConfirm();
             if (!GameContext::quitPanel_) e = "the quit dialog could not be made";
             return GameContext::quitPanel_ != nullptr;
         }},
        {"item-card", [](std::string& e) {
             // The card of an ordinary item: the pet training material of the bag.
             eng::RefVector<Slot> slots;
             BagMgr::instance().getBag(slots);
             for (Slot* slot : slots) {
                 if (!slot || slot->itemId() != STARSHARD) continue;
                 ItemTipsUI::open(slot, true, nullptr);
                 if (TipsUILayer* tips = TipsUILayer::current(); tips && tips->getChildrenCount() > 0) return true;
             }
             e = "no card of item 21002 could be opened";
             return false;
         }},
        {"prebattle", [](std::string& e) {
             return onScene(BattlePrePanel::create(1, BasePanel::TYPE_LEVEL), GameContext::Z_MODAL_OVERLAY, e);
         }},
        {"developer", [](std::string& e) {
             GameContext::openDebugPanel(true);
             if (!GameContext::debugPanel_) e = "the developer panel could not be made";
             return GameContext::debugPanel_ != nullptr;
         }},
        {"loading", [](std::string&) {
             enterLevel(1, true);
             return true;
         }},
        {"battle", [](std::string&) {
             enterLevel(1, false);
             return true;
         }},
        {"pause", [](std::string& e) { return pauseMenu(false, e); }},
        {"pause-quit", [](std::string& e) { return pauseMenu(true, e); }},
        {"revive", [](std::string& e) { return inBattle([](BattleScene& b) { b.showReviveDialog(); }, e); }},
        {"timeout", [](std::string& e) { return inBattle([](BattleScene& b) { b.showContinueDialog(); }, e); }},
        {"victory", [](std::string& e) { return inBattle([](BattleScene& b) { b.battleEnd(); }, e); }},
        {"account", [](std::string& e) { return inBattle([](BattleScene& b) { b.battleAccount(); }, e); }},
        {"cards", [](std::string& e) { return onScene(LottoPanel::create(), 20, e); }},
    };
    return all;
}

}  // namespace

const std::vector<std::string>& screenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, open] : screens()) n.push_back(name);
        return n;
    }();
    return names;
}

bool openScreen(const std::string& name, std::string& error) {
    for (const auto& [known, open] : screens()) {
        if (known != name) continue;
        closePrevious();
        return open(error);
    }
    error = "no screen named '" + name + "'";
    return false;
}

}  // namespace zel::gallery
