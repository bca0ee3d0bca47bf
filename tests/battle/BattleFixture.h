#pragma once
// A battle model without a window: the buff, mob and reactor rows of tests/fixtures/battle (its
// enemies and reactors wear a copy of the pack's "pup" skeleton, one is refused without it), a
// walkable area of 2000 x 400, a recording audio backend, a HUD and controls that keep what
// they are given, and every process-wide battle state reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "battle/BattleSounds.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "battle/Map.h"
#include "engine/audio/Audio.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "gui/RecordingLayers.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "progress/ArenaManager.h"
#include "resource/ResourceManager.h"

namespace zel::test {

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = eng::FileUtils::instance().root();
        eng::FileUtils::instance().setRoot(std::string(ZEL_TEST_FIXTURES) + "/battle");
        eng::FileUtils::instance().setSearchPaths({});
        ResourceManager& rm = ResourceManager::instance();
        rm.reset();
        rm.loadBuffData();
        rm.loadMobData();
        rm.loadReactorData();
        rm.loadPetPropData();
        audio_ = new eng::RecordingAudio();
        eng::setAudio(std::unique_ptr<eng::AudioBackend>(audio_));
        eng::seedAll(7);
        GameScene::resetProcessState();
        resetSoundPickers();
        LevelManager::instance().reset();
        ArenaManager::getInstance().reset();
        hud_ = eng::createWith<RecordingHud>();
        input_ = eng::createWith<RecordingInputLayer>();
        battle_.hud = hud_.get();
        battle_.inputLayer = input_.get();
        model_ = std::make_unique<GameScene>(0, &battle_);
        model_->map = std::make_unique<Map>("test");
        model_->map->actRect = eng::Rect(0.f, 0.f, 2000.f, 400.f);
        model_->battlePhase = 1;
        GameContext::gameScene = model_.get();
    }

    void TearDown() override {
        GameContext::gameScene = nullptr;
        model_.reset();
        battle_.hud = nullptr;
        battle_.inputLayer = nullptr;
        ResourceManager::instance().reset();
        LevelManager::instance().reset();
        eng::FileUtils::instance().setRoot(savedRoot_);
        eng::setAudio(std::make_unique<eng::RecordingAudio>());
    }

    GameScene& model() { return *model_; }
    RecordingHud& hud() { return *hud_; }

    // A hero entered at (x, 0, depth); it is live after the next frame.
    Player* spawnHero(float x = 500.f, float depth = 200.f) {
        auto* p = new Player(1);
        p->hp = p->baseMaxHp = 1000;
        p->enterScene(model_.get(), {x, 0.f, depth});
        return p;
    }
    // An enemy standing at (x, 0, depth): the model takes the map depth, half of it.
    Mob* spawnMob(int id = 1101, float x = 600.f, float depth = 200.f) {
        return model_->genMob(id, x, depth / 2.f, 0.f, 0.f, 0);
    }
    void frame(float dt = 1.f / 60.f) { model_->update(dt); }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    int effectPlays(const std::string& name) const {
        int n = 0;
        for (const std::string& c : audio_->calls())
            if (c.rfind("playEffect " + name + ".", 0) == 0) ++n;
        return n;
    }

    BattleScene battle_;
    eng::RefPtr<RecordingHud> hud_;
    eng::RefPtr<RecordingInputLayer> input_;
    std::unique_ptr<GameScene> model_;
    eng::RecordingAudio* audio_ = nullptr;
    std::string savedRoot_;
};

}  // namespace zel::test
