#pragma once
// Content checks of the item, growth and meta tables: the rows the game reads by id and
// the references between tables. Each problem names the file, the row id and the field.
#include <string>
#include <vector>

namespace zel {

class ResourceManager;

struct AssetProblem {
    std::string file;   // "data/item.json"
    std::string row;    // the row's key, as written ("10112", "type 3 level 12")
    std::string field;  // the JSON key at fault, or "" for a missing row
    std::string what;
};

struct AssetTableCount {
    std::string file;
    size_t rows = 0;
};

// One count per table, in loading order.
std::vector<AssetTableCount> itemAndMetaTableCounts(const ResourceManager& rm);
// Appends every problem found.
void checkItemAndMetaTables(const ResourceManager& rm, std::vector<AssetProblem>& out);

}  // namespace zel
