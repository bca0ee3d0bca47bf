// One battle frame with 50 to 800 live units of the pack's fixtures, half heroes and half
// enemies, headless: the enemies' AI picks its targets and attacks, each hero is played
// through the battle's one logical input (the joystick) by a thumb that walks to its foe, lines
// up in depth, turns to it and taps attack (the combo chooses the strike). Nobody falls, so the
// count stays. The units wear the pack's skeletons (8 bones), or in the heavy variant the same
// skeletons each carrying the 99-bone heavy rig (scripts/gen_bench_unit_skeletons.py, made by the
// build). A frame is the director's main loop as the host runs it: the root scheduler
// ticks the battle (sprites, then the model), then the pool is drained. Time is per frame;
// rss_growth_mb is the resident memory the timed frames added. BM_BattleMinutes runs ten
// minutes of battle time and reports the memory after its first minute and at its end, and
// how much more the heap holds in use at the end.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/objects/FightFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "input/Joystick.h"
#include "resource/CombatTables.h"

namespace {

using zel::fight::Fight;

constexpr float DEPTH_LINE = 3.f;  // lined up in depth within this

double rssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return static_cast<double>(std::atol(line.c_str() + 6)) / 1024.0;
    return 0.0;
}

// The bytes the heap holds in use, without the allocator's free lists.
double heapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// A hero whose input is its own thumb on the joystick, set just before it reads it.
class ThumbHero : public zel::Player {
public:
    using zel::Player::Player;
    void update(float dt) override {
        zel::Joystick& pad = zel::Joystick::instance();
        pad.reset();
        if (foe && isAlive()) steer(pad);
        zel::Player::update(dt);
        pad.reset();
    }
    zel::Unit* foe = nullptr;
    float reach = 60.f;

private:
    void steer(zel::Joystick& pad) {
        const float dx = foe->pos.x - pos.x, dz = foe->pos.z - pos.z;
        if (std::fabs(dz) > DEPTH_LINE) pad.pressButton(dz > 0 ? zel::Joystick::KEY_UP : zel::Joystick::KEY_DOWN);
        const float ax = std::fabs(dx);
        const bool facesIt = (dx >= 0.f) == (facing == FACING_RIGHT);
        if (ax > reach * 0.8f || !facesIt) pad.pressButton(dx > 0 ? zel::Joystick::KEY_RIGHT : zel::Joystick::KEY_LEFT);
        else if (ax < 20.f) pad.pressButton(dx > 0 ? zel::Joystick::KEY_LEFT : zel::Joystick::KEY_RIGHT);
        if (ax <= reach && std::fabs(dz) <= DEPTH_LINE * 2.f && facesIt) pad.pressButton(zel::Joystick::KEY_ATTACK);
    }
};

// The battle of `units` units, ticked by the director's root scheduler.
class Battle {
public:
    Battle(int units, std::string suffix) : fight_((loadOnce(), 1)), suffix_(std::move(suffix)) {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.runWithScene(eng::Scene::create());
        float reach = 60.f;
        if (const zel::SkillData* s = zel::ResourceManager::instance().getSkillData(Fight::HERO_COMBO[0]))
            if (s->range > 0) reach = static_cast<float>(s->range);
        for (int i = 0; i < units / 2; ++i) {
            const float x = 150.f + static_cast<float>((i * 211) % 3700);
            const float depth = 10.f + static_cast<float>((i * 37) % 380);
            ThumbHero* hero = addHero(x, depth);
            zel::Mob* enemy = addEnemy(i % 2 ? Fight::STALKER : Fight::PUP, x + 45.f, depth);
            if (!enemy) continue;
            enemy->setFacing(zel::Object::FACING_LEFT);
            if (!hero->sprite->getAnimation() || !enemy->sprite->getAnimation()) missingSkeleton = true;
            hero->foe = enemy;
            hero->reach = reach;
            for (zel::Unit* u : {static_cast<zel::Unit*>(hero), static_cast<zel::Unit*>(enemy)}) {
                u->hp = u->baseMaxHp = 1 << 30;  // nobody falls: the count stays
                fighters_.push_back(u);
            }
        }
        ticker_ = eng::RefPtr<eng::Ref>(eng::Node::create());
        d.getScheduler()->scheduleUpdate(ticker_.get(), eng::Scheduler::PRIORITY_SYSTEM, false, [this](float dt) {
            zel::GameScene& scene = *fight_.scene;
            for (zel::Unit* u : scene.units.live)
                if (u->sprite) u->sprite->update(dt);
            scene.update(dt);
        });
    }
    ~Battle() {
        eng::Director::instance().getScheduler()->unscheduleUpdate(ticker_.get());
        eng::Director::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }

    void frame() {
        eng::Director::instance().mainLoop(Fight::DT);
        ++frames_;
    }
    bool missingSkeleton = false;
    double damagePerFrame() const {
        double dealt = 0;
        for (const zel::Unit* u : fighters_) dealt += static_cast<double>((1 << 30) - u->hp);
        return dealt / (frames_ > 0 ? frames_ : 1);
    }

private:
    static void loadOnce() {
        static const bool loaded = [] {
            eng::setLogSink([](eng::LogLevel, const std::string&) {});
            zel::fight::loadPack();
#ifdef ZEL_HEAVY_UNITS
            eng::FileUtils::instance().setSearchPaths({"data", "spine", ZEL_HEAVY_UNITS});
#endif
            zel::ResourceManager::instance().loadComboData();
            return true;
        }();
        (void)loaded;
    }
    ThumbHero* addHero(float x, float depth) {
        auto* h = new ThumbHero(++heroSerial_);
        h->setSprite(zel::PlayerSprite::createWithName("warrior" + suffix_, -1, 1.0f, h));
        h->baseMaxHp = h->hp = 4000;
        h->baseAtk = 60;
        h->baseDef = 10;
        h->baseCrtRate = 10;
        for (int id : Fight::HERO_COMBO) h->addSkill(id);
        h->comboData = {0, {Fight::HERO_COMBO[0], Fight::HERO_COMBO[1], Fight::HERO_COMBO[2], Fight::HERO_COMBO[3], 0}, 4};
        h->hasCombo = true;
        h->addSkill(Fight::HERO_SKILL);
        h->enterScene(fight_.scene.get(), {x, 0, depth});
        return h;
    }

    // As Fight::addEnemy, with the skeleton of the variant.
    zel::Mob* addEnemy(int mobId, float x, float depth) {
        auto* m = new zel::Mob(static_cast<unsigned>(mobId), ++mobSerial_);
        if (!m->init()) {
            delete m;
            return nullptr;
        }
        m->setSprite(zel::MobSprite::createWithName(m->mobData->avatar.str() + suffix_, -1, m->scale, m));
        m->addSkill(mobId == Fight::PUP ? 41011 : 41021);
        m->addSkill(mobId == Fight::PUP ? 41013 : 41023);
        m->enterScene(fight_.scene.get(), {x, 0, depth});
        return m;
    }

    Fight fight_;
    std::string suffix_;
    unsigned mobSerial_ = 0;
    std::vector<zel::Unit*> fighters_;
    eng::RefPtr<eng::Ref> ticker_;
    unsigned heroSerial_ = 0;
    long frames_ = 0;
};

void battleFrame(benchmark::State& state, const std::string& suffix) {
    Battle battle(static_cast<int>(state.range(0)), suffix);
    if (battle.missingSkeleton) {
        state.SkipWithError("a unit's skeleton could not be made");
        return;
    }
    for (int i = 0; i < 240; ++i) battle.frame();  // the AI engaged, the first combos struck
    const double before = rssMb();
    for (auto _ : state) battle.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["damage_per_frame"] = battle.damagePerFrame();  // the frames resolve hits
    state.counters["rss_mb"] = rssMb();
    state.counters["rss_growth_mb"] = rssMb() - before;
}
void BM_BattleFrame(benchmark::State& state) { battleFrame(state, ""); }
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameHeavy(benchmark::State& state) {
#ifdef ZEL_HEAVY_UNITS
    battleFrame(state, "_heavy");  // the skeletons' names with this suffix
#else
    state.SkipWithError("no heavy skeletons: the build found no python3 to make them");
#endif
}
BENCHMARK(BM_BattleFrameHeavy)->Arg(50)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_BattleMinutes(benchmark::State& state) {
    constexpr long MINUTE = 60 * 60;
    double first = 0, last = 0, heapFirst = 0, heapLast = 0;
    for (auto _ : state) {
        Battle battle(static_cast<int>(state.range(0)), "");
        for (long f = 0; f < 10 * MINUTE; ++f) {
            battle.frame();
            if (f + 1 == MINUTE) first = rssMb(), heapFirst = heapMb();
        }
        last = rssMb();
        heapLast = heapMb();
        state.counters["damage_per_frame"] = battle.damagePerFrame();
    }
    state.counters["rss_at_1min_mb"] = first;
    state.counters["rss_at_10min_mb"] = last;
    state.counters["growth_mb"] = last - first;
    state.counters["heap_growth_mb"] = heapLast - heapFirst;  // what the battle still holds more
}
BENCHMARK(BM_BattleMinutes)->Arg(50)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
