/*
 * Checks skeleton JSON and atlas files on disk and reports the first fault found in a check as one
 * message. The atlas is parsed first, because the skeleton's regions are looked up in it. A folder
 * check pairs files by base name, and an atlas is checked by itself only when no JSON file of that
 * name lies beside it.
 */
#include "engine/skeleton/SkeletonCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng::skel {

namespace {
std::shared_ptr<Atlas> checkAtlas(const std::string& atlasPath, std::string& error) {
    auto atlasText = FileUtils::readTextAt(atlasPath);
    if (!atlasText) {
        error = atlasPath + ": cannot read the file";
        return nullptr;
    }
    const size_t slash = atlasPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : atlasPath.substr(0, slash);
    std::string why;
    auto atlas = Atlas::parse(*atlasText, dir, why);
    if (!atlas) {
        error = atlasPath + ": " + why;
        return nullptr;
    }
    for (const auto& page : atlas->pages()) {
        std::error_code ec;
        // The error_code overload makes a file system error count as a missing image instead of
        // throwing.
        if (!FileUtils::isSafeName(page->name) || !std::filesystem::is_regular_file(page->path, ec)) {
            error = atlasPath + ": page image " + page->name + " not found";
            return nullptr;
        }
    }
    return atlas;
}
}  // namespace

bool checkSkeletonFile(const std::string& jsonPath, const std::string& atlasPath, std::string& error) {
    auto atlas = checkAtlas(atlasPath, error);
    if (!atlas) return false;
    std::string why;
    auto jsonText = FileUtils::readTextAt(jsonPath);
    if (!jsonText) {
        error = jsonPath + ": cannot read the file";
        return false;
    }
    // The parsed skeleton is dropped at once; only success or the message matters, so the scale is
    // simply 1.
    if (!SkeletonJson::parse(*jsonText, atlas.get(), 1.0f, jsonPath, why)) {
        error = why;
        return false;
    }
    return true;
}

}  // namespace eng::skel

namespace eng::skel {

int checkSkeletonFolder(const std::string& dir, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // A failure to open or advance ends the loop with ec set. The folder is then reported as a
    // whole and nothing in it is checked.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) {
        errors.push_back(dir + ": cannot list the folder");
        return 0;
    }
    // Directory order is unspecified; sorting gives the messages the same order on each run.
    std::sort(files.begin(), files.end());
    // Counts checks: hero.json with hero.atlas plus a lone hero2.atlas make 2.
    int checked = 0;
    for (const auto& f : files) {
        std::string error;
        if (f.extension() == ".json") {
            fs::path atlas = f;
            atlas.replace_extension(".atlas");
            ++checked;
            if (!checkSkeletonFile(f.string(), atlas.string(), error)) errors.push_back(error);
        } else if (f.extension() == ".atlas") {
            fs::path json = f;
            json.replace_extension(".json");
            if (fs::exists(json, ec)) continue;  // checked with its skeleton
            ++checked;
            if (!checkAtlas(f.string(), error)) errors.push_back(error);
        }
    }
    return checked;
}

}  // namespace eng::skel
