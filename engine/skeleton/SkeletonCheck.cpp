#include "engine/skeleton/SkeletonCheck.h"

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {

bool checkSkeletonFile(const std::string& jsonPath, const std::string& atlasPath, std::string& error) {
    auto atlasText = FileUtils::readTextAt(atlasPath);
    if (!atlasText) {
        error = atlasPath + ": cannot read the file";
        return false;
    }
    const size_t slash = atlasPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : atlasPath.substr(0, slash);
    std::string why;
    auto atlas = Atlas::parse(*atlasText, dir, why);
    if (!atlas) {
        error = atlasPath + ": " + why;
        return false;
    }
    for (const auto& page : atlas->pages()) {
        std::error_code ec;
        if (!FileUtils::isSafeName(page->name) || !std::filesystem::is_regular_file(page->path, ec)) {
            error = atlasPath + ": page image " + page->name + " not found";
            return false;
        }
    }
    auto jsonText = FileUtils::readTextAt(jsonPath);
    if (!jsonText) {
        error = jsonPath + ": cannot read the file";
        return false;
    }
    if (!SkeletonJson::parse(*jsonText, atlas.get(), 1.0f, jsonPath, why)) {
        error = why;
        return false;
    }
    return true;
}

}  // namespace eng
