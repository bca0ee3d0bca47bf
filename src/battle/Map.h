#pragma once
// The tiled map of one scene of a level: the walkable act area, the hero and enemy spawn
// points, the item points, the borderlines that block movement and the named portals.
//
// Stand-in: the map file is not read yet (the map loader fills these fields); a map made by
// name has no act area, points, borderlines or portals, and no tiled map node.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng { class Node; }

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

    explicit Map(const std::string& name);
    ~Map();

    eng::Node* getTMXMap() const { return tmxMap; }
    const eng::Rect& getActRect() const { return actRect; }
    eng::Vec2 getHeroSpawnPoint() const { return heroSpawnPoint; }
    const std::vector<eng::Vec2>& getMobSpawnPoints() const { return mobSpawnPoints; }
    const std::vector<eng::Vec2>& getItemSpawnPoints() const { return itemSpawnPoints; }
    const eng::Vec2* getMobSpawnPoint(int i) const;
    const eng::Vec2* getItemSpawnPoint(int i) const;
    Portal* getPortal(const std::string& name) const;
    void addLayerToStage(eng::Node* node);
    void addMapObjToStage(eng::Node* node);
    void removeMapObjFromStage(eng::Node* node);
    // Whether the segment from (x1, y1) to (x2, y2) crosses a borderline.
    bool iscrossBorderline(float x1, float y1, float x2, float y2) const;

    static bool pointInRect(const eng::Rect& rect, eng::Vec2 p);
    static bool segmentCross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d);

    std::string name;
    std::vector<std::vector<eng::Vec2>> borderlines;
    eng::Node* tmxMap = nullptr;
    eng::Rect actRect;
    eng::Vec2 heroSpawnPoint;
    std::vector<eng::Vec2> mobSpawnPoints, itemSpawnPoints;
    std::map<std::string, std::unique_ptr<Portal>> portals;
    std::vector<eng::Node*> mapObjs;
};

// (p - o) x (q - o).
float mult(eng::Vec2 p, eng::Vec2 q, eng::Vec2 o);

}  // namespace zel
