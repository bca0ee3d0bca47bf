/*
 * Takes the avatar name of each enemy row, parses that skeleton with its atlas, and looks up the
 * animations the Mob class says it plays for the row. Parse results are kept by name, because
 * several rows can share one skeleton. Problems are reported per row, so each row that depends on
 * a broken skeleton appears in the list.
 */
#include "resource/MobAssetCheck.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "objects/Mob.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {

using SkeletonPtr = std::shared_ptr<const eng::skel::SkeletonData>;

// The parsed skeleton of name, or null with what is wrong in error.
SkeletonPtr readSkeleton(const std::string& name, std::string& error) {
    auto& files = eng::FileUtils::instance();
    const std::string json = files.fullPathFor(name + ".json");
    const std::string atlasPath = files.fullPathFor(name + ".atlas");
    if (json.empty() || atlasPath.empty()) {
        // When both files are missing the message names the .json one.
        error = "no skeleton \"" + name + "\" (" + name + (json.empty() ? ".json" : ".atlas") + " missing)";
        return nullptr;
    }
    const auto atlasText = eng::FileUtils::readTextAt(atlasPath);
    const auto jsonText = eng::FileUtils::readTextAt(json);
    std::string why;
    // If the atlas fails, the JSON is not parsed, so the reason in why is the atlas's own. A file
    // that could not be read leaves why empty, and the message then ends without a reason.
    auto atlas = atlasText ? eng::skel::Atlas::parse(*atlasText, "", why) : nullptr;
    SkeletonPtr data = atlas && jsonText ? eng::skel::SkeletonJson::parse(*jsonText, atlas.get(), 1.f, name, why) : nullptr;
    if (!data) error = "skeleton \"" + name + "\" cannot be read" + (why.empty() ? std::string() : ": " + why);
    return data;
}

}  // namespace

void checkMobSkeletons(const ResourceManager& rm, std::vector<AssetProblem>& out) {
    std::map<std::string, std::pair<SkeletonPtr, std::string>> read;  // name: skeleton, error
    for (const auto& [id, mob] : rm.mobTable()) {
        const std::string row = std::to_string(id), name = mob->avatar.str();
        if (name.empty()) continue;  // the table schema reports a missing avatar
        // Failures are cached with their text: three rows naming one broken skeleton cost one
        // parse and yield three problems.
        auto it = read.find(name);
        if (it == read.end()) {
            std::string error;
            SkeletonPtr data = readSkeleton(name, error);
            it = read.emplace(name, std::make_pair(std::move(data), std::move(error))).first;
        }
        const auto& [data, error] = it->second;
        if (!data) {
            out.push_back({"data/mob.json", row, "avatar", error});
            continue;
        }
        for (const std::string& anim : Mob::playedAnimations(*mob)) {
            if (data->findAnimation(anim)) continue;
            // The problem is filed under the column that names the animation: "walk" if it equals
            // the row's walk value, otherwise "avatar".
            out.push_back({"data/mob.json", row, anim == mob->walk.view() ? "walk" : "avatar",
                           "skeleton \"" + name + "\" has no animation \"" + anim + "\""});
        }
    }
}

}  // namespace zel
