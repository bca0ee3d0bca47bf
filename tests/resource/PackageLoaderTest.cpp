// The resource loader: a level's lists, the frame step order, asynchronous textures and the
// end of a load.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "battle/BattleSounds.h"
#include "engine/core/Clock.h"
#include "engine/core/TaskQueue.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "resource/LoaderFixture.h"

namespace zel::test {
namespace {

using Names = std::vector<std::string>;
using NameSet = std::set<std::string>;

class PackageLoaderTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        loader().setLoadFinishHandler([this](int, float, const std::string&) { ++finishes; });
    }
    int finishes = 0;
};

TEST_F(PackageLoaderTest, ALevelsListsAndTheCommonAssetsOfTheRun) {
    loader().startRealLoad(2, 1);
    ASSERT_NE(loader().getLoaderData(), nullptr);
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_LOADING);
    // Enemy keys sorted: hero_2 before orc_; kind 999 is not in the mob table.
    EXPECT_EQ(data().mobNames, (Names{"hero", "orc"}));
    EXPECT_EQ(data().mobSkins, (std::vector<int>{2, -1}));
    EXPECT_EQ(data().commonSkeletons, (Names{"warrior", "warriornew"}));
    EXPECT_EQ(data().effectNames, (NameSet{"afi_smoke", "blood", "fx", "ring", "slash", "spark"}));
    EXPECT_EQ(data().reactorNames, (Names{"crate"}));  // reactor 399 is not in the table
    NameSet sounds;
    getSoundArr(sounds);
    EXPECT_EQ(sounds.size(), 26u);
    EXPECT_EQ(sounds.count("nvyao_satk4"), 1u);
    EXPECT_EQ(sounds.count("sword1"), 0u);
    EXPECT_EQ(sounds.count("hit2"), 0u);
    EXPECT_EQ(data().soundNames, sounds);
    EXPECT_TRUE(loader().isLevelCollected(1));
    EXPECT_TRUE(loader().isCommonQueued());

    // A second load of the level in the same run: only the active pet skills.
    usePet();
    completeAll();
    stepUntilNotLoading();
    loader().loadUpdate();
    loader().startRealLoad(2, 1);
    EXPECT_TRUE(data().mobNames.empty());
    EXPECT_TRUE(data().commonSkeletons.empty());
    EXPECT_TRUE(data().soundNames.empty());
    EXPECT_TRUE(data().reactorNames.empty());
    EXPECT_EQ(data().effectNames, (NameSet{"petfx"}));
}

TEST_F(PackageLoaderTest, TheTutorialAndTheEndlessLevels) {
    loader().startRealLoad(2, 90);
    EXPECT_EQ(data().mobNames, (Names{"orc", "dragon"}));
    EXPECT_EQ(data().mobSkins, (std::vector<int>{-1, -1}));
    for (const char* e : {"afiboss3", "dragon1", "proj1200", "skill2", "chuchang", "fx", "spark"})
        EXPECT_EQ(data().effectNames.count(e), 1u) << e;

    loader().reset();
    loader().setTextureRequest([this](const std::string& f, std::function<void(eng::Texture*)> d) {
        requests.push_back({f, std::move(d)});
    });
    loader().startRealLoad(2, 50000);
    // Groups below numMax 40 only: mob 101, boss 131 with its reactor 302; not mob 140.
    EXPECT_EQ(data().mobNames, (Names{"ogre", "orc"}));
    EXPECT_EQ(data().mobSkins, (std::vector<int>{3, -1}));
    EXPECT_EQ(data().reactorNames, (Names{"barrel"}));
    EXPECT_EQ(data().effectNames.count("ogrefx"), 1u);
    EXPECT_EQ(data().effectNames.count("fx"), 1u);
}

TEST_F(PackageLoaderTest, AMobWithoutSkillsEndsTheCollectionAndTheLoadFinishesAtOnce) {
    loader().startRealLoad(2, 2);
    EXPECT_TRUE(data().empty());
    EXPECT_FALSE(loader().isLevelCollected(2));
    EXPECT_FALSE(loader().isCommonQueued());
    loader().loadUpdate();
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_FINISHED);
    EXPECT_EQ(finishes, 0);
    loader().loadUpdate();
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_IDLE);
    EXPECT_EQ(loader().getLoaderData(), nullptr);
    EXPECT_EQ(finishes, 1);
    // An unknown level collects nothing either.
    loader().startRealLoad(2, 77);
    EXPECT_TRUE(data().empty());
}

TEST_F(PackageLoaderTest, OneStepPerFrameInPriorityOrderAndTheEndAfterTheLastTexture) {
    loader().startRealLoad(2, 1);
    data().soundNames = {"s1", "s2"};
    auto step = [&] { loader().loadUpdate(); };

    step();  // common skeletons, last first
    EXPECT_EQ(requests.back().file, "warriornew.png");
    step();
    EXPECT_EQ(requests.back().file, "warrior.png");
    step();  // enemies, last first: orc without skin
    EXPECT_EQ(requests.back().file, "orc.png");
    EXPECT_EQ(loader().getPendingTextures().at("orc_-1"), 1);

    // A texture set that arrived goes first: orc is parsed, its projectile event (3) queued.
    ASSERT_TRUE(complete("orc.png"));
    EXPECT_EQ(data().readyNames, (Names{"orc"}));
    step();
    EXPECT_TRUE(ResourceManager::instance().isSkelDataLoaded("orc"));
    EXPECT_EQ(data().projectileIds, (NameSet{"3"}));
    EXPECT_EQ(loader().getPendingCount(), 2);

    step();  // the skinned enemy: two textures, the base and the skin's
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 2].file, "hero.png");
    EXPECT_EQ(requests.back().file, "hero2.png");
    EXPECT_EQ(loader().getPendingTextures().at("hero_2"), 2);

    step();  // projectile 3 (type 1): the skeletons of its two states
    EXPECT_TRUE(data().projectileIds.empty());
    EXPECT_EQ(data().effectNames.count("trail"), 1u);
    EXPECT_EQ(data().effectNames.count("boom"), 1u);

    // Effects, smallest first, then the reactor, then sounds.
    Names effects;
    while (!data().effectNames.empty()) {
        const std::string next = *data().effectNames.begin();
        step();
        effects.push_back(next);
        EXPECT_EQ(requests.back().file, next + ".png");
    }
    EXPECT_EQ(effects, (Names{"afi_smoke", "blood", "boom", "fx", "ring", "slash", "spark", "trail"}));
    step();
    EXPECT_EQ(requests.back().file, "crate.png");
    step();
    step();
    EXPECT_TRUE(data().soundNames.empty());

    // Everything queued; still loading while textures are awaited.
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_LOADING);
    ASSERT_TRUE(complete("hero.png"));
    EXPECT_EQ(loader().getPendingTextures().at("hero_2"), 1);
    ASSERT_TRUE(complete("hero2.png"));
    step();  // hero with skin 2: its projectile event 4 is queued
    EXPECT_TRUE(ResourceManager::instance().isSkelDataLoaded("hero2"));
    EXPECT_EQ(data().projectileIds, (NameSet{"4"}));
    step();
    EXPECT_EQ(data().effectNames, (NameSet{"orb"}));
    step();
    EXPECT_EQ(requests.back().file, "orb.png");

    completeAll();
    EXPECT_EQ(stepUntilNotLoading(), 13);  // the 12 parses, then the end
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_FINISHED);
    EXPECT_EQ(loader().getPendingCount(), 0);
    EXPECT_TRUE(loader().getPendingTextures().empty());
    EXPECT_EQ(finishes, 0);
    step();
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_IDLE);
    EXPECT_EQ(finishes, 1);
    // The timing lines name what was built.
    bool timed = false;
    for (const auto& line : infos) timed = timed || line.find("loading mob orc skin -1 consume: ") == 0;
    EXPECT_TRUE(timed);
}

TEST_F(PackageLoaderTest, FailedTexturesAndFailedParsesStillCountDown) {
    loader().start();
    data().mobNames = {"broken", "hero"};
    data().mobSkins = {-1, 2};
    loader().loadUpdate();
    loader().loadUpdate();
    ASSERT_EQ(requests.size(), 3u);
    completeAll();  // every texture failed (null)
    EXPECT_EQ(data().readyNames.size(), 2u);
    EXPECT_EQ(loader().getPendingCount(), 2);
    loader().loadUpdate();  // broken: the parse fails
    EXPECT_EQ(loader().getPendingCount(), 1);
    loader().loadUpdate();  // hero with skin 2, over an atlas whose textures failed
    EXPECT_EQ(loader().getPendingCount(), 0);
    loader().loadUpdate();  // its projectile 4 names the effect orb, whose texture fails too
    loader().loadUpdate();
    completeAll();
    EXPECT_EQ(stepUntilNotLoading(), 2);
    EXPECT_EQ(loader().getPendingCount(), 0);
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_FINISHED);
    EXPECT_TRUE(ResourceManager::instance().isSkelDataLoaded("broken"));
    EXPECT_EQ(ResourceManager::instance().findSkelData("broken"), nullptr);
    EXPECT_NE(ResourceManager::instance().findSkelData("hero2"), nullptr);
    EXPECT_FALSE(errors.empty());
}

TEST_F(PackageLoaderTest, TheEnginesImageLoaderAlwaysCompletesEvenForAMissingFile) {
    loader().setTextureRequest(nullptr);  // the engine's asynchronous image loader
    loader().start();
    data().effectNames = {"fx", "nofile"};
    loader().loadUpdate();
    loader().loadUpdate();
    EXPECT_EQ(loader().getPendingCount(), 2);
    int frames = 0;
    while (loader().getState() == PackageLoader::STATE_LOADING && frames++ < 50) {
        eng::TextureCache::instance().waitForAsync();
        eng::TaskQueue::main().drain();
        loader().loadUpdate();
    }
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_FINISHED);
    EXPECT_NE(ResourceManager::instance().findSkelData("fx"), nullptr);
    EXPECT_TRUE(ResourceManager::instance().isSkelDataLoaded("nofile"));
}

// A level's load driven by the director's frames through the engine's image loader: it ends at
// the same frame and logs the same lines whether the worker decodes at once or late.
TEST_F(PackageLoaderTest, ALoadEndsAtTheSameFrameAndLogsTheSameHoweverSlowTheImageWorker) {
    using namespace std::chrono_literals;
    struct Run {
        int frames = 0;
        std::vector<std::string> lines;
    };
    eng::ManualClock clock(1767225600);
    eng::setClock(&clock);
    auto play = [&](std::chrono::milliseconds delay) {
        TearDown();
        SetUp();
        infos.clear();
        auto& cache = eng::TextureCache::instance();
        cache.removeAllTextures();
        cache.setAsyncDecoder([delay](const std::string& path, std::string* error) {
            std::this_thread::sleep_for(delay);
            return eng::decodePngAt(path, error);
        });
        loader().setTextureRequest(nullptr);
        loader().init();
        loader().startRealLoad(2, 1);
        Run run;
        while (loader().getState() != PackageLoader::STATE_IDLE && run.frames < 500) {
            eng::Director::instance().mainLoop(1.f / 60.f);
            clock.advanceSeconds(1.0 / 60.0);
            ++run.frames;
        }
        cache.waitForAsync();
        eng::TaskQueue::main().drain();
        cache.setAsyncDecoder(nullptr);
        cache.removeAllTextures();
        run.lines = infos;
        return run;
    };
    const Run fast = play(0ms);
    const Run slow = play(30ms);
    eng::setClock(nullptr);
    EXPECT_LT(fast.frames, 500);
    EXPECT_GT(fast.frames, 10);
    EXPECT_EQ(slow.frames, fast.frames);
    EXPECT_EQ(slow.lines, fast.lines);
    // Each step's duration is read from the injectable clock, which stands still within a frame.
    int steps = 0;
    for (const auto& line : fast.lines) {
        if (line.find("consume:") == std::string::npos) continue;
        ++steps;
        EXPECT_NE(line.find("consume: 0 "), std::string::npos) << line;
    }
    EXPECT_GT(steps, 5);
}

TEST_F(PackageLoaderTest, LateCompletionsOfAnEarlierLoadAreIgnored) {
    loader().start();
    data().effectNames = {"fx", "orc"};
    loader().loadUpdate();
    loader().loadUpdate();
    auto stale = std::move(requests);
    requests.clear();

    loader().start();  // a new load while the first one's textures are in flight
    data().effectNames = {"fx"};
    loader().loadUpdate();
    EXPECT_EQ(loader().getPendingCount(), 1);
    for (auto& r : stale) r.done(nullptr);  // late: must not count down the new load
    EXPECT_EQ(loader().getPendingTextures().at("fx_-1"), 1);
    EXPECT_TRUE(data().readyNames.empty());
    loader().loadUpdate();
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_LOADING);
    completeAll();
    EXPECT_EQ(stepUntilNotLoading(), 2);
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_FINISHED);
}

TEST_F(PackageLoaderTest, ALoadAskedForWhileOneRunsJoinsIt) {
    loader().startRealLoad(2, 1);
    loader().loadUpdate();
    const unsigned generation = loader().getGeneration();
    loader().startRealLoad(2, 90);  // joins: the awaited texture and the lists stay
    EXPECT_EQ(loader().getGeneration(), generation);
    EXPECT_EQ(loader().getPendingCount(), 1);
    EXPECT_EQ(data().commonSkeletons, (Names{"warrior"}));
    EXPECT_EQ(data().effectNames.count("proj1200"), 1u);
    completeAll();
    while (loader().getState() == PackageLoader::STATE_LOADING) {
        loader().loadUpdate();
        completeAll();
    }
    loader().loadUpdate();
    EXPECT_EQ(finishes, 1);
}

TEST_F(PackageLoaderTest, WithoutTheWorkerSkeletonsAreBuiltAtOnceAndNoProjectileIsQueued) {
    struct Case {
        int multiThread;
        bool requests;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiThread);
        ResourceManager::instance().reset();  // also restores multiThread 1
        option::multiThread = c.multiThread;
        loader().reset();
        loader().setTextureRequest([this](const std::string& f, std::function<void(eng::Texture*)> d) {
            requests.push_back({f, std::move(d)});
        });
        requests.clear();
        loader().start();
        data().mobNames = {"orc", "hero"};
        data().mobSkins = {-1, 2};
        loader().loadUpdate();
        loader().loadUpdate();
        EXPECT_EQ(!requests.empty(), c.requests);
        EXPECT_EQ(ResourceManager::instance().isSkelDataLoaded("hero2"), !c.requests);
        completeAll();
        stepUntilNotLoading();
        EXPECT_NE(ResourceManager::instance().findSkelData("orc"), nullptr);
        EXPECT_NE(ResourceManager::instance().findSkelData("hero2"), nullptr);
        EXPECT_TRUE(data().projectileIds.empty() || c.multiThread != 0);
    }
    option::multiThread = 1;
}

TEST_F(PackageLoaderTest, InitSchedulesTheStepOnTheDirectorAndLoadsSheets) {
    loader().init();
    loader().startRealLoad(2, 2);
    eng::Director::instance().mainLoop(1.f / 60);
    eng::Director::instance().mainLoop(1.f / 60);
    EXPECT_EQ(loader().getState(), PackageLoader::STATE_IDLE);
    errors.clear();
    loader().genUIPackage("nosheet");
    EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace zel::test
