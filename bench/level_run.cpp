// A whole battle of the pack stepped frame by frame headless, from the battle's start to its
// win: level 101 (a hunt of twelve), the hero walking right and striking on the logical input.
// Reports the median and the worst frame and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "data/DataCenter.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "input/Joystick.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "resource/ConfigTables.h"
#include "resource/ResourceManager.h"

namespace {

constexpr int LEVEL = 101;
constexpr int MAX_FRAMES = 60 * 600;
constexpr float DT = 1.f / 60.f;

void setUp() {
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    auto& files = eng::FileUtils::instance();
    files.setRoot(ZEL_ASSETS);
    files.setSearchPaths({std::begin(zel::AppDelegate::SEARCH_PATHS), std::end(zel::AppDelegate::SEARCH_PATHS)});
    zel::loadConfigTables(zel::ResourceManager::instance());
    zel::DataCenter::instance().initDB(":memory:");
    zel::GameContext::init();
    zel::GameContext::initSelectedChar(0);
}

void BM_WholeLevel(benchmark::State& state) {
    static const bool ready = (setUp(), true);
    (void)ready;
    std::vector<double> frameUs;
    int won = 0;
    for (auto _ : state) {
        eng::seedAll(21);
        zel::GameScene::resetProcessState();
        zel::LevelManager::instance().reset();
        zel::Joystick::instance().reset();
        eng::RefPtr<zel::BattleScene> scene(zel::BattleScene::create(LEVEL));
        if (!scene) {
            state.SkipWithError("level 101 could not be built");
            return;
        }
        scene->onEnter();  // as the director's replace does: its updates run
        zel::GameScene* model = scene->getModel();
        zel::Player* hero = model->heroUnit();
        hero->hp = hero->baseMaxHp = 1 << 30;  // the hero does not fall: the run reaches its end
        frameUs.clear();
        zel::Joystick& pad = zel::Joystick::instance();
        // The player's thumb: toward the nearest enemy on both axes, then strikes.
        auto steer = [&](int f) {
            zel::Mob* target = nullptr;
            float best = 1e9f;
            model->foreachMob([&](zel::Mob* m) {
                const float d = std::abs(m->pos.x - hero->pos.x) + std::abs(m->pos.z - hero->pos.z);
                if (m->isAlive() && d < best) best = d, target = m;
            });
            for (int key : {0, 1, 2, 3}) pad.releaseButton(key);
            if (!target) {
                pad.pressButton(3);  // on to the way out
                return;
            }
            const float dx = target->pos.x - hero->pos.x, dz = target->pos.z - hero->pos.z;
            if (std::abs(dz) > 10.f) pad.pressButton(dz > 0 ? 0 : 1);
            if (std::abs(dx) > 40.f) pad.pressButton(dx > 0 ? 3 : 2);
            else if (f % 8 == 0) pad.pressButton(4);
        };
        for (int f = 0; f < MAX_FRAMES && model->battlePhase != 2; ++f) {
            steer(f);
            const auto t0 = std::chrono::steady_clock::now();
            zel::GameContext::gameScheduler->update(DT);
            const auto t1 = std::chrono::steady_clock::now();
            frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        won = model->battlePhase == 2 ? 1 : 0;
        scene->onExit();
        scene->cleanup();
    }
    std::vector<double> sorted = frameUs;
    std::sort(sorted.begin(), sorted.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(sorted.size());
    state.counters["won"] = won;
    state.counters["median_us"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    state.counters["worst_us"] = sorted.empty() ? 0.0 : sorted.back();
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
