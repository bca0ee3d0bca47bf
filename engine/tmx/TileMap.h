#pragma once
// The scene node of a TMX map: one child layer node per tile layer, in file order. A layer
// draws the tiles of atlas tilesets; tiles of image collections (single-image decorations)
// are left to the game, which places them as sprites of its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/tmx/TileMapInfo.h"

namespace eng {

class Texture;

class TileMapLayer : public Node {
public:
    // The layer shares the map's data, so it stays valid when it outlives the map node.
    static TileMapLayer* create(std::shared_ptr<const TileMapInfo> map, size_t layerIndex);
    using Node::init;
    bool init(std::shared_ptr<const TileMapInfo> map, size_t layerIndex);

    const TileLayerInfo& getLayerInfo() const { return map_->layers[index_]; }
    const std::string& getLayerName() const { return getLayerInfo().name; }
    // Global id at a cell (row 0 at the top), flags stripped; 0 outside the layer.
    uint32_t getTileGIDAt(int col, int row) const;
    // Triangles of the atlas tiles in the layer's own space.
    std::vector<RenderVertex> buildVertices(const Texture** texture, size_t tilesetIndex) const;

    void draw(Renderer* r, const AffineTransform& transform) override;

private:
    std::shared_ptr<const TileMapInfo> map_;
    size_t index_ = 0;
    std::vector<RefPtr<Texture>> textures_;  // by tileset; null for collections and missing images
};

class TileMap : public Node {
public:
    // Loads a map of the content pack; null with an error line on failure.
    static TileMap* create(const std::string& fileName);
    static TileMap* createWithInfo(TileMapInfo info);
    using Node::init;
    bool init(TileMapInfo info);

    const TileMapInfo& getMapInfo() const { return *info_; }
    Size getMapSize() const { return Size(float(info_->width), float(info_->height)); }
    Size getTileSize() const { return Size(float(info_->tileWidth), float(info_->tileHeight)); }
    TileMapLayer* getLayer(const std::string& name) const;
    const std::vector<TileMapLayer*>& getLayers() const { return layers_; }
    const ObjectGroupInfo* getObjectGroup(const std::string& name) const { return info_->objectGroup(name); }
    std::vector<std::string> getTilesetImageNames() const { return info_->tilesetImageNames(); }

private:
    std::shared_ptr<const TileMapInfo> info_;
    std::vector<TileMapLayer*> layers_;  // children
};

}  // namespace eng
