/*
 * Loads small PNG fixtures through the shared TextureCache and checks what comes back: a texture
 * or null, how many errors are reported and when a callback runs. A synchronous load answers at
 * once; an asynchronous one is delivered later on the main thread, by a drain of the main
 * TaskQueue or by the director's frames. The cache is a singleton, so a test that switches pixel
 * keeping or the decoder sets it back. The last test calls the PNG functions without the cache.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/media/MediaTestSupport.h"

using namespace std::chrono_literals;

using eng::Texture;
using eng::TextureCache;

class TextureTest : public MediaTest {};

TEST_F(TextureTest, SyncLoadKnowsItsSizeAndIsCachedByFullPath) {
    auto& cache = TextureCache::instance();
    Texture* t = cache.addImage("mini.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 64);
    EXPECT_EQ(t->getPixelsHigh(), 32);
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(cache.addImage("media/mini.png"), t);  // same file by other names
    EXPECT_EQ(cache.addImage("./media/./mini.png"), t);
    EXPECT_EQ(cache.getTextureForKey(t->getPath()), t);
    EXPECT_EQ(cache.addImage("notpng.png"), nullptr);
    EXPECT_EQ(cache.addImage("absent.png"), nullptr);
    // A name with ".." is refused even where it could lead back to mini.png. It is reported like
    // the two failures above it, hence three errors.
    EXPECT_EQ(cache.addImage("../media/mini.png"), nullptr);
    EXPECT_EQ(errors.size(), 3u);
}

// A file that is not there is reported as missing, one that is there but no PNG as such.
TEST_F(TextureTest, AMissingFileIsToldFromOneThatIsNoPng) {
    auto& cache = TextureCache::instance();
    const std::string dir = std::string(ZEL_TEST_FIXTURES) + "/media/";
    const struct {
        const char* file;
        // The fragment spans the end of the quoted path and the reason, so the right reason given
        // for another file does not match.
        const char* message;
    } cases[] = {{"absent.png", "absent.png\": missing"}, {"notpng.png", "notpng.png\": not a PNG file"}};
    // With pixels kept a load decodes the file, without them it only needs the size; both ways
    // must give the same reason.
    for (const bool keepPixels : {false, true}) {
        cache.setKeepPixels(keepPixels);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (keepPixels ? " decoded" : " sized"));
            // Each load must report exactly once, so reports of the load before must not be
            // counted.
            errors.clear();
            EXPECT_EQ(cache.addImageAtPath(dir + c.file), nullptr);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        }
    }
    cache.setKeepPixels(false);
}

TEST_F(TextureTest, AsyncCompletesOnTheMainThreadWhenTheQueueIsDrained) {
    auto& cache = TextureCache::instance();
    cache.setKeepPixels(true);
    const std::thread::id mainThread = std::this_thread::get_id();
    Texture* got = nullptr;
    int calls = 0;
    cache.addImageAsync("mini.png", [&](Texture* t) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        got = t;
        ++calls;
    });
    cache.waitForAsync();
    EXPECT_EQ(calls, 0);  // nothing before the drain
    eng::TaskQueue::main().drain();
    // Set back before the first ASSERT, which would leave the test early and let later tests run
    // with pixels kept.
    cache.setKeepPixels(false);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 64);
    ASSERT_TRUE(got->hasPixels());
    EXPECT_EQ(got->getPixels()[0], 200);  // opaque red, premultiplied unchanged
    EXPECT_EQ(cache.getTextureForKey("mini.png"), got);

    // Already cached: still delivered through the queue.
    Texture* again = nullptr;
    cache.addImageAsync("mini.png", [&](Texture* t) { again = t; });
    EXPECT_EQ(again, nullptr);
    eng::TaskQueue::main().drain();
    EXPECT_EQ(again, got);
}

TEST_F(TextureTest, AsyncFailuresCompleteWithNull) {
    auto& cache = TextureCache::instance();
    // corrupt.png has a readable header and fails only in decoding, so its null shows that the
    // request does more than read the size.
    std::vector<std::string> names = {"absent.png", "notpng.png", "corrupt.png"};
    int nulls = 0;
    for (const auto& n : names)
        cache.addImageAsync(n, [&](Texture* t) { nulls += t == nullptr; });
    cache.waitForAsync();
    eng::TaskQueue::main().drain();
    EXPECT_EQ(nulls, 3);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(errors.size(), 3u);
}

// Requests made during one frame complete in the next, in the order they were made, whether the
// worker decodes at once or long after: the frame is fixed by the request, not by the worker.
TEST_F(TextureTest, AsyncCompletionsArriveOnTheFrameAfterTheirRequestHoweverSlowTheWorker) {
    auto& cache = TextureCache::instance();
    auto& director = eng::Director::instance();
    // The loop below never sleeps, so with 80 ms a frame has to wait for the decoder to deliver on
    // time.
    for (auto delay : {0ms, 80ms}) {
        SCOPED_TRACE(delay.count());
        // Without this the second pass would find mini.png cached and never reach the slow
        // decoder.
        cache.removeAllTextures();
        cache.setAsyncDecoder([delay](const std::string& path, std::string* error) {
            std::this_thread::sleep_for(delay);
            return eng::decodePngAt(path, error);
        });
        struct Arrival {
            std::string name;
            uint64_t frame;
            bool loaded;
        };
        std::vector<Arrival> arrivals;
        uint64_t requestFrame = 0;
        auto request = [&](const std::string& name) {
            // The name is captured by value because the parameter is gone when the callback runs;
            // the rest outlives the frames and is taken by reference.
            cache.addImageAsync(name, [&, name](Texture* t) {
                arrivals.push_back({name, director.getTotalFrames(), t != nullptr});
                if (name == "mini.png" && arrivals.size() == 1) {
                    // A request made by a completion: the texture is cached, it still waits a frame.
                    cache.addImageAsync("mini.png", [&](Texture* again) {
                        arrivals.push_back({"mini.png again", director.getTotalFrames(), again != nullptr});
                    });
                }
            });
        };
        int ticks = 0;
        eng::RefPtr<eng::Node> ticker(eng::Node::create());
        director.getScheduler()->scheduleUpdate(ticker.get(), 0, false, [&](float) {
            // Only the second tick passes, so the requests are made inside a running frame and not
            // before the first.
            if (ticks++ != 1) return;
            requestFrame = director.getTotalFrames();
            for (const char* n : {"mini.png", "absent.png", "corrupt.png"}) request(n);
        });
        // If the ticker runs from the first frame, frame 2 requests, frame 3 delivers three, frame
        // 4 the nested one, and frame 5 would show a surplus arrival.
        for (int i = 0; i < 5; ++i) director.mainLoop(1.f / 60.f);
        // The callback refers to locals of this pass, so it must be gone before they are.
        director.getScheduler()->unscheduleUpdate(ticker.get());
        ASSERT_EQ(arrivals.size(), 4u);
        const std::vector<std::pair<std::string, bool>> expected = {
            {"mini.png", true}, {"absent.png", false}, {"corrupt.png", false}, {"mini.png again", true}};
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(arrivals[i].name, expected[i].first);
            EXPECT_EQ(arrivals[i].loaded, expected[i].second) << arrivals[i].name;
            // Requests made in frame 7 arrive in frame 8; the nested one, made in frame 8, arrives
            // in frame 9.
            EXPECT_EQ(arrivals[i].frame, requestFrame + (i < 3 ? 1 : 2)) << arrivals[i].name;
        }
        errors.clear();
    }
    cache.setAsyncDecoder(nullptr);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesInUse) {
    auto& cache = TextureCache::instance();
    eng::RefPtr<Texture> held = cache.addImage("mini.png");
    cache.addImage("media/../mini.png");  // refused name, nothing cached
    // A reference still waiting in the pool could count as use; after the drain only the cache and
    // the held pointer matter.
    eng::AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 1u);
    held.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 0u);
}

TEST(Png, HeaderSizeWithoutDecoding) {
    int w = 0, h = 0;
    EXPECT_TRUE(eng::readPngSizeAt(std::string(ZEL_TEST_FIXTURES) + "/media/corrupt.png", w, h));
    EXPECT_EQ(w, 64);
    EXPECT_FALSE(eng::decodePngAt(std::string(ZEL_TEST_FIXTURES) + "/media/corrupt.png").has_value());
    // Half of the eight-byte PNG signature: input this short must be refused, not read on to the
    // size fields.
    const uint8_t shortData[4] = {0x89, 'P', 'N', 'G'};
    EXPECT_FALSE(eng::readPngSize(shortData, sizeof shortData, w, h));
}
