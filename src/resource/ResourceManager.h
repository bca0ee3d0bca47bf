#pragma once
// The configuration database: the part of it the save store reads (item types for the default
// bag, arena rows for the default endless ranking). The remaining tables and the common
// reading rules in full come with the configuration reader.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zel {

// One row of "item.json" (only the fields read so far).
struct ItemData {
    int id = 0;
    int type = 0;
};

// One arena opponent row of "arena.json".
struct ArenaData {
    int id = 0;
    int level = 0;
    int power = 0;
    int ranking = 0;
    std::optional<std::string> name;  // absent in the row: none
    int time = 0;
};

class ResourceManager {
public:
    static ResourceManager& instance();

    // Each reads its table through the file search paths; the first row of a key is kept.
    void loadItemData();
    void loadArenaData();

    // The record of a key, or null.
    const ItemData* getItemData(int id) const;
    const ArenaData* getArenaData(int id) const;

private:
    std::map<int, std::unique_ptr<ItemData>> items_;
    std::map<int, std::unique_ptr<ArenaData>> arenas_;
};

}  // namespace zel
