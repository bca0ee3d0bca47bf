#pragma once
// Every configuration table in the order the launch handler reads them, with how many
// records each holds afterwards. The asset checker walks the same list.
#include <cstddef>
#include <vector>

namespace zel {

class ResourceManager;

struct ConfigTable {
    const char* file;                          // under "data/"; null for a step without a table file
    void (*load)(ResourceManager&);            // null when an earlier step reads this file too
    size_t (*rows)(const ResourceManager&);    // records held; null for steps without a file
};

// The launch order: preLoad first, then the rest (the resource loader's start-up sheets go
// between the two, see the launch handler).
const std::vector<ConfigTable>& configTables();
// Reads every step of configTables() in order. The launch handler reads "preLoad.json" on
// its own before its start-up sheets and passes includePreLoad false.
void loadConfigTables(ResourceManager& rm, bool includePreLoad = true);

}  // namespace zel
