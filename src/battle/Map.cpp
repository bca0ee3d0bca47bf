/*
 * Turns a parsed tile map into the data a battle scene needs: the act area, spawn and item points,
 * borderlines, portals and decoration sprites. The constructors end in read(), either through
 * load() or with map info supplied by the caller, and read() finishes with makeDecorations(). The
 * act area, portals and borderlines are stored with y doubled, while spawn and item points keep
 * the y of the map, so the two kinds must not be compared directly. Afterwards the object answers
 * lookups and crossing tests, and its nodes can be put on a stage and taken off again.
 */
#include "battle/Map.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/media/DrawNode.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/tmx/TileMap.h"
#include "engine/tmx/TileMapInfo.h"
#include "resource/ResourceManager.h"

namespace zel {

Map::Map(const std::string& mapName) : name(mapName) { load(mapName + ".tmx", true); }

Map::Map(int id) : name("map_" + std::to_string(id)) { load(name + ".tmx", false); }

// Leaves tmxMap null, so getTMXMap() gives null, addLayerToStage() does nothing and
// getMapObjSchemes() is empty.
Map::Map(const std::string& mapName, const eng::TileMapInfo& info, bool withBorderlines) : name(mapName) {
    read(info, mapName + ".tmx", withBorderlines);
}

// Detaches the nodes as well as dropping the references, so that a stage which still has them as
// children does not go on showing a map that is gone.
Map::~Map() {
    if (tmxMap) tmxMap->removeFromParent();
    for (auto& obj : mapObjs) obj->removeFromParent();
}

void Map::load(const std::string& file, bool withBorderlines) {
    tmxMap.reset(eng::TileMap::create(file));
    // The object stays usable without a map: its lists are empty and the lookups by index or name
    // give null.
    if (!tmxMap) {
        ENG_ERROR("%s: the map cannot be read; the scene has no map", file.c_str());
        return;
    }
    read(tmxMap->getMapInfo(), file, withBorderlines);
}

namespace {

int intProperty(const eng::ValueMap& props, const char* key, int fallback) {
    auto it = props.find(key);
    return it == props.end() ? fallback : it->second.asInt();
}

}  // namespace

void Map::read(const eng::TileMapInfo& info, const std::string& file, bool withBorderlines) {
    const char* f = file.c_str();
    // 1. Decoration sheets.
    for (const std::string& image : info.tilesetImageNames()) {
        // Cuts the name at ".png": "trees.png" gives "mapobj/trees.plist". A name without it is
        // used whole. The sheets must be loaded before makeDecorations(), which creates its
        // sprites by frame name.
        const std::string sheet = "mapobj/" + image.substr(0, image.find(".png")) + ".plist";
        if (!eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet))
            ENG_ERROR("%s: decoration sheet %s cannot be read", f, sheet.c_str());
    }
    // 2. Act area.
    const eng::ObjectGroupInfo* area = info.objectGroup(ACT_AREA);
    // The group and the object inside it carry the same name.
    const eng::MapObject* act = area ? area->object(ACT_AREA) : nullptr;
    if (act) {
        // Example: an object at y 100 with height 150 becomes y 200 with height 300; x and width
        // stay as they are.
        actRect = eng::Rect(act->x, 2.f * act->y, act->width, 2.f * act->height);
    } else {
        ENG_ERROR("%s: no object \"%s\" in group \"%s\"; the act area is the whole map", f, ACT_AREA, ACT_AREA);
        actRect = eng::Rect(0.f, 0.f, float(info.width * info.tileWidth), 2.f * info.pixelHeight());
    }
    // 3, 4. Spawn and item points.
    if (const eng::ObjectGroupInfo* spawns = info.objectGroup(SPAWN_INFO)) {
        for (const eng::MapObject& o : spawns->objects) {
            // Objects with any other name become mob points in file order, and getMobSpawnPoint()
            // finds them by that position. Inserting one in the middle of the group therefore
            // shifts the later indices; the hero's object takes no index. If several objects have
            // the hero's name, the last one counts.
            if (o.name == HERO_SPAWN)
                heroSpawnPoint = eng::Vec2(o.x, o.y);
            else
                mobSpawnPoints.emplace_back(o.x, o.y);
        }
    } else {
        ENG_ERROR("%s: no group \"%s\"; the map has no spawn points", f, SPAWN_INFO);
    }
    if (const eng::ObjectGroupInfo* items = info.objectGroup(ITEM)) {
        for (const eng::MapObject& o : items->objects) itemSpawnPoints.emplace_back(o.x, o.y);
    } else {
        ENG_ERROR("%s: no group \"%s\"; the map has no item points", f, ITEM);
    }
    // 5. Borderlines.
    if (const eng::ObjectGroupInfo* lines = withBorderlines ? info.objectGroup(BORDERLINE) : nullptr) {
        for (const eng::MapObject& o : lines->objects) {
            std::vector<eng::Vec2> line;
            line.reserve(o.points.size());
            // Points are relative to their object and their y runs the other way, so it is
            // subtracted before doubling. Example: an object at (50, 100) with a point (10, -20)
            // gives (60, 240).
            for (const eng::MapPoint& p : o.points) line.emplace_back(o.x + p.x, 2.f * (o.y - p.y));
            borderlines.push_back(std::move(line));
        }
    }
    // 6. Portals; of two with one name the first wins.
    if (const eng::ObjectGroupInfo* ports = info.objectGroup(PORT)) {
        for (const eng::MapObject& o : ports->objects) {
            if (portals.count(o.name)) continue;
            auto portal = std::make_unique<Portal>(o.x, 2.f * o.y, o.width, 2.f * o.height);
            // The fallback of -1 marks a portal without the property, which becomes NONE. A value
            // of 1 is ACTIVE, and others, such as 0, are INACTIVE.
            const int active = intProperty(o.properties, "isActivate", -1);
            portal->setActivate(active == -1 ? Portal::NONE : active == 1 ? Portal::ACTIVE : Portal::INACTIVE);
            portals.emplace(o.name, std::move(portal));
        }
    } else {
        ENG_ERROR("%s: no group \"%s\"; the map has no portals", f, PORT);
    }
    makeDecorations(info, file);
}

void Map::makeDecorations(const eng::TileMapInfo& info, const std::string& file) {
    const ResourceManager& rm = ResourceManager::instance();
    const float tw = float(info.tileWidth), th = float(info.tileHeight);
    for (const eng::TileLayerInfo& layer : info.layers) {
        const float ox = layer.tileX * tw, oy = layer.tileY * th;
        for (int r = 0; r < layer.height; ++r) {
            for (int c = 0; c < layer.width; ++c) {
                const uint32_t gid = layer.gidAt(c, r);
                // Id 0 is an empty cell in the tile map format, and an id without an image has
                // nothing to draw.
                const eng::TileImage* image = gid ? info.tileImage(gid) : nullptr;
                if (!image) continue;
                eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(image->frameName);
                if (!sprite) {
                    ENG_ERROR("%s: no sprite frame \"%s\" for a decoration; skipped", file.c_str(),
                              image->frameName.c_str());
                    continue;
                }
                const MapObjConfig* cfg = rm.getMapObjConfig(image->frameName.c_str());
                // Stands in for a sprite without configuration: origin 0, 0 and neither back nor
                // front. It lives as long as this pass of the loop, which is as long as cfg is
                // used.
                const MapObjConfig none{};
                if (!cfg) cfg = &none;
                // A size of zero is taken as 1, because the anchor below divides by it.
                const float w = image->width > 0 ? float(image->width) : 1.f;
                const float h = image->height > 0 ? float(image->height) : 1.f;
                // The anchor is a fraction of the image, and the same origin is added to the
                // position, so the picture stays on its cell while its position marks the origin.
                // Example: origin x 30 in an image 120 wide gives anchor 0.25, and a cell at x 64
                // gives position 94.
                sprite->setAnchorPoint(eng::Vec2(cfg->origx / w, cfg->origy / h));
                const float x = c * tw + ox + cfg->origx;
                // Rows are counted from the top but y grows upwards, so the last row of a layer
                // ends up at the layer's own offset.
                const float y = float(layer.height - r - 1) * th + oy + cfg->origy;
                sprite->setPosition(eng::Vec2(x, y));
                // Without a back or front flag, a smaller y is drawn in front: y 100 gives 800, y
                // 150 gives 700. If both flags are set, back wins.
                sprite->setLocalZOrder(cfg->back ? -1 : cfg->front ? 1001 : 1000 - static_cast<int>(2.f * y));
                mapObjs.emplace_back(sprite);
            }
        }
    }
}

eng::Node* Map::getTMXMap() const { return tmxMap.get(); }

// The result points into the vector, so it is good only while this map exists and the list is not
// changed.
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

std::vector<std::string> Map::getMapObjSchemes() const {
    return tmxMap ? tmxMap->getTilesetImageNames() : std::vector<std::string>{};
}

void Map::addLayerToStage(eng::Node* node) {
    if (!tmxMap || !node) return;
    // Taken off its old parent first, so the map can move from one stage to another; tmxMap keeps
    // it alive in between.
    tmxMap->removeFromParent();
    node->addChild(tmxMap.get(), -10000);
}

void Map::addMapObjToStage(eng::Node* node) {
    if (!node) return;
    // Sprites that already have a parent are left there. Repeating the call is harmless, but
    // moving them to another stage needs removeMapObjFromStage() first.
    for (auto& obj : mapObjs)
        if (!obj->getParent()) node->addChild(obj.get(), obj->getLocalZOrder());
}

void Map::removeMapObjFromStage(eng::Node* node) {
    for (auto& obj : mapObjs)
        if (obj->getParent() == node) obj->removeFromParent();
}

// The sign tells on which side of the line from o to p the point q lies, and zero means all three
// are in line. Example: p (1, 0), q (0, 1), o (0, 0) gives 1.
float mult(eng::Vec2 p, eng::Vec2 q, eng::Vec2 o) { return (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y); }

bool Map::pointInRect(const eng::Rect& r, eng::Vec2 p) {
    return r.getMinX() < p.x && p.x < r.getMaxX() && r.getMinY() < p.y && p.y < r.getMaxY();
}

bool Map::segmentCross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d) {
    // Segments whose bounding boxes are apart cannot meet. This test also decides for segments on
    // one line, where the products below are all zero.
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
    // A negative product means that c and d lie on the same side of the line through a and b; the
    // next line asks the same of a and b. For (0, 0)-(4, 4) and (0, 4)-(4, 0) both products are
    // 256, so they cross.
    if (mult(c, b, a) * mult(b, d, a) < 0.f) return false;
    return !(mult(a, d, c) * mult(d, b, c) < 0.f);
}

// The stored lines have doubled y, so the arguments must be on that scale too. A line is not
// closed: its last point is not joined to its first.
bool Map::iscrossBorderline(float x1, float y1, float x2, float y2) const {
    const eng::Vec2 a(x1, y1), b(x2, y2);
    for (const auto& line : borderlines) {
        if (line.size() < 2) continue;  // a broken line blocks nothing, the others still do
        for (size_t i = 1; i < line.size(); ++i)
            if (segmentCross(a, b, line[i - 1], line[i])) return true;
    }
    return false;
}

void _drawDebugPoint(eng::Node* node, float x, float y) {
    if (!node) return;
    eng::DrawNode* dot = eng::DrawNode::create();
    dot->drawDot(eng::Vec2(x, y), 4.f, eng::Color4F(1.f, 0.3f, 0.3f, 1.f));
    node->addChild(dot, 1000);
}

}  // namespace zel
