/*
 * A test calls use() to choose a folder, loads tables through the ResourceManager it returns, and
 * then asks loggedAbout() which problems were reported. use() can be called again within one test;
 * each call starts from an empty error list and a reset database. The log sink, search paths, root
 * and database belong to the process rather than the fixture, so TearDown deals with all four.
 */
#pragma once
// Points the file lookup at one fixture folder, empties the configuration database and
// collects the error lines written meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "resource/ResourceManager.h"

namespace zel::test {

class ResourceFixture : public ::testing::Test {
protected:
    void TearDown() override {
        // The sink captures this, so it has to go before the fixture object is destroyed.
        eng::setLogSink({});
        ResourceManager::instance().reset();
        eng::FileUtils::instance().setSearchPaths({});
        eng::FileUtils::instance().setRoot(savedRoot_);
    }

    // Uses tests/fixtures/resource/<folder> as the content root.
    ResourceManager& use(const std::string& folder) {
        // Only the first call saves the root; a second would otherwise save the previous fixture
        // folder as the one to restore.
        if (!saved_) savedRoot_ = eng::FileUtils::instance().root();
        saved_ = true;
        eng::FileUtils::instance().setRoot(std::string(ZEL_TEST_FIXTURES) + "/resource/" + folder);
        eng::FileUtils::instance().setSearchPaths({});
        errors_.clear();
        eng::setLogSink([this](eng::LogLevel level, const std::string& text) {
            if (level == eng::LogLevel::Error) errors_.push_back(text);
        });
        ResourceManager::instance().reset();
        return ResourceManager::instance();
    }

    bool loggedAbout(const std::string& part) const {
        for (const auto& e : errors_)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors_;
    std::string savedRoot_;
    bool saved_ = false;
};

}  // namespace zel::test
