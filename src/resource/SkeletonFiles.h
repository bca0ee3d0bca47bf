#pragma once
// Reading one skeleton's files through the search paths: name ".atlas" with its page textures
// from the engine's texture cache, and name ".json" parsed against an atlas.
#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace zel::skelfiles {

// The atlas name ".atlas" with its page textures resolved (main thread: the texture cache).
// Null when missing or malformed; a missing file writes the error line only when required.
std::shared_ptr<eng::skel::Atlas> loadAtlas(const std::string& name, bool required);
// Resolves the textures of every page the atlas uses that has none yet.
void resolveTextures(eng::skel::Atlas& atlas);
// The full path of name ".json"; "" (with the error line) when missing.
std::string jsonPath(const std::string& name);
// Parses a skeleton by full path at scale 1 (any thread); null with the error line on failure.
std::shared_ptr<const eng::skel::SkeletonData> parse(const std::string& fullPath, const eng::skel::Atlas* atlas);

}  // namespace zel::skelfiles
