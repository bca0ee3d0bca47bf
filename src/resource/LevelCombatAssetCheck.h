#pragma once
// Content checks of the small, level and combat tables: JSON types of every row, the rows
// the game reads by id, the line formats of the level table and the references between
// tables. Each problem names the file, the row and the field.
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

class ResourceManager;

void checkLevelAndCombatTables(const ResourceManager& rm, std::vector<AssetProblem>& out);

}  // namespace zel
