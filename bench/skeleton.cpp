// The skeleton runtime's frame cost: 50 unit skeletons advanced and posed for one frame; the
// cost of one skeleton's 1/60 s step (update + apply + world transforms, then with its
// triangles) on the small unit skeleton and on the heavy benchmark skeleton; one parse of each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGeometry.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {
const std::string kDir = std::string(ZEL_ASSETS) + "/spine/";

// The skeletons measured per step: the unit sample of the pack and the heavy one (99 bones,
// curved keys, IK, weighted deforming meshes; scripts/gen_bench_skeleton.py).
struct Sample {
    const char* name;
    std::string stem;  // path without the extension
};
const Sample kSamples[] = {
    {"small", kDir + "gorrun"},
    {"heavy", std::string(ZEL_TEST_FIXTURES) + "/skeleton/brute"},
};

struct Unit {
    std::unique_ptr<eng::skel::Skeleton> skeleton;
    std::unique_ptr<eng::skel::AnimationState> state;
};

void BM_UpdateAndPose50(benchmark::State& st) {
    auto atlas = eng::skel::Atlas::loadFile(kDir + "gorrun.atlas");
    auto data = eng::skel::SkeletonJson::loadFile(kDir + "gorrun.json", atlas.get());
    if (!data) {
        st.SkipWithError("no skeleton");
        return;
    }
    const char* anims[] = {"idle", "walk", "attack", "skill1", "hit"};
    std::vector<Unit> units(50);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i].skeleton = std::make_unique<eng::skel::Skeleton>(data);
        units[i].state = std::make_unique<eng::skel::AnimationState>(*units[i].skeleton);
        units[i].state->setEventListener([](int, const eng::skel::SkeletonEvent& e) { benchmark::DoNotOptimize(&e); });
        units[i].state->setAnimation(0, anims[i % 5], true);
        units[i].state->update(0.013f * static_cast<float>(i));  // spread the phases
    }
    eng::skel::SkeletonGeometry geometry;
    for (auto _ : st) {
        for (auto& u : units) {
            u.state->update(1.0f / 60);
            u.skeleton->updateWorldTransform();
            eng::skel::buildSkeletonGeometry(*u.skeleton, geometry);
            benchmark::DoNotOptimize(geometry.vertices.data());
        }
    }
}
BENCHMARK(BM_UpdateAndPose50);

// 20 instances of the sample, each looping one of its animations at its own phase; "step" is
// the time of one instance's step.
void stepSample(benchmark::State& st, const Sample& sample, bool geometry) {
    auto atlas = eng::skel::Atlas::loadFile(sample.stem + ".atlas");
    auto data = eng::skel::SkeletonJson::loadFile(sample.stem + ".json", atlas.get());
    if (!data || data->animations.empty()) {
        st.SkipWithError("no skeleton");
        return;
    }
    std::vector<Unit> units(20);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i].skeleton = std::make_unique<eng::skel::Skeleton>(data);
        units[i].state = std::make_unique<eng::skel::AnimationState>(*units[i].skeleton);
        units[i].state->setAnimation(0, data->animations[i % data->animations.size()]->name(), true);
        units[i].state->update(0.037f * static_cast<float>(i));
    }
    eng::skel::SkeletonGeometry triangles;
    for (auto _ : st) {
        for (auto& u : units) {
            u.state->update(1.0f / 60);
            u.skeleton->updateWorldTransform();
            if (geometry) eng::skel::buildSkeletonGeometry(*u.skeleton, triangles);
            benchmark::DoNotOptimize(u.skeleton->bones().back()->worldX);
        }
    }
    st.counters["step"] = benchmark::Counter(static_cast<double>(units.size()),
                                             benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    st.counters["bones"] = static_cast<double>(data->bones.size());
}

void parseSample(benchmark::State& st, const Sample& sample) {
    auto atlas = eng::skel::Atlas::loadFile(sample.stem + ".atlas");
    const auto text = eng::FileUtils::readTextAt(sample.stem + ".json").value_or("");
    for (auto _ : st) {
        std::string error;
        auto data = eng::skel::SkeletonJson::parse(text, atlas.get(), 1.0f, sample.stem, error);
        benchmark::DoNotOptimize(data.get());
    }
}

const bool kRegistered = [] {
    for (const Sample& s : kSamples) {
        benchmark::RegisterBenchmark((std::string("BM_SkeletonStep/") + s.name).c_str(),
                                     [&s](benchmark::State& st) { stepSample(st, s, false); });
        benchmark::RegisterBenchmark((std::string("BM_SkeletonStepAndGeometry/") + s.name).c_str(),
                                     [&s](benchmark::State& st) { stepSample(st, s, true); });
        benchmark::RegisterBenchmark((std::string("BM_ParseSkeleton/") + s.name).c_str(),
                                     [&s](benchmark::State& st) { parseSample(st, s); });
    }
    return true;
}();
}  // namespace

BENCHMARK_MAIN();
