#pragma once
// The real hero of the current hero record in a battle model without a window: the account,
// bag and save store of RecordsFixture, the combat tables of the pack, a 2000 x 400 area, a
// HUD and controls that keep what they are given, and a clock the test moves with the frames.
#include <memory>

#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/Map.h"
#include "engine/core/Random.h"
#include "gui/BattleUILayer.h"
#include "gui/InputLayer.h"
#include "gui/RecordingLayers.h"
#include "input/Joystick.h"
#include "items/RecordsFixture.h"
#include "objects/Player.h"
#include "objects/Skill.h"
#include "sprites/UnitSprite.h"

namespace zel::test {

class HeroFixture : public RecordsFixture {
protected:
    static constexpr float DT = 1.f / 60.f;

    void SetUp() override {
        RecordsFixture::SetUp();
        auto& rm = ResourceManager::instance();
        rm.loadComboData();
        rm.loadAidData();
        rm.loadMobData();
        rm.loadBuffData();
        rm.loadProjctileData();
        rm.loadLottoData();
        eng::seedAll(11);
        GameScene::resetProcessState();
        hud_ = eng::createWith<test::RecordingHud>();
        input_ = eng::createWith<InputLayer>();
        battle_.hud = hud_.get();
        battle_.inputLayer = input_.get();
        GameContext::battleScene = &battle_;
        model_ = std::make_unique<GameScene>(0, &battle_);
        model_->map = std::make_unique<Map>("test");
        model_->map->actRect = eng::Rect(0.f, 0.f, 2000.f, 400.f);
        model_->battlePhase = 1;
        GameContext::gameScene = model_.get();
        hero_ = new Player(1);
        ASSERT_TRUE(hero_->init(&hero()));
        hero_->enterScene(model_.get(), {500.f, 0.f, 200.f});
        step();
    }
    void TearDown() override {
        GameContext::gameScene = nullptr;
        GameContext::battleScene = nullptr;
        model_.reset();
        battle_.hud = nullptr;
        battle_.inputLayer = nullptr;
        GameScene::resetProcessState();
        RecordsFixture::TearDown();
    }

    // One frame: the hero's sprite, then the model; the wall clock moves with it.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            for (Unit* u : model_->units.live)
                if (u->sprite) u->sprite->update(DT);
            model_->update(DT);
            clock.advanceSeconds(DT);
            eng::AutoreleasePool::instance().drain();
        }
    }
    void press(int key) { Joystick::instance().pressButton(key); }
    // Frames until the hero is free to act again (at most n).
    void stepUntilFree(int n = 120) {
        for (int i = 0; i < n && hero_->specialState.hasState(SpecialState::BUSY); ++i) step();
    }

    BattleScene battle_;
    eng::RefPtr<test::RecordingHud> hud_;
    eng::RefPtr<InputLayer> input_;
    std::unique_ptr<GameScene> model_;
    Player* hero_ = nullptr;
};

}  // namespace zel::test
