#pragma once
// Content checks of the story rows: every step of plot.json has the "target" and "var1"
// fields its action reads, naming enemies, skills, skeletons and portraits the pack has;
// every cut-scene speaker has its portrait; the story screens' frames exist.
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

class ResourceManager;

void checkStoryRows(const ResourceManager& rm, std::vector<AssetProblem>& out);

}  // namespace zel
