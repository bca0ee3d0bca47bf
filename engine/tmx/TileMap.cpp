/*
 * Builds the nodes of a parsed map and turns atlas tiles into textured triangles. The map node
 * moves the parsed data into shared const storage, and each layer keeps a reference to it plus its
 * own index. Drawing makes one pass per tileset, rebuilding that tileset's vertices from the
 * layer's ids, so tiles of a later tileset cover those of an earlier one within the layer.
 */
#include "engine/tmx/TileMap.h"

#include <algorithm>
#include <utility>

#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {

TileMapLayer* TileMapLayer::create(std::shared_ptr<const TileMapInfo> map, size_t layerIndex) {
    return createWith<TileMapLayer>(std::move(map), layerIndex);
}

bool TileMapLayer::init(std::shared_ptr<const TileMapInfo> info, size_t layerIndex) {
    // This check guards getLayerInfo(), which indexes the layers without a test of its own.
    if (!info || layerIndex >= info->layers.size()) return false;
    map_ = std::move(info);
    const TileMapInfo& map = *map_;
    index_ = layerIndex;
    const TileLayerInfo& l = getLayerInfo();
    setName(l.name);
    setContentSize(Size(float(l.width * map.tileWidth), float(l.height * map.tileHeight)));
    // The file's offsets point down; the layer moves down by them.
    setPosition(float(l.tileX * map.tileWidth) + l.offsetX, -(float(l.tileY * map.tileHeight) + l.offsetY));
    setVisible(l.visible);
    // The clamp keeps the product within a byte, and adding 0.5 rounds it: 0.5 becomes 127.5, then
    // 128.
    setOpacity(static_cast<uint8_t>(std::clamp(l.opacity, 0.f, 1.f) * 255.f + 0.5f));
    // One entry per tileset, null ones included, so that textures_ and the map's tilesets share an
    // index.
    for (const TileSetInfo& ts : map.tilesets)
        textures_.emplace_back(ts.isCollection() ? nullptr : TextureCache::instance().addImage(ts.image));
    return true;
}

uint32_t TileMapLayer::getTileGIDAt(int col, int row) const {
    const TileLayerInfo& l = getLayerInfo();
    if (col < 0 || row < 0 || col >= l.width || row >= l.height) return 0;
    return l.gidAt(col, row);
}

// Gives an empty list for a collection, a missing texture or a tileset without columns; the last
// would divide by zero below.
std::vector<RenderVertex> TileMapLayer::buildVertices(const Texture** texture, size_t tilesetIndex) const {
    std::vector<RenderVertex> out;
    const TileSetInfo& ts = map_->tilesets[tilesetIndex];
    const Texture* tex = textures_[tilesetIndex].get();
    if (texture) *texture = tex;
    if (ts.isCollection() || !tex || ts.columns <= 0) return out;
    const TileLayerInfo& l = getLayerInfo();
    const float texW = float(tex->getPixelsWide()), texH = float(tex->getPixelsHigh());
    const Color4B color = premultiplied(getDisplayedColor(), getDisplayedOpacity());
    for (int row = 0; row < l.height; ++row) {
        for (int col = 0; col < l.width; ++col) {
            const uint32_t raw = l.gids[size_t(row) * l.width + col];
            const uint32_t gid = tileGid(raw);
            // Comparing addresses works because the shared tilesets are const and stay in place.
            // It puts each cell in the pass of the one tileset that owns its id.
            if (gid == 0 || map_->tilesetFor(gid) != &ts) continue;
            const int local = int(gid - uint32_t(ts.firstGid));
            // With a margin of 1, spacing of 2, 16-pixel tiles and 4 columns, local id 5 is column
            // 1, row 1, so px is 1 + 1 * 18 = 19.
            const float px = float(ts.margin + (local % ts.columns) * (ts.tileWidth + ts.spacing));
            const float py = float(ts.margin + (local / ts.columns) * (ts.tileHeight + ts.spacing));
            float u0 = px / texW, u1 = (px + float(ts.tileWidth)) / texW;
            float v0 = py / texH, v1 = (py + float(ts.tileHeight)) / texH;  // v0 = top
            QuadUV uv{u0, v1, u1, v1, u0, v0, u1, v0};
            // The diagonal flip first (an x/y swap: bottom-left and top-right trade places), then
            // the horizontal and vertical ones.
            if (raw & kTileFlipD) std::swap(uv.blU, uv.trU), std::swap(uv.blV, uv.trV);
            if (raw & kTileFlipH) {
                std::swap(uv.blU, uv.brU), std::swap(uv.blV, uv.brV);
                std::swap(uv.tlU, uv.trU), std::swap(uv.tlV, uv.trV);
            }
            if (raw & kTileFlipV) {
                std::swap(uv.blU, uv.tlU), std::swap(uv.blV, uv.tlV);
                std::swap(uv.brU, uv.trU), std::swap(uv.brV, uv.trV);
            }
            // A tile stands on the bottom edge of its cell.
            const Vec2 origin(float(col * map_->tileWidth + ts.offsetX),
                              float((l.height - row - 1) * map_->tileHeight - ts.offsetY));
            // The origin counts rows from the bottom: in a layer 10 rows high with 16-pixel cells,
            // row 0 starts at 9 * 16 = 144.
            appendQuad(out, AffineTransform::IDENTITY, Rect(origin, Size(float(ts.tileWidth), float(ts.tileHeight))),
                       uv, color);
        }
    }
    return out;
}

// The vertices are moved by the node's transform here, before they reach the renderer.
void TileMapLayer::draw(Renderer* r, const AffineTransform& transform) {
    if (!r) return;
    for (size_t i = 0; i < map_->tilesets.size(); ++i) {
        const Texture* tex = nullptr;
        std::vector<RenderVertex> v = buildVertices(&tex, i);
        if (v.empty()) continue;
        for (RenderVertex& p : v) p.pos = transform.apply(p.pos);
        r->drawTriangles(tex, v, BlendFunc::alphaPremultiplied(), nullptr);
    }
}

TileMap* TileMap::create(const std::string& fileName) {
    std::optional<TileMapInfo> info = TileMapInfo::load(fileName);
    return info ? createWithInfo(std::move(*info)) : nullptr;
}

TileMap* TileMap::createWithInfo(TileMapInfo info) { return createWith<TileMap>(std::move(info)); }

bool TileMap::init(TileMapInfo info) {
    // The data must be shared before the loop, as each layer takes its own reference to info_.
    info_ = std::make_shared<const TileMapInfo>(std::move(info));
    setContentSize(Size(float(info_->width * info_->tileWidth), float(info_->height * info_->tileHeight)));
    for (size_t i = 0; i < info_->layers.size(); ++i) {
        TileMapLayer* layer = TileMapLayer::create(info_, i);
        addChild(layer, int(i));
        layers_.push_back(layer);
    }
    return true;
}

// With duplicate names the first layer in file order is returned.
TileMapLayer* TileMap::getLayer(const std::string& name) const {
    for (TileMapLayer* l : layers_)
        if (l->getLayerName() == name) return l;
    return nullptr;
}

}  // namespace eng
