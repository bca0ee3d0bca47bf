#pragma once
// Content checks of the battle's media that the tables and the code name: the skeleton each
// row of mob.json names, with every animation an enemy of the row plays; the pictures and hit
// sparks of the projectiles; the skeleton of each row of petProp.json with the animations the
// pet plays, the pet skills' acts in the hero's skeletons; the skeletons, particles and
// pictures of the pets' cut-in; every skeleton and animation the code plays by its own name.
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

class ResourceManager;

void checkBattleMedia(const ResourceManager& rm, std::vector<AssetProblem>& out);

// The sprite frames the code draws by its own name, each in some sheet of the pack.
void checkCodeFrames(std::vector<AssetProblem>& out);

}  // namespace zel
