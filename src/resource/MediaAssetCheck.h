#pragma once
// The content pack's media files for zelzorv --check-assets: layouts, sprite sheets,
// skeletons and tiled maps, each parsed by the engine's own reader.
#include <iosfwd>
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

// Prints one count line per kind ("layouts: 3 files") and adds one problem per broken file.
void checkMediaFiles(std::ostream& out, std::vector<AssetProblem>& problems);

}  // namespace zel
