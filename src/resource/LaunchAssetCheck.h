#pragma once
// The asset checker's part for what the launch builds: the skeletons (with the skin atlas of
// the loading view's figure), every skeleton of the "spine" folder, and the sprite sheets.
#include <iosfwd>
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

// Prints one line per launch skeleton and sheet ("spine/nvyao.json: skeleton ok") and appends
// one problem per missing or broken file.
void checkLaunchAssets(std::ostream& out, std::vector<AssetProblem>& problems);

}  // namespace zel
