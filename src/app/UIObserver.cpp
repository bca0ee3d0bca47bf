/*
 * Turns posted UI events into calls on the game. dispatchEventUI builds an event and posts it; the
 * listener that init registers sorts it by event type into the flow or the data handler. The flow
 * handler reads the current battle scene and model from GameContext at each event, so it keeps no
 * pointer to a battle that may have ended.
 */
#include "app/UIObserver.h"

#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "progress/GuideManager.h"
#include "progress/LeaderboardManager.h"

namespace zel {

UIObserver& UIObserver::instance() {
    static UIObserver observer;
    return observer;
}

void UIObserver::init() {
    // The handle of an earlier call is let go before a new listener is made, so repeated calls do
    // not stack listeners.
    listener_.reset();
    auto* listener = EventListenerUI::create([](EventUI* event) {
        if (event->eventType == EventUI::UI_EVENT_FLOW)
            handleUIFlowEvent(event);
        else if (event->eventType == EventUI::UI_EVENT_DATA)
            handleUIDataEvent(event);
    });
    listener_ = ListenerHandle::add(listener, ListenerHandle::DEFAULT_PRIORITY);
}

void UIObserver::dispatchEventUI(int eventType, int dataType, int flowType) {
    EventUI event(eventType);
    // The code that fits the event type is stored: a flow event ignores dataType, any other type
    // ignores flowType.
    if (eventType == EventUI::UI_EVENT_FLOW)
        event.flowType = flowType;
    else
        event.dataType = dataType;
    postUIEvent(event);
}

void UIObserver::handleUIFlowEvent(const EventUI* event) {
    GameScene* model = GameContext::gameScene;
    BattleScene* scene = GameContext::battleScene;
    switch (event->flowType) {
        case EventUI::FLOW_PRELOG_CLOSED:
            if (!model) break;
            model->battleStart();
            // A rank id other than -1 puts a countdown before the fight: mobsActive goes off after
            // battleStart and comes back on at FLOW_COUNT_END.
            if (LeaderboardManager::instance().currentRankId != -1) {
                if (scene) scene->battleCountStart();
                model->mobsActive = false;
            }
            break;
        case EventUI::FLOW_FAILED_CLOSED:
            GameContext::payRequest(4, false);
            break;
        case EventUI::FLOW_DIALOG_CLOSED:
            if (model) LevelManager::instance().cutScene().dialogClosed();
            break;
        case EventUI::FLOW_GUIDE_CLOSED:
            GameContext::payClose(true, -1);
            GuideManager::instance().guideEndCallBack(true);
            break;
        case EventUI::FLOW_COUNT_END:
            if (scene) {
                scene->battleCountEnd();
                scene->showInputLayer();
            }
            if (model) model->mobsActive = true;
            break;
        case EventUI::FLOW_TIMEOUT_CLOSED:
            GameContext::payRequest(13, false);
            break;
        case EventUI::FLOW_SCENE_COVERED:
            if (model) LevelManager::instance().performChangeScene();
            break;
        default:  // 5, 8, 13 and unknown codes
            break;
    }
}

void UIObserver::handleUIDataEvent(const EventUI* event) {
    if (event->dataType == EventUI::DATA_MONEY_CHANGED) GameContext::updateMenuUIMoney();
}

}  // namespace zel
