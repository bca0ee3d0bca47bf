/*
 * Walks the content root once, sorts the files by extension into named lists and runs the engine
 * check that belongs to each list. Skeletons are left to a check that takes their whole folder.
 * Counts go to the stream and failures to the problem list, so one broken file does not stop the
 * others from being checked.
 */
#include "resource/MediaAssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonCheck.h"
#include "engine/tmx/TileMapInfo.h"
#include "engine/ui/LayoutLoader.h"

namespace zel {

namespace fs = std::filesystem;

namespace {

// The label is both the printed name and the key of the file list, so it must match the key used
// while the files are collected.
struct Kind {
    const char* label;
    bool (*check)(const std::string& path, std::string& error);
};

// A picture decodes whole: a file cut short fails here, not when a screen first draws it.
bool checkPicture(const std::string& path, std::string& error) {
    std::string why;
    if (eng::decodePngAt(path, &why)) return true;
    error = path + ": the picture does not decode" + (why.empty() ? std::string() : ": " + why);
    return false;
}

// The path must be relative to the root and not empty: "particles/fire.plist" is refused,
// "ui/fire.plist" is a sheet.
bool isSheet(const fs::path& rel) {
    // Particle systems are plists too; they live in their own folder.
    return rel.extension() == ".plist" && *rel.begin() != "particles";
}

}  // namespace

void checkMediaFiles(std::ostream& out, std::vector<AssetProblem>& problems) {
    const fs::path root = eng::FileUtils::instance().root().empty() ? "." : eng::FileUtils::instance().root();
    std::map<std::string, std::vector<fs::path>> files;
    std::error_code ec;
    // With the error_code overloads, a failure to open or advance the walk ends the loop instead
    // of throwing.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path rel = fs::relative(it->path(), root);
        const std::string ext = rel.extension().string();
        if (ext == ".ExportJson") files["layouts"].push_back(rel);
        else if (ext == ".tmx") files["maps"].push_back(rel);
        else if (isSheet(rel)) files["sheets"].push_back(rel);
        else if (ext == ".png") files["pictures"].push_back(rel);
    }
    const Kind kinds[] = {{"layouts", &eng::ui::checkLayoutFile}, {"sheets", &eng::checkSheetFile},
                          {"maps", &eng::checkMapFile}, {"pictures", &checkPicture}};
    for (const Kind& k : kinds) {
        // Creates an empty list for a kind without files, so its count line still prints 0.
        auto& list = files[k.label];
        // Directory order is unspecified; sorting makes the report the same from run to run.
        std::sort(list.begin(), list.end());
        out << k.label << ": " << list.size() << " files\n";
        for (const auto& rel : list) {
            std::string error;
            if (!k.check((root / rel).string(), error)) problems.push_back({rel.string(), "", "", error});
        }
    }
    // Skeletons: every name.json with its name.atlas (and skin atlases) in the skeleton folder.
    std::vector<std::string> errors;
    const fs::path spine = root / "spine";
    // Without the folder the count is 0 and no problem is added.
    const int count = fs::is_directory(spine, ec) ? eng::skel::checkSkeletonFolder(spine.string(), errors) : 0;
    out << "skeletons: " << count << " files\n";
    for (const auto& e : errors) problems.push_back({"spine", "", "", e});
}

}  // namespace zel
