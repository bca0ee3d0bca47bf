// Building skeletons into the cache: the synchronous build of a skinned skeleton (base atlas,
// skin atlas patched in, parse), and one battle's load stepped frame by frame with textures
// completing at once, as the loading view runs it. Wall time: the load may involve other threads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "resource/PackageLoader.h"
#include "resource/ResourceManager.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path() / "assets";

void usePack() {
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    auto& fu = eng::FileUtils::instance();
    fu.setRoot(kAssets.string());
    fu.setSearchPaths({"data", "spine", "ui", "icon", "frame"});
}

void BM_SkinnedSkeletonBuild(benchmark::State& state) {
    usePack();
    for (auto _ : state) {
        zel::ResourceManager& rm = zel::ResourceManager::instance();
        rm.reset();
        benchmark::DoNotOptimize(rm.getSkeletonData("nvyao", 2));
        eng::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_SkinnedSkeletonBuild)->UseRealTime();

void BM_LoadStepsWithImmediateTextures(benchmark::State& state) {
    usePack();
    zel::PackageLoader* loader = zel::PackageLoader::instance();
    for (auto _ : state) {
        zel::ResourceManager::instance().reset();
        loader->reset();
        loader->setTextureRequest([](const std::string&, std::function<void(eng::Texture*)> done) { done(nullptr); });
        loader->start();
        auto* data = loader->getLoaderData();
        data->mobNames = {"nvyao", "gorrun", "nvyao"};
        data->mobSkins = {-1, 2, 2};
        data->effectNames = {"hand", "zhanligundong"};
        int frames = 0;
        while (loader->getState() == zel::PackageLoader::STATE_LOADING && frames < 100) {
            loader->loadUpdate();
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
        eng::AutoreleasePool::instance().drain();
    }
    loader->reset();
    zel::ResourceManager::instance().reset();
}
BENCHMARK(BM_LoadStepsWithImmediateTextures)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
