#pragma once
// A TMX map (orthogonal) read into plain data: tilesets, tile layers and object groups.
// Object positions are converted once, here, to the game's convention: origin bottom left,
// y up, so an object's (x, y) is its bottom-left corner. Polyline and polygon points stay
// as the file gives them: offsets from the object's position, y pointing down.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

// Global tile ids carry flip flags in their top bits.
constexpr uint32_t kTileFlipH = 0x80000000u, kTileFlipV = 0x40000000u, kTileFlipD = 0x20000000u,
                   kTileRotHex = 0x10000000u;
constexpr uint32_t kTileGidMask = 0x0FFFFFFFu;
inline uint32_t tileGid(uint32_t raw) { return raw & kTileGidMask; }

// The image of one tile of an image collection.
struct TileImage {
    std::string source;     // resolved against the folder of the file that names it
    std::string frameName;  // its file name without folders: the sprite frame of the decoration sheet
    int width = 0, height = 0;
};

struct TileInfo {
    int id = 0;  // local id within its tileset
    ValueMap properties;
    std::optional<TileImage> image;  // image collections only
};

struct TileSetInfo {
    int firstGid = 1;
    std::string name;
    std::string source;  // the .tsx it came from, "" when embedded
    int tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0, tileCount = 0, columns = 0;
    int offsetX = 0, offsetY = 0;  // drawing offset of its tiles, y down as in the file
    std::string image;             // atlas image, resolved against the tileset file's folder ("" for an image collection)
    int imageWidth = 0, imageHeight = 0;
    std::vector<TileInfo> tiles;   // tiles with properties or images, ascending ids
    ValueMap properties;

    bool isCollection() const { return image.empty(); }
    const TileInfo* tile(int localId) const;
};

struct TileLayerInfo {
    std::string name;
    int width = 0, height = 0;
    int tileX = 0, tileY = 0;          // legacy offset in tiles ("x", "y")
    float offsetX = 0, offsetY = 0;    // offset in pixels, y down as in the file
    float opacity = 1;
    bool visible = true;
    std::vector<uint32_t> gids;        // row-major, row 0 at the top; flags kept
    ValueMap properties;

    uint32_t gidAt(int col, int row) const { return tileGid(gids[static_cast<size_t>(row) * width + col]); }
};

enum class MapObjectShape { Rectangle, Ellipse, Point, Polyline, Polygon, Tile };

struct MapPoint {
    float x = 0, y = 0;
};

struct MapObject {
    int id = 0;
    std::string name, type;
    MapObjectShape shape = MapObjectShape::Rectangle;
    float x = 0, y = 0;  // bottom-left corner, y up (see flipY)
    float width = 0, height = 0, rotation = 0;
    uint32_t gid = 0;    // tile objects
    bool visible = true;
    std::vector<MapPoint> points;  // polyline / polygon offsets from the file's (x, y), y down
    ValueMap properties;           // typed: int, float, bool, string (string, color, file, object as text)
};

struct ObjectGroupInfo {
    std::string name;
    bool visible = true;
    float opacity = 1;
    float offsetX = 0, offsetY = 0;  // pixels, y down as in the file
    std::vector<MapObject> objects;
    ValueMap properties;

    const MapObject* object(const std::string& objectName) const;
};

// Reads a tileset or object template file named by a map (its name resolved against the
// folder of the file that names it); nullopt when it cannot be read.
using TmxFileReader = std::function<std::optional<std::string>(const std::string& name)>;

struct TileMapInfo {
    int width = 0, height = 0;            // in tiles
    int tileWidth = 0, tileHeight = 0;    // in pixels
    std::vector<TileSetInfo> tilesets;    // ascending firstGid
    std::vector<TileLayerInfo> layers;    // file order (bottom first)
    std::vector<ObjectGroupInfo> objectGroups;
    ValueMap properties;

    float pixelHeight() const { return static_cast<float>(height) * tileHeight; }
    // The one conversion from the file's top-down y to the game's bottom-up y.
    float flipY(float topDownY, float objectHeight) const { return pixelHeight() - topDownY - objectHeight; }

    const TileLayerInfo* layer(const std::string& name) const;
    const ObjectGroupInfo* objectGroup(const std::string& name) const;
    // The tileset that holds a global id, or null (0 and unknown ids).
    const TileSetInfo* tilesetFor(uint32_t gid) const;
    // The image of a collection tile, or null.
    const TileImage* tileImage(uint32_t gid) const;
    // The image names of the tilesets: an atlas tileset gives its image's file name, an image
    // collection its name followed by ".png" (the sheet its tiles are packed into).
    std::vector<std::string> tilesetImageNames() const;

    // Parses .tmx text. fileName names the map in errors; readFile loads external tilesets and
    // object templates (.tx). An object made from a template takes the template's object, with
    // its own attributes, shape and properties over it; a template's tileset is the map's copy
    // of the same .tsx, or is added after the map's tilesets. False with error on any malformed
    // input.
    static bool parse(const std::string& xml, const std::string& fileName, const TmxFileReader& readFile,
                      TileMapInfo& out, std::string& error);
    // Loads a map of the content pack through FileUtils; null result and an error line on failure.
    static std::optional<TileMapInfo> load(const std::string& name);
};

// For the asset checker: parses the map at a full path (tilesets beside it).
bool checkMapFile(const std::string& path, std::string& error);

}  // namespace eng
