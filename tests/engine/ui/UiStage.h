#pragma once
// A running scene for widget tests: touches go through the director's real dispatcher and
// frames advance with a fixed step.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

class UiStage : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        frame(0);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }
    static void frame(float dt) { eng::Director::instance().mainLoop(dt); }
    static eng::EventDispatcher& touches() { return *eng::Director::instance().getEventDispatcher(); }
    static void tap(eng::Vec2 p) {
        touches().touchBegan(1, p);
        touches().touchEnded(1, p);
    }

    eng::Scene* scene = nullptr;
};
