#pragma once
// Content checks of the battle maps: every map a level's scene names exists, parses and holds
// the object groups the level flow reads, the portals its rows use and arrive at, and the
// spawn and item points its waves and reactors name, each spawn point inside the walkable area.
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

class ResourceManager;

void checkLevelMaps(const ResourceManager& rm, std::vector<AssetProblem>& out);

}  // namespace zel
