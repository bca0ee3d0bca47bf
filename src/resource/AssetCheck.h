#pragma once
// zelzorv --check-assets: loads the whole content pack below the current content root with
// the game's own readers, prints one line per table file ("data/skill.json: 312 rows"),
// then one line per problem found ("data/level.json: row level 7 scene 7001: field mobs: ...").
#include <iosfwd>

namespace zel {

// 0 when the pack is clean, 1 otherwise. Leaves the tables loaded.
int checkAssets(std::ostream& out);

}  // namespace zel
