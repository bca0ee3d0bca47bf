/*
 * Loads the two halves of a skeleton, atlas first, since parse takes the atlas as an argument.
 * loadAtlas finds and reads the atlas file, then has resolveTextures fetch each page's image from
 * the texture cache. jsonPath only looks up a path, so that search can be kept apart from the
 * parsing done later by parse. Failures come back as null or an empty path.
 */
#include "resource/SkeletonFiles.h"

#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/media/TextureCache.h"
#include "engine/skeleton/SkeletonJson.h"

namespace zel::skelfiles {

void resolveTextures(eng::skel::Atlas& atlas) {
    atlas.loadTextures([](const eng::skel::AtlasPage& page) -> std::shared_ptr<void> {
        eng::Texture* tex = eng::TextureCache::instance().addImageAtPath(page.path);
        if (!tex) return {};
        // The page points at the texture and keeps a handle on it.
        return std::shared_ptr<void>(std::make_shared<eng::RefPtr<eng::Texture>>(tex), tex);
    });
}

std::shared_ptr<eng::skel::Atlas> loadAtlas(const std::string& name, bool required) {
    const std::string path = eng::FileUtils::instance().fullPathFor(name + ".atlas");
    if (path.empty()) {
        if (required) {
            ENG_ERROR_LINE();
            ENG_ERROR("atlas \"%s.atlas\" not found", name.c_str());
        }
        return nullptr;
    }
    auto atlas = eng::skel::Atlas::loadFile(path);
    if (!atlas) {
        ENG_ERROR_LINE();
        return nullptr;
    }
    resolveTextures(*atlas);
    return atlas;
}

std::string jsonPath(const std::string& name) {
    std::string path = eng::FileUtils::instance().fullPathFor(name + ".json");
    if (path.empty()) {
        ENG_ERROR_LINE();
        ENG_ERROR("skeleton \"%s.json\" not found", name.c_str());
    }
    return path;
}

std::shared_ptr<const eng::skel::SkeletonData> parse(const std::string& fullPath, const eng::skel::Atlas* atlas) {
    // An empty path is what jsonPath returns after logging a missing file, so nothing is logged a
    // second time.
    if (fullPath.empty()) return nullptr;
    auto data = eng::skel::SkeletonJson::loadFile(fullPath, atlas, 1.0f);
    if (!data) ENG_ERROR_LINE();
    return data;
}

}  // namespace zel::skelfiles
