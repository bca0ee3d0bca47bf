#pragma once
// Validation of one skeleton and its atlas for the asset checker.
#include <string>

namespace eng {

// Parses the atlas (full path) and the skeleton JSON (full path) against it, and checks that
// every page image of the atlas exists. False with a message naming the file when any fails.
bool checkSkeletonFile(const std::string& jsonPath, const std::string& atlasPath, std::string& error);

}  // namespace eng
