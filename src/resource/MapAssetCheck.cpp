/*
 * Compares the level table with the tile maps its scenes name and appends one AssetProblem for
 * each mismatch. checkLevelMaps walks levels and scenes and asks a local cache for a map's
 * MapFacts, which readMap fills on the first request. readMap itself reports what is wrong inside
 * a map file, while the walk reports table rows that point at something the map lacks. A map that
 * cannot be read is reported by readMap, and the checks that need its contents are then skipped.
 */
#include "resource/MapAssetCheck.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tmx/TileMapInfo.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {

constexpr const char* GROUPS[] = {"actArea", "spawnInfo", "item", "port"};
constexpr int ENDLESS_TYPE = 6;
constexpr int ENDLESS_SPAWN_POINTS = 10;  // the endless waves use points 1 to 10

struct MapFacts {
    // Stays false when the file could not be loaded; the checks test it first, so a lost map gives
    // one problem instead of one per row.
    bool read = false;
    size_t mobPoints = 0, itemPoints = 0;
    // Serves as a set: the value is always true and only the presence of a name is tested.
    std::map<std::string, bool> ports;
    // The walkable area and the mob spawn points in world units: x and depth, the map's y
    // doubled (the ground is drawn at half height).
    bool hasArea = false;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    // Filled in step with mobPoints, so a spawn index below mobPoints is also a valid index here.
    std::vector<std::pair<float, float>> mobAt;

    // Without an area each point passes, so a missing area is reported once and not again for each
    // spawn point. The borders count as inside.
    bool walkable(std::pair<float, float> p) const {
        return !hasArea || (p.first >= minX && p.first <= maxX && p.second >= minZ && p.second <= maxZ);
    }
};

MapFacts readMap(const std::string& name, std::vector<AssetProblem>& out) {
    MapFacts f;
    const std::string file = "map/" + name + ".tmx";
    std::optional<eng::TileMapInfo> info = eng::TileMapInfo::load(name + ".tmx");
    if (!info) {
        out.push_back({file, "", "", "the map is missing or cannot be read"});
        return f;
    }
    f.read = true;
    // A missing group does not end the reading; the facts that depend on it keep their defaults,
    // such as zero points.
    for (const char* g : GROUPS)
        if (!info->objectGroup(g)) out.push_back({file, "", g, "object group is missing"});
    // Reports only a group that is present but lacks its object; a missing group was reported by
    // the loop above.
    if (const auto* area = info->objectGroup("actArea"); area && !area->object("actArea"))
        out.push_back({file, "", "actArea", "no object \"actArea\""});
    else if (area) {
        const auto* a = area->object("actArea");
        f.hasArea = true;
        f.minX = a->x;
        f.maxX = a->x + a->width;
        // An object at y 100 with height 50 gives depths 200 to 300. Spawn points are doubled in
        // the same way, so both sides of the comparison share one unit.
        f.minZ = 2.f * a->y;
        f.maxZ = 2.f * (a->y + a->height);
    }
    // Must come after the area is read, since walkable() lets everything pass until hasArea is
    // set.
    if (const auto* spawns = info->objectGroup("spawnInfo")) {
        bool hero = false;
        for (const auto& o : spawns->objects) {
            if (o.name == "heroSpawn") {
                hero = true;
                if (!f.walkable({o.x, 2.f * o.y}))
                    out.push_back({file, "", "spawnInfo", "\"heroSpawn\" stands outside the walkable area"});
            } else {
                // The hero's object takes no index. With the objects a, heroSpawn, b in this
                // order, a is spawn point 0 and b is spawn point 1.
                ++f.mobPoints;
                f.mobAt.emplace_back(o.x, 2.f * o.y);
            }
        }
        if (!hero) out.push_back({file, "", "spawnInfo", "no object \"heroSpawn\""});
    }
    if (const auto* items = info->objectGroup("item")) f.itemPoints = items->objects.size();
    if (const auto* ports = info->objectGroup("port"))
        for (const auto& o : ports->objects) f.ports.emplace(o.name, true);
    return f;
}

std::string rowName(const SceneData& s) { return "level " + std::to_string(s.level) + " scene " + std::to_string(s.scene); }

}  // namespace

void checkLevelMaps(const ResourceManager& rm, std::vector<AssetProblem>& out) {
    std::map<std::string, MapFacts> maps;
    // Keeps each map's facts by name, failed reads included, so a map shared by several scenes is
    // read and reported once. The returned references stay valid when more maps are added, because
    // std::map does not move its elements.
    auto facts = [&](const std::string& name) -> const MapFacts& {
        auto it = maps.find(name);
        if (it == maps.end()) it = maps.emplace(name, readMap(name, out)).first;
        return it->second;
    };
    const std::string table = "data/level.json";
    for (const auto& [id, level] : rm.levelTable()) {
        // May be null; the scenes are still checked then, without the tests that depend on the
        // level type.
        const LevelDescData* desc = rm.getLevelDescData(id);
        if (!desc) out.push_back({"data/levelDesc.json", std::to_string(id), "", "no row for a level of level.json"});
        for (const auto& [number, scene] : level->scenes) {
            const MapFacts& m = facts(scene->map.str());
            if (!m.read) continue;
            for (size_t w = 0; w < scene->waves.size(); ++w)
                for (const auto& line : scene->waves[w]) {
                    // Wave 0 is reported as "mobs", wave 1 as "mobs1", wave 2 as "mobs2".
                    const std::string field = w == 0 ? "mobs" : "mobs" + std::to_string(w);
                    const std::string point = "spawn point " + std::to_string(line->spawnIndex);
                    // The negative test must come before the cast, which would turn -1 into a huge
                    // number. The branch below may index mobAt because this one has ruled out bad
                    // indexes.
                    if (line->spawnIndex < 0 || static_cast<size_t>(line->spawnIndex) >= m.mobPoints)
                        out.push_back({table, rowName(*scene), field, point + " is not in map " + scene->map.str()});
                    else if (!m.walkable(m.mobAt[static_cast<size_t>(line->spawnIndex)]))
                        out.push_back({table, rowName(*scene), field,
                                       point + " of map " + scene->map.str() + " stands outside its walkable area"});
                }
            for (const auto& r : scene->reactors)
                if (r->spawnIndex < 0 || static_cast<size_t>(r->spawnIndex) >= m.itemPoints)
                    out.push_back({table, rowName(*scene), "reactors",
                                   "item point " + std::to_string(r->spawnIndex) + " is not in map " + scene->map.str()});
            // Indexes start at 0 and the waves use 1 to 10, so eleven points are needed: with ten,
            // the last index is 9. The loop in the next branch relies on this to read mobAt[10].
            if (desc && desc->levelType == ENDLESS_TYPE && m.mobPoints <= ENDLESS_SPAWN_POINTS)
                out.push_back({table, rowName(*scene), "map", "an endless map needs spawn points 1 to 10"});
            else if (desc && desc->levelType == ENDLESS_TYPE)
                for (size_t i = 1; i <= ENDLESS_SPAWN_POINTS; ++i)
                    if (!m.walkable(m.mobAt[i]))
                        out.push_back({table, rowName(*scene), "map",
                                       "spawn point " + std::to_string(i) + " of map " + scene->map.str() +
                                           " stands outside its walkable area"});
            for (const auto& p : scene->portals) {
                // A portal absent from its own map does not end the checks; its target is examined
                // as well.
                if (!m.ports.count(p->name))
                    out.push_back({table, rowName(*scene), "portal", "portal \"" + p->name + "\" is not in map " +
                                                                         scene->map.str()});
                // Targets are looked up among the scenes of the same level only.
                auto target = level->scenes.find(p->targetScene);
                if (target == level->scenes.end()) {
                    out.push_back({table, rowName(*scene), "portalTarget",
                                   "target scene " + std::to_string(p->targetScene) + " is not in the level"});
                    continue;
                }
                // May read the target's map for the first time; m stays valid meanwhile.
                const MapFacts& t = facts(target->second->map.str());
                if (t.read && !t.ports.count(p->targetPort))
                    out.push_back({table, rowName(*scene), "portalTarget",
                                   "port \"" + p->targetPort + "\" is not in map " + target->second->map.str()});
            }
        }
    }
}

}  // namespace zel
