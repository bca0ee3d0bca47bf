// The skeleton cache of the configuration database.
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "resource/PackageLoader.h"
#include "resource/ResourceManager.h"
#include "resource/SkeletonFiles.h"
#include "resource/SkeletonKey.h"

namespace zel {

ResourceManager::SkeletonDataPtr ResourceManager::getSkeletonData(const std::string& name, int skin) {
    const std::string key = skeletonKey(name, skin);
    if (auto it = skelData_.find(key); it != skelData_.end()) return it->second;
    // On a miss the package loader is asked for the skeleton and the cache is searched again. Only
    // data stored under the same key by the time this call returns is found; otherwise the result
    // is null.
    PackageLoader::instance()->genSkelPackage(name, skin);
    return findSkelData(key);
}

ResourceManager::SkeletonDataPtr ResourceManager::findSkelData(const std::string& key) const {
    auto it = skelData_.find(key);
    return it == skelData_.end() ? nullptr : it->second;
}

eng::skel::SkeletonAnimation* ResourceManager::makeSkeletonAnimation(const std::string& name) {
    auto data = getSkeletonData(name, -1);
    return data ? eng::skel::SkeletonAnimation::createWithData(std::move(data)) : nullptr;
}

bool ResourceManager::isSkelDataLoaded(const std::string& key) const { return skelData_.count(key) != 0; }

void ResourceManager::loadSkelData(const std::string& key, SkeletonDataPtr data) {
    // emplace keeps an entry already under the key; to replace one, call releaseSkelData first.
    skelData_.emplace(key, std::move(data));
}

ResourceManager::AtlasPtr ResourceManager::getAtlasData(const std::string& key) const {
    auto it = atlases_.find(key);
    return it == atlases_.end() ? nullptr : it->second;
}

void ResourceManager::loadAtlasData(const std::string& key, AtlasPtr atlas) { atlases_.emplace(key, std::move(atlas)); }

// Drops only the cache's own reference; holders of the shared pointer keep their data.
void ResourceManager::releaseSkelData(const std::string& key) { skelData_.erase(key); }

void ResourceManager::loadEffect(const std::string& name) {
    if (isSkelDataLoaded(name)) return;
    auto atlas = skelfiles::loadAtlas(name, true);
    // Stored under the bare name, the key skeletonKey gives for skin -1, so
    // makeSkeletonAnimation(name) finds it in the cache without the package loader.
    loadSkelData(name, skelfiles::parse(skelfiles::jsonPath(name), atlas.get()));
}

}  // namespace zel
