// One battle frame with 50 and with 200 live units of the pack's fixtures fighting in pairs
// across the area: skeletons updating, attack windows open, hits resolving, headless. The
// argument is the number of units; the time is per frame.
#include <benchmark/benchmark.h>

#include "../tests/objects/FightFixture.h"
#include "engine/core/Log.h"

namespace {

using zel::fight::Fight;

void BM_BattleFrame(benchmark::State& state) {
    static const bool loaded = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        zel::fight::loadPack();
        return true;
    }();
    (void)loaded;
    const int units = static_cast<int>(state.range(0));
    Fight f(1);
    std::vector<zel::Unit*> fighters;
    std::vector<zel::Vec3> homes;
    for (int i = 0; i < units / 2; ++i) {
        const float x = 150.f + static_cast<float>((i * 211) % 3700);
        const float depth = static_cast<float>((i * 37) % 380);
        zel::Unit* hero = f.addHero(x, depth);
        zel::Mob* enemy = f.addEnemy(i % 2 ? Fight::STALKER : Fight::PUP, x + 45.f, depth);
        enemy->setFacing(zel::Object::FACING_LEFT);
        for (zel::Unit* u : {hero, static_cast<zel::Unit*>(enemy)}) {
            u->hp = u->baseMaxHp = 1 << 30;  // nobody falls: the count stays
            fighters.push_back(u);
            homes.push_back(u->pos);
        }
    }
    int frame = 0;
    auto cast = [&] {
        for (size_t i = 0; i < fighters.size(); ++i) {
            zel::Unit* u = fighters[i];
            if ((frame + static_cast<int>(i) * 7) % 30 != 0) continue;
            // Knock-backs drive the pair apart: each cast starts from its place beside its foe.
            if (!u->curSkill) {
                u->physics->reset(homes[i].x, 0, homes[i].z);
                u->pos = homes[i];
            }
            if (u->type == zel::Object::TYPE_PLAYER) zel::fight::tryCast(u, Fight::HERO_COMBO[(frame / 30) % 4]);
            else zel::fight::tryCast(u, u->skills.begin()->first);
        }
        ++frame;
    };
    for (int i = 0; i < 120; ++i) {  // past the first casts and hits
        cast();
        f.step();
    }
    for (auto _ : state) {
        cast();
        f.step();
    }
    state.SetItemsProcessed(state.iterations() * units);
    // Damage dealt per frame, to show the frames resolve hits.
    double dealt = 0;
    for (zel::Unit* u : fighters) dealt += static_cast<double>((1 << 30) - u->hp);
    state.counters["damage_per_frame"] = dealt / (frame > 0 ? frame : 1);
}
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
