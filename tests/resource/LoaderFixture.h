#pragma once
// The loader's fixture pack (tests/fixtures/loader): small level, mob, skill, projectile,
// reactor, endless and pet tables and a few skeletons, with a fresh cache, loader and
// director, a manual texture completer and the error lines written meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "progress/PetMgr.h"
#include "resource/PackageLoader.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"

namespace zel::test {

class LoaderFixture : public ::testing::Test {
protected:
    struct Request {
        std::string file;
        std::function<void(eng::Texture*)> done;
    };

    void SetUp() override {
        auto& fu = eng::FileUtils::instance();
        oldRoot_ = fu.root();
        fu.setRoot(std::string(ZEL_TEST_FIXTURES) + "/loader");
        fu.setSearchPaths({"data", "spine"});
        eng::setLogSink([this](eng::LogLevel level, const std::string& text) {
            if (level == eng::LogLevel::Error) errors.push_back(text);
            else if (level == eng::LogLevel::Info) infos.push_back(text);
        });
        eng::Director::instance().reset();
        auto& rm = ResourceManager::instance();
        rm.reset();
        rm.loadLevelData();
        rm.loadMobData();
        rm.loadProjctileData();
        rm.loadSkillData();
        rm.loadReactorData();
        rm.loadInfinityData();
        rm.loadPetPropData();
        PetMgr::instance().reset();
        loader().reset();
        loader().setTextureRequest([this](const std::string& file, std::function<void(eng::Texture*)> done) {
            requests.push_back({file, std::move(done)});
        });
    }

    void TearDown() override {
        loader().reset();
        PetMgr::instance().reset();
        ResourceManager::instance().reset();
        eng::AutoreleasePool::instance().drain();
        eng::setLogSink({});
        eng::FileUtils::instance().setSearchPaths({});
        eng::FileUtils::instance().setRoot(oldRoot_);
    }

    static PackageLoader& loader() { return *PackageLoader::instance(); }
    static LoaderData& data() { return *loader().getLoaderData(); }

    // Completes the first awaited request of that file (null: a failed load); false when none.
    bool complete(const std::string& file, eng::Texture* texture = nullptr) {
        for (auto it = requests.begin(); it != requests.end(); ++it) {
            if (it->file != file) continue;
            auto done = std::move(it->done);
            requests.erase(it);
            done(texture);
            return true;
        }
        return false;
    }
    void completeAll() {
        while (!requests.empty()) complete(requests.front().file);
    }
    // Steps the loader until it leaves the loading state (or the limit runs out).
    int stepUntilNotLoading(int limit = 200) {
        int n = 0;
        while (loader().getState() == PackageLoader::STATE_LOADING && n < limit) {
            loader().loadUpdate();
            ++n;
        }
        return n;
    }
    // One pet in battle, so its active skill (801) counts.
    static void usePet() {
        auto& pets = PetMgr::instance();
        pets.slots.resize(1);
        pets.slots[0].state = 2;
        pets.slots[0].actId = 0;
        pets.slots[0].trainData.level = 1;
    }

    std::vector<Request> requests;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    std::string oldRoot_;
};

}  // namespace zel::test
