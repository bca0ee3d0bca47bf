#include "resource/ResourceManager.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"

namespace zel {
namespace {

// The rows of a table file: a JSON array of objects; missing or broken files give no rows.
template <class Fn>
void forEachRow(const char* file, Fn fn) {
    rapidjson::Document doc;
    auto text = eng::FileUtils::instance().readText(file);
    if (!text || !eng::json::parse(*text, doc) || !doc.IsArray()) return;
    for (const auto& row : doc.GetArray())
        if (row.IsObject()) fn(row);
}

}  // namespace

ResourceManager& ResourceManager::instance() {
    static ResourceManager rm;
    return rm;
}

void ResourceManager::loadItemData() {
    namespace json = eng::json;
    forEachRow("item.json", [this](const json::JValue& row) {
        auto rec = std::make_unique<ItemData>();
        rec->id = json::getInt(row, "id");
        rec->type = json::getInt(row, "type");
        const int id = rec->id;
        items_.try_emplace(id, std::move(rec));
    });
}

void ResourceManager::loadArenaData() {
    namespace json = eng::json;
    forEachRow("arena.json", [this](const json::JValue& row) {
        auto rec = std::make_unique<ArenaData>();
        rec->id = json::getInt(row, "id");
        rec->level = json::getInt(row, "level");
        rec->power = json::getInt(row, "power");
        rec->ranking = json::getInt(row, "ranking");
        if (std::string name; json::read(row, "name", name)) rec->name = std::move(name);
        rec->time = json::getInt(row, "time");
        const int id = rec->id;
        arenas_.try_emplace(id, std::move(rec));
    });
}

const ItemData* ResourceManager::getItemData(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.get();
}

const ArenaData* ResourceManager::getArenaData(int id) const {
    auto it = arenas_.find(id);
    return it == arenas_.end() ? nullptr : it->second.get();
}

}  // namespace zel
