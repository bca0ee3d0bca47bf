#pragma once
// Checks the raw rows of a table file against the JSON types its readers expect, so a
// value the readers would silently take as absent is reported with file, row and field.
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

// schema: space-separated "key:T" entries, T one of i (integer), f (number), t (text),
// b (bit list text); a trailing '!' marks a key every row must carry. In a key, '#' and
// '@' stand for the indexes 0 to 3 and '%' for 1 to 9 ("act#eff@", "mobs%").
// idKeys: comma-separated keys whose values name a row in the problem lines.
void checkTableSchema(const char* file, const char* schema, const char* idKeys, std::vector<AssetProblem>& out);

}  // namespace zel
