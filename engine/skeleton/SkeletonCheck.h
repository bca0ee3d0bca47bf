#pragma once
// Validation of one skeleton and its atlas for the asset checker.
#include <string>
#include <vector>

namespace eng::skel {

// Parses the atlas (full path) and the skeleton JSON (full path) against it, and checks that
// every page image of the atlas exists. False with a message naming the file when any fails.
bool checkSkeletonFile(const std::string& jsonPath, const std::string& atlasPath, std::string& error);

// Checks every skeleton of a folder (each name.json against name.atlas) and every atlas without
// a skeleton of its own (skin atlases such as name2.atlas: parsed, pages present). Appends one
// message per failure to errors; returns how many files were checked.
int checkSkeletonFolder(const std::string& dir, std::vector<std::string>& errors);

}  // namespace eng::skel
