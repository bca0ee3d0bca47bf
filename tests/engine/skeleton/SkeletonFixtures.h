/*
 * Joins the build's folder macros with a file name, and loads fixture skeletons without an atlas.
 */
#pragma once
// Paths and loaders shared by the skeleton tests.
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeltest {

inline std::string fixture(const std::string& name) { return std::string(ZEL_TEST_FIXTURES) + "/skeleton/" + name; }
inline std::string asset(const std::string& name) { return std::string(ZEL_ASSETS) + "/spine/" + name; }

// Gives null when the file does not load, so tests assert on the result first.
inline std::shared_ptr<const eng::skel::SkeletonData> loadFixture(const std::string& name) {
    return eng::skel::SkeletonJson::loadFile(fixture(name), nullptr);
}

}  // namespace skeltest
