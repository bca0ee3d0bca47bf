#include "battle/Map.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace zel {

Map::Map(const std::string& mapName) : name(mapName) {}

Map::~Map() = default;

const eng::Vec2* Map::getMobSpawnPoint(int i) const {
    return i >= 0 && i < static_cast<int>(mobSpawnPoints.size()) ? &mobSpawnPoints[i] : nullptr;
}

const eng::Vec2* Map::getItemSpawnPoint(int i) const {
    return i >= 0 && i < static_cast<int>(itemSpawnPoints.size()) ? &itemSpawnPoints[i] : nullptr;
}

Portal* Map::getPortal(const std::string& portalName) const {
    auto it = portals.find(portalName);
    return it == portals.end() ? nullptr : it->second.get();
}

void Map::addLayerToStage(eng::Node* node) {
    if (!tmxMap || !node) return;
    tmxMap->setLocalZOrder(-10000);
    node->addChild(tmxMap, -10000);
}

void Map::addMapObjToStage(eng::Node* node) {
    if (!node) return;
    for (eng::Node* obj : mapObjs)
        if (!obj->getParent()) node->addChild(obj);
}

void Map::removeMapObjFromStage(eng::Node*) {
    for (eng::Node* obj : mapObjs) obj->removeFromParent();
}

float mult(eng::Vec2 p, eng::Vec2 q, eng::Vec2 o) { return (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y); }

bool Map::pointInRect(const eng::Rect& r, eng::Vec2 p) {
    return r.getMinX() < p.x && p.x < r.getMaxX() && r.getMinY() < p.y && p.y < r.getMaxY();
}

bool Map::segmentCross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d) {
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
    return mult(c, b, a) * mult(b, d, a) >= 0.f && mult(a, d, c) * mult(d, b, c) >= 0.f;
}

bool Map::iscrossBorderline(float x1, float y1, float x2, float y2) const {
    const eng::Vec2 a(x1, y1), b(x2, y2);
    for (const auto& line : borderlines)
        for (size_t i = 1; i < line.size(); ++i)
            if (segmentCross(a, b, line[i - 1], line[i])) return true;
    return false;
}

}  // namespace zel
