/*
 * Tests the skeletons and sprite sheets needed at launch by finding and loading them, printing a
 * line for what passes and appending an AssetProblem for what fails. checkLaunchAssets first takes
 * the named skeletons one by one, then the whole "spine" folder, then the sheets. File names are
 * resolved through the shared FileUtils, so its search root must be set before the call.
 */
#include "resource/LaunchAssetCheck.h"

#include <ostream>
#include <string>

#include "engine/core/FileUtils.h"
#include "resource/CodeAssets.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonCheck.h"

namespace zel {

namespace {

// Both names come without an extension; ".json" and ".atlas" are added when the files are looked
// up.
struct LaunchSkeleton {
    const char* name;
    const char* skinAtlas;  // or null
};

// The loading view's figure with skin 2, the guide hand and the rolling power digit.
const LaunchSkeleton kLaunchSkeletons[] = {
    {asset::SKEL_LOADING_FIGURE, "nvyao2"}, {asset::SKEL_GUIDE_HAND, nullptr}, {asset::SKEL_POWER_ROLL, nullptr}};
// The icon sheet, the launch UI packages and the sheets the feedback caster draws from.
const char* const kLaunchSheets[] = {"icon", "Common0", "talk", "Lotto"};

// Shortens a path for messages: with root "assets", "assets/spine/a.json" becomes "spine/a.json".
// A path that does not start with the root comes back unchanged.
std::string relative(const std::string& full) {
    const std::string& root = eng::FileUtils::instance().root();
    if (!root.empty() && full.rfind(root, 0) == 0) {
        std::string rest = full.substr(root.size());
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        return rest;
    }
    return full;
}

// Stops at the first failure, so a skeleton adds at most one problem, and the ok line is printed
// only when each step has passed.
void checkSkeleton(const LaunchSkeleton& s, std::ostream& out, std::vector<AssetProblem>& problems) {
    auto& fu = eng::FileUtils::instance();
    const std::string json = fu.fullPathFor(std::string(s.name) + ".json");
    const std::string atlas = fu.fullPathFor(std::string(s.name) + ".atlas");
    // When the json is not found there is no path to shorten, so the label is put together from
    // the name.
    const std::string label = json.empty() ? std::string("spine/") + s.name + ".json" : relative(json);
    if (json.empty() || atlas.empty()) {
        problems.push_back({label, "", "", json.empty() ? "launch skeleton missing" : "atlas missing"});
        return;
    }
    std::string error;
    if (!eng::skel::checkSkeletonFile(json, atlas, error)) {
        problems.push_back({label, "", "", error});
        return;
    }
    // A skin atlas replaces regions of the base atlas by name, so it must be found, parse and
    // share names with the base.
    if (s.skinAtlas) {
        const std::string skin = fu.fullPathFor(std::string(s.skinAtlas) + ".atlas");
        if (skin.empty()) {
            problems.push_back({std::string("spine/") + s.skinAtlas + ".atlas", "", "", "skin atlas missing"});
            return;
        }
        auto skinAtlas = eng::skel::Atlas::loadFile(skin);
        auto base = eng::skel::Atlas::loadFile(atlas);
        if (!skinAtlas || !base) {
            problems.push_back({relative(skin), "", "", "skin atlas does not parse"});
            return;
        }
        // Counts the skin regions whose name is also in the base atlas. With none in common the
        // skin would change nothing, which is reported; one match is enough to pass.
        int shared = 0;
        for (const auto& r : skinAtlas->regions()) shared += base->findRegion(r.name) ? 1 : 0;
        if (shared == 0) {
            problems.push_back({relative(skin), "", "", "no region of the skin atlas is in the base atlas"});
            return;
        }
        out << label << ": skeleton ok, skin atlas " << relative(skin) << " replaces " << shared << " region(s)\n";
        return;
    }
    out << label << ": skeleton ok\n";
}

}  // namespace

void checkLaunchAssets(std::ostream& out, std::vector<AssetProblem>& problems) {
    for (const auto& s : kLaunchSkeletons) checkSkeleton(s, out, problems);

    // An empty root stands for the working directory, so the folder becomes "./spine".
    const std::string root = eng::FileUtils::instance().root();
    std::vector<std::string> errors;
    const int checked = eng::skel::checkSkeletonFolder((root.empty() ? std::string(".") : root) + "/spine", errors);
    out << "spine: " << checked << " skeleton file(s) checked\n";
    // The checker returns plain texts, so these problems carry "spine" as their file and the
    // details in the message.
    for (const auto& e : errors) problems.push_back({"spine", "", "", e});

    for (const char* sheet : kLaunchSheets) {
        const std::string plist = eng::FileUtils::instance().fullPathFor(std::string(sheet) + ".plist");
        if (plist.empty()) {
            problems.push_back({std::string(sheet) + ".plist", "", "", "launch sprite sheet missing"});
            // Without a path there is nothing to load, so the next sheet is taken.
            continue;
        }
        std::string error;
        if (!eng::checkSheetFile(plist, error)) problems.push_back({relative(plist), "", "", error});
        else out << relative(plist) << ": sheet ok\n";
    }
}

}  // namespace zel
