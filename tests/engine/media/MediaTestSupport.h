/*
 * Gives media tests a common start and end, because the file roots, caches, main queue, director
 * and log sink they use are shared by the whole process and would carry state from one test into
 * the next. SetUp saves the roots and swaps in the fixtures; TearDown finishes background work
 * before it empties the caches, then puts the roots back.
 */
#pragma once
// Points FileUtils at the test fixtures, captures log lines, and empties the media caches after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskQueue.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& fu = eng::FileUtils::instance();
        savedRoot_ = fu.root();
        savedPaths_ = fu.searchPaths();
        fu.setRoot(ZEL_TEST_FIXTURES);
        fu.setSearchPaths({"media"});
        eng::Director::instance().reset();
        eng::setLogSink([this](eng::LogLevel level, const std::string& text) {
            // Warnings land here too, so an empty list rules out both.
            if (level == eng::LogLevel::Error || level == eng::LogLevel::Warning) errors.push_back(text);
        });
    }
    void TearDown() override {
        // A load still running could otherwise finish after the caches are emptied; tasks waiting
        // on the main queue are run next.
        eng::TextureCache::instance().waitForAsync();
        eng::TaskQueue::main().drain();
        eng::TextureCache::instance().setAsyncDecoder(nullptr);
        eng::AutoreleasePool::instance().drain();
        eng::SpriteFrameCache::instance().removeAll();
        eng::TextureCache::instance().removeAllTextures();
        eng::Director::instance().reset();
        eng::AutoreleasePool::instance().drain();
        // The sink captures this, so it must be gone before the fixture is destroyed.
        eng::setLogSink({});
        auto& fu = eng::FileUtils::instance();
        fu.setRoot(savedRoot_);
        fu.setSearchPaths(savedPaths_);
    }
    bool logged(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};
