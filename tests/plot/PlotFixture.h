#pragma once
// A running battle scene with a real battle model over the story rows of tests/fixtures/plot:
// a hero and an enemy, the HUD and the controls, the story manager freshly initialised. The
// director's loop runs the story timers and the layer's actions; frame() also steps the model.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ShellFixture.h"
#include "battle/Camera.h"
#include "battle/Map.h"
#include "engine/core/FileUtils.h"
#include "gui/BattleUILayer.h"
#include "gui/InputLayer.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "plot/PlotLayer.h"
#include "plot/PlotManager.h"
#include "resource/ResourceManager.h"

namespace zel::test {

class PlotFixture : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        auto& files = eng::FileUtils::instance();
        const std::string root = files.root();
        auto& rm = ResourceManager::instance();
        files.setRoot(std::string(ZEL_TEST_FIXTURES) + "/battle");
        rm.loadBuffData();
        rm.loadMobData();
        rm.loadReactorData();
        files.setRoot(std::string(ZEL_TEST_FIXTURES) + "/plot");
        rm.loadPlotData();
        rm.loadPlotTriggerData();
        rm.loadCutSceneData();
        files.setRoot(root);

        battle = runRecordingBattle();
        battleHold = battle;  // the model outlives a switch away from it
        hud = eng::createWith<BattleUILayer>();
        input = eng::createWith<InputLayer>();
        battle->hud = hud.get();
        battle->inputLayer = input.get();
        game = std::make_unique<GameScene>(0, battle);
        game->map = std::make_unique<Map>("test");
        game->map->actRect = eng::Rect(0.f, 0.f, 2000.f, 400.f);
        game->battlePhase = 1;
        GameContext::gameScene = game.get();
        hero = new Player(1);
        hero->hp = hero->baseMaxHp = 1000;
        hero->enterScene(game.get(), {500.f, 0.f, 200.f});
        mob = game->genMob(1101, 600.f, 100.f, 0.f, 0.f, 0);  // map depth 100: it stands beside the hero
        frame();
        errors.clear();
    }

    void TearDown() override {
        GameContext::gameScene = nullptr;
        game.reset();
        battle->hud = nullptr;
        battle->inputLayer = nullptr;
        battleHold.reset();
        ShellFixture::TearDown();
    }

    void frame(float dt = kDt) {
        if (GameContext::gameScene) game->update(dt);
        director().mainLoop(dt);
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) frame();
    }
    const std::vector<std::string>& errorLines() const { return errors; }
    // Error lines that contain the text.
    size_t errorsWith(const std::string& text) const {
        size_t n = 0;
        for (const std::string& e : errors) n += e.find(text) != std::string::npos;
        return n;
    }
    PlotManager& plots() { return PlotManager::instance(); }
    PlotLayer* layer() { return battle->plotLayer; }

    // What a player sees of the battle while a story takes it over.
    void expectTakenOver(bool over) {
        EXPECT_EQ(GameContext::isPloting, over);
        EXPECT_EQ(GameContext::isStopMobMove, over);
        EXPECT_EQ(GameContext::isLockCamera, over);
        EXPECT_EQ(hud->isVisible(), !over);
        EXPECT_EQ(input->isVisible(), !over);
        if (mob && game->isLive(mob)) {
            EXPECT_EQ(mob->physics->paused, over);
        }
    }
    bool recordSaved(int chapter) {
        const std::string text = docText("G_Plot");
        return text.find("\"id\":" + std::to_string(chapter) + ",") != std::string::npos && !dc().isDirty("G_Plot");
    }

    RecordingBattleScene* battle = nullptr;
    eng::RefPtr<RecordingBattleScene> battleHold;
    eng::RefPtr<BattleUILayer> hud;
    eng::RefPtr<InputLayer> input;
    std::unique_ptr<GameScene> game;
    Player* hero = nullptr;
    Mob* mob = nullptr;
};

}  // namespace zel::test
