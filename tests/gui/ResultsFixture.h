#pragma once
// The screens fixture plus the lotto rows of tests/fixtures/results, a
// recording battle in its running phase for a chosen level, a seeded game generator, the flow
// codes posted and a model whose revive and settlement remove the overlay, as the battle does.
#include <functional>
#include <string>
#include <vector>

#include "app/EventUI.h"
#include "app/ListenerHandle.h"
#include "battle/LevelManager.h"
#include "engine/core/Random.h"
#include "engine/scene/EventDispatcher.h"
#include "gui/ScreensFixture.h"
#include "progress/LottoManager.h"

namespace zel::test {

class ResultsModel : public GameScene {
public:
    ResultsModel(CallLog& log, int level) : GameScene(level, nullptr), log(log) {}
    void battlePause(bool) override { log.push_back("model.battlePause"); }
    void battleResume() override { log.push_back("model.battleResume"); }
    void endRemoveBuff() override { log.push_back("model.endRemoveBuff"); }
    void heroRevive() override {
        log.push_back("model.heroRevive");
        if (onRevive) onRevive();
    }
    void battleAccount() override {
        log.push_back("model.battleAccount");
        if (onAccount) onAccount();
    }
    std::function<void()> onRevive, onAccount;
    CallLog& log;
};

class ResultsFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto& fu = eng::FileUtils::instance();
        fu.setRoot(std::string(ZEL_TEST_FIXTURES) + "/results");
        ResourceManager::instance().loadLottoData();
        fu.setRoot(ZEL_ASSETS);
        eng::rand48().seed48(19);
        LottoManager::setRandomSource(nullptr);
        flowListener = ListenerHandle::add(EventListenerUI::create([this](EventUI* e) {
            if (e->eventType == EventUI::UI_EVENT_FLOW) flows.push_back(e->flowType);
        }));
    }
    void TearDown() override {
        flowListener.reset();
        GameContext::gameScene = nullptr;
        results.reset();
        ScreensFixture::TearDown();
    }
    // A recording battle of the level, running (phase 1), scene and model in the context.
    RecordingBattleScene* runBattle(int level) {
        GameContext::gameScene = nullptr;
        results = std::make_unique<ResultsModel>(log, level);
        RecordingBattleScene* scene = RecordingBattleScene::make(log);
        director().runWithScene(scene);
        frames(1);
        GameContext::battleScene = scene;
        GameContext::gameScene = results.get();
        results->battlePhase = 1;
        battle = scene;
        return scene;
    }
    bool logged(const std::string& call) const { return std::find(log.begin(), log.end(), call) != log.end(); }
    int count(const std::string& call) const { return static_cast<int>(std::count(log.begin(), log.end(), call)); }

    std::unique_ptr<ResultsModel> results;
    RecordingBattleScene* battle = nullptr;
    std::vector<int> flows;
    ListenerHandle flowListener;
};

}  // namespace zel::test
