// Asynchronous textures under ThreadSanitizer: the worker decodes while the main thread runs
// frames, requests more textures and drops the cache; every completion arrives on the frame after
// its request, in request order, whether the worker is quick or slow.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "RaceCheck.h"

// Each request notes its frame and a running number, its callback notes the frame it arrives on,
// and the checks after the loop compare the two; the exit code comes from the count of failed
// checks.
int main() {
    auto& fu = eng::FileUtils::instance();
    fu.setRoot(ZEL_TEST_FIXTURES);
    fu.setSearchPaths({"media"});
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    auto& cache = eng::TextureCache::instance();
    cache.setKeepPixels(true);
    int decodes = 0;  // the worker's alone
    cache.setAsyncDecoder([&decodes](const std::string& path, std::string* error) {
        // Decodes 3, 6, 9 and so on take at least 2 ms longer, so quick and slow results are mixed
        // within one run.
        if (++decodes % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return eng::decodePngAt(path, error);
    });

    auto& director = eng::Director::instance();
    director.reset();
    struct Arrival {
        uint64_t requested, arrived;
        int seq;
    };
    std::vector<Arrival> arrivals;
    int requests = 0;
    constexpr int kFrames = 200;
    eng::RefPtr<eng::Node> ticker(eng::Node::create());
    director.getScheduler()->scheduleUpdate(ticker.get(), 0, false, [&](float) {
        const uint64_t frame = director.getTotalFrames();
        if (frame % 7 == 0) cache.removeAllTextures();  // the next requests decode again
        for (int i = 0; i < 3; ++i) {
            const int seq = requests++;
            // The third request of each tick names a different file, and its callback must come
            // too or the count check fails. frame and seq are captured by value because the
            // callback runs after this tick's locals are gone.
            cache.addImageAsync(i == 2 ? "corrupt.png" : "mini.png", [&, frame, seq](eng::Texture*) {
                arrivals.push_back({frame, director.getTotalFrames(), seq});
            });
        }
    });
    for (int i = 0; i < kFrames; ++i) director.mainLoop(1.f / 60.f);
    // The ticker stops first so that the extra frame below adds no requests; that frame is the one
    // on which the last tick's completions are due.
    director.getScheduler()->unscheduleUpdate(ticker.get());
    cache.waitForAsync();
    director.mainLoop(1.f / 60.f);

    // The loop below passes on an empty list, so this count is what catches lost completions.
    tsan::check(static_cast<int>(arrivals.size()) == requests, "every request completed");
    bool nextFrame = true, inOrder = true;
    for (size_t i = 0; i < arrivals.size(); ++i) {
        // A request made on frame 12 must arrive on frame 13; 12 or 14 fails.
        nextFrame = nextFrame && arrivals[i].arrived == arrivals[i].requested + 1;
        inOrder = inOrder && arrivals[i].seq == static_cast<int>(i);
    }
    tsan::check(nextFrame, "each completion on the frame after its request");
    tsan::check(inOrder, "completions in request order");

    // The decoder holds a reference to the local decodes, so it is removed before main returns.
    cache.setAsyncDecoder(nullptr);
    cache.removeAllTextures();
    director.reset();
    eng::AutoreleasePool::instance().drain();
    eng::setLogSink(nullptr);
    std::printf("%s: %d asynchronous textures over %d frames\n", tsan::failures() ? "FAILED" : "passed", requests, kFrames);
    return tsan::failures() ? 1 : 0;
}
