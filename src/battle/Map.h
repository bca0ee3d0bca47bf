#pragma once
// The tiled map of one scene of a level, read from "<name>.tmx": the walkable act area, the
// hero and enemy spawn points, the item points, the borderlines that block movement and the
// named portals, and the decoration sprites of its image tiles.
//
// Object y values and heights are doubled: the ground plane is drawn at half height. A map
// with data errors still loads what it can, each error with an error line: a missing act area
// is the whole map, a missing group an empty list, a decoration without a frame is skipped.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class Sprite;
class TileMap;
struct TileMapInfo;
}  // namespace eng

namespace zel {

class Portal {
public:
    enum Activation : int { NONE = 0, ACTIVE = 1, INACTIVE = 2 };
    Portal(float x, float y, float w, float h) : rect(x, y, w, h) {}
    const eng::Rect& getRect() const { return rect; }
    void setActivate(int n) { activate = n; }
    int getActivate() const { return activate; }

    eng::Rect rect;
    int activate = NONE;
};

class Map {
public:
    static constexpr const char* ACT_AREA = "actArea";
    static constexpr const char* SPAWN_INFO = "spawnInfo";
    static constexpr const char* ITEM = "item";
    static constexpr const char* BORDERLINE = "borderline";
    static constexpr const char* PORT = "port";
    static constexpr const char* HERO_SPAWN = "heroSpawn";

    // Loads "<name>.tmx" and reads every group.
    explicit Map(const std::string& name);
    // Loads "map_<id>.tmx" and reads every group but the borderlines.
    explicit Map(int id);
    // Reads an already parsed map (tests, the asset check); nothing is loaded.
    Map(const std::string& name, const eng::TileMapInfo& info, bool withBorderlines = true);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    eng::Node* getTMXMap() const;
    const eng::Rect& getActRect() const { return actRect; }
    eng::Vec2 getHeroSpawnPoint() const { return heroSpawnPoint; }
    const std::vector<eng::Vec2>& getMobSpawnPoints() const { return mobSpawnPoints; }
    const std::vector<eng::Vec2>& getItemSpawnPoints() const { return itemSpawnPoints; }
    const eng::Vec2* getMobSpawnPoint(int i) const;
    const eng::Vec2* getItemSpawnPoint(int i) const;
    Portal* getPortal(const std::string& name) const;
    std::vector<std::string> getMapObjSchemes() const;
    // The tiled map under everything (z -10000).
    void addLayerToStage(eng::Node* node);
    void addMapObjToStage(eng::Node* node);
    void removeMapObjFromStage(eng::Node* node);
    // Whether the segment from (x1, y1) to (x2, y2) crosses a borderline.
    bool iscrossBorderline(float x1, float y1, float x2, float y2) const;

    // Strictly inside on both axes.
    static bool pointInRect(const eng::Rect& rect, eng::Vec2 p);
    // Segments that touch count as crossing.
    static bool segmentCross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d);

    std::string name;
    std::vector<std::vector<eng::Vec2>> borderlines;
    eng::RefPtr<eng::TileMap> tmxMap;
    eng::Rect actRect;
    eng::Vec2 heroSpawnPoint;
    std::vector<eng::Vec2> mobSpawnPoints, itemSpawnPoints;
    std::map<std::string, std::unique_ptr<Portal>> portals;
    std::vector<eng::RefPtr<eng::Sprite>> mapObjs;

private:
    void load(const std::string& file, bool withBorderlines);
    void read(const eng::TileMapInfo& info, const std::string& file, bool withBorderlines);
    void makeDecorations(const eng::TileMapInfo& info, const std::string& file);
};

// (p - o) x (q - o).
float mult(eng::Vec2 p, eng::Vec2 q, eng::Vec2 o);
// A debug dot of radius 4 on a node.
void _drawDebugPoint(eng::Node* node, float x, float y);

}  // namespace zel
