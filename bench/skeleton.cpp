// The skeleton runtime's frame cost: 50 unit skeletons advanced and posed for one frame, and
// one parse of the unit's skeleton file.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGeometry.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {
const std::string kDir = std::string(ZEL_ASSETS) + "/spine/";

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

void BM_ParseSkeleton(benchmark::State& st) {
    auto atlas = eng::skel::Atlas::loadFile(kDir + "gorrun.atlas");
    const auto text = eng::FileUtils::readTextAt(kDir + "gorrun.json").value_or("");
    for (auto _ : st) {
        std::string error;
        auto data = eng::skel::SkeletonJson::parse(text, atlas.get(), 1.0f, "gorrun.json", error);
        benchmark::DoNotOptimize(data.get());
    }
}
BENCHMARK(BM_ParseSkeleton);
}  // namespace

BENCHMARK_MAIN();
