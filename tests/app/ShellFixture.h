/*
 * Gives shell tests freshly reset managers and a battle whose calls can be read back as text. The
 * two recording classes override battle hooks to append a line to one shared log, prefixed model.
 * or scene., so a single vector shows the order of calls across both. A test sets its stage with
 * runPlainScene or runRecordingBattle, acts, then compares the log. The recorders only refer to
 * the log, which the fixture owns, so tear-down has to let the scene go before the fixture's
 * members die.
 */
#pragma once
// The records fixture plus the level and guide tables, a fresh director, the game context's
// schedulers and the UI observer; recording stand-ins for the battle scene and battle model.
#include <memory>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/UIObserver.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "gui/MenuScene.h"
#include "items/RecordsFixture.h"
#include "plot/PlotManager.h"
#include "progress/GuideManager.h"
#include "progress/LeaderboardManager.h"
#include "resource/PackageLoader.h"

namespace zel::test {

using CallLog = std::vector<std::string>;

class RecordingGameScene : public GameScene {
public:
    explicit RecordingGameScene(CallLog& log) : GameScene(1, nullptr), log(log) {}
    void battleStart() override { log.push_back("model.battleStart"); }
    void battlePause(bool) override { log.push_back("model.battlePause"); }
    void battleResume() override { log.push_back("model.battleResume"); }
    void heroRevive() override { log.push_back("model.heroRevive"); }
    void endRemoveBuff() override { log.push_back("model.endRemoveBuff"); }
    CallLog& log;
};

class RecordingBattleScene : public BattleScene {
public:
    static RecordingBattleScene* make(CallLog& log) {
        auto* s = new RecordingBattleScene(log);
        // The qualified call skips virtual dispatch and runs the plain scene's init, so no init of
        // a more derived class takes place.
        s->eng::Scene::init();
        s->setName(NAME);
        // The pool now holds the creating reference, so whoever wants the scene past the next
        // drain has to retain it.
        s->autorelease();
        return s;
    }
    void battleCountStart() override { log.push_back("scene.battleCountStart"); }
    void battleCountEnd() override { log.push_back("scene.battleCountEnd"); }
    void showInputLayer() override { log.push_back("scene.showInputLayer"); }
    void clearPause() override { log.push_back("scene.clearPause"); }
    void battlePause(bool) override { log.push_back("scene.battlePause"); }
    void takePauseSnapshot() override { log.push_back("scene.takePauseSnapshot"); }
    void battleResume() override { log.push_back("scene.battleResume"); }
    void closePauseView() override { log.push_back("scene.closePauseView"); }
    bool hasOverlay() const override { return overlayUp; }
    bool overlayUp = false;
    CallLog& log;

private:
    explicit RecordingBattleScene(CallLog& log) : log(log) {}
};

class ShellFixture : public RecordsFixture {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        RecordsFixture::SetUp();
        auto& rm = ResourceManager::instance();
        rm.loadLevelData();
        rm.loadLevelDescData();
        rm.loadGuideData();
        GameContext::init();
        GameContext::initSelectedChar(0);
        UIObserver::instance().init();
        LevelManager::instance().reset();
        PackageLoader::instance()->reset();
        LeaderboardManager::instance().reset();
        GuideManager::instance().reset();
        GuideManager::instance().init();
        PlotManager::instance().reset();
        PlotManager::instance().init();
        ActionCaster::instance().clearPrompt();
        // Cleared last, so errors recorded during set-up don't count against a test that expects
        // none.
        errors.clear();
    }

    void TearDown() override {
        PlotManager::instance().reset();
        GameContext::reset();
        GuideManager::instance().reset();
        LeaderboardManager::instance().reset();
        ActionCaster::instance().reset();
        PackageLoader::instance()->reset();
        eng::Director::instance().reset();
        // Drained after the director is reset, so objects held only by the pool die here, while
        // log and model still exist.
        eng::AutoreleasePool::instance().drain();
        LevelManager::instance().reset();
        RecordsFixture::TearDown();
    }

    static eng::Director& director() { return eng::Director::instance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop(kDt);
    }
    // A plain running scene, entered.
    static eng::Scene* runPlainScene() {
        eng::Scene* s = eng::Scene::create();
        director().runWithScene(s);
        // Running a scene takes effect inside the main loop, so one frame is spent before the
        // scene counts as entered.
        frames(1);
        return s;
    }
    // The recording battle: model and scene set in the context, the scene running and entered.
    RecordingBattleScene* runRecordingBattle() {
        model = std::make_unique<RecordingGameScene>(log);
        RecordingBattleScene* scene = RecordingBattleScene::make(log);
        director().runWithScene(scene);
        frames(1);
        // The context is filled only after the entering frame. The log isn't cleared here and some
        // tests compare it whole, so entering the scene must add nothing to it.
        GameContext::battleScene = scene;
        GameContext::gameScene = model.get();
        return scene;
    }

    // Declared before model so that it is destroyed after it; the model keeps a reference to it.
    CallLog log;
    std::unique_ptr<RecordingGameScene> model;
};

}  // namespace zel::test
