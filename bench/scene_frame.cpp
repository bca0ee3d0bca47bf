// One frame of the scene core: 1,000 nodes, each with a per-frame update and a repeating action
// sequence, half on the root scheduler and half on a second scheduler the root one ticks at
// system priority.
#include <benchmark/benchmark.h>

#include "engine/core/Ref.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

class Ticker : public eng::Node {
public:
    static Ticker* create() { return eng::createWith<Ticker>(); }
    void update(float dt) override { elapsed += dt; }
    float elapsed = 0.f;
};

void BM_SceneFrame(benchmark::State& state) {
    eng::Director& d = eng::Director::instance();
    d.reset();
    eng::RefPtr<eng::Scheduler> game(eng::Scheduler::create());
    d.getScheduler()->scheduleUpdate(game.get(), eng::Scheduler::PRIORITY_SYSTEM, false,
                                     [g = game.get()](float dt) { g->update(dt); });
    eng::Scene* scene = eng::Scene::create();
    d.runWithScene(scene);
    d.mainLoop(0.f);
    int calls = 0;
    const int nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        Ticker* n = Ticker::create();
        if (i % 2) n->setScheduler(game.get());
        scene->addChild(n, i % 7);
        n->scheduleUpdate();
        n->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.5f, {10.f, 0.f}), eng::ScaleTo::create(0.25f, 1.5f),
            eng::FadeTo::create(0.25f, 128), eng::CallFunc::create([&calls] { ++calls; }),
            eng::MoveBy::create(0.5f, {-10.f, 0.f}))));
    }
    d.mainLoop(0.f);
    for (auto _ : state) d.mainLoop(1.f / 60.f);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * nodes);
    d.reset();
    eng::AutoreleasePool::instance().drain();
}

}  // namespace

BENCHMARK(BM_SceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
