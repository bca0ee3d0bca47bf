#pragma once
// Content checks of the enemies' skeletons: the skeleton each row of mob.json names exists,
// parses against its atlas and holds every animation an enemy of the row plays.
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

class ResourceManager;

void checkMobSkeletons(const ResourceManager& rm, std::vector<AssetProblem>& out);

}  // namespace zel
