#pragma once
// A fresh director per test; frames stepped with an exact binary time step.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace enginetest {

class SceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.25f;

    void SetUp() override { eng::Director::instance().reset(); }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }
    eng::Director& director() { return eng::Director::instance(); }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) director().mainLoop(dt);
    }
    // A running scene after one frame.
    eng::Scene* runScene() {
        eng::Scene* s = eng::Scene::create();
        director().runWithScene(s);
        frames(1, 0.f);
        return s;
    }
};

// A node that records its updates.
class CountingNode : public eng::Node {
public:
    static CountingNode* create() { return eng::createWith<CountingNode>(); }
    void update(float dt) override {
        ++updates;
        total += dt;
        if (onUpdate) onUpdate(dt);
    }
    int updates = 0;
    float total = 0.f;
    std::function<void(float)> onUpdate;
};

}  // namespace enginetest
