/*
 * Parses a TMX map, with the tileset and template files it names, into plain data and answers
 * lookups on it. A parser reads the tilesets first and sorts them by first id, because layers and
 * objects check their tile ids against that list. Object templates may add tilesets at its end
 * while objects are read. File names are resolved inside the content folder, and files come
 * through a reader passed in by the caller. The first error stops the parse and leaves the result
 * empty.
 */
#include "engine/tmx/TileMapInfo.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/tmx/TileData.h"

namespace eng {

namespace {

// The value is 16,777,216, for example a layer of 4096 by 4096 cells. Both the map size and each
// layer size are held to it.
constexpr long kMaxTiles = 1L << 24;  // guards the allocation of a malformed layer

// Joins a relative name to a folder and folds "." and ".."; "" when it is absolute or climbs
// above the folder's root.
std::string resolveName(const std::string& folder, const std::string& name) {
    // The colon test refuses drive letters and URL schemes wherever they stand in the name.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos) return {};
    std::vector<std::string> parts;
    auto push = [&](const std::string& path) {
        size_t start = 0;
        // The bound is <= so that a path ending in a slash, or an empty folder, still ends
        // cleanly: it gives one empty part, which is skipped.
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            const std::string part = path.substr(start, end - start);
            if (part == "..") {
                // The folder's parts are pushed first, so ".." may use them up but go no further:
                // "maps" with "../tiles/a.png" gives "tiles/a.png", while "../../a.png" fails.
                if (parts.empty()) return false;
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        return true;
    };
    if (!push(folder) || !push(name) || parts.empty()) return {};
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// "maps/town.tmx" gives "maps"; a name without a slash gives an empty folder, which resolveName
// takes as the root.
std::string folderOf(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

std::string baseName(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Strict number reads: the whole attribute must be a number.
bool readInt(const pugi::xml_node& n, const char* attr, int& out, bool required) {
    const pugi::xml_attribute a = n.attribute(attr);
    // An absent optional attribute leaves out untouched, so the caller's default stands. A
    // malformed one fails even when it is optional.
    if (!a) return !required;
    const char* s = a.value();
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // end == s means no digits were found, as in an empty attribute; the second test refuses
    // trailing text such as "16px".
    if (end == s || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool readFloat(const pugi::xml_node& n, const char* attr, float& out) {
    const pugi::xml_attribute a = n.attribute(attr);
    if (!a) return true;
    const char* s = a.value();
    char* end = nullptr;
    const float v = std::strtof(s, &end);
    // strtof accepts "inf" and "nan", and turns an overflow into infinity, so the finite test is
    // needed as well.
    if (end == s || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// An absent attribute counts as visible, and numbers other than 0 and 1 are refused.
bool readVisible(const pugi::xml_node& n, bool& out) {
    int v = 1;
    if (!readInt(n, "visible", v, false) || (v != 0 && v != 1)) return false;
    out = v == 1;
    return true;
}

// One parser serves one map. It keeps references to the file name, reader and error string, which
// must outlive it, and its template cache holds id offsets that are right only for the map being
// read.
class TmxParser {
public:
    TmxParser(const std::string& file, const TmxFileReader& read, std::string& error)
        : file_(file), read_(read), error_(error) {}

    bool map(const pugi::xml_node& m, TileMapInfo& out);

private:
    // Returns false so that a caller can report and leave in one statement. The message starts
    // with the map's file name even when the trouble is in a tileset or template; the caller's
    // text names that one.
    bool fail(const std::string& what) {
        error_ = file_ + ": " + what;
        return false;
    }
    // An object template (.tx): its object, and where the ids of its tileset start in it
    // and in the map.
    struct Template {
        // The document owns the nodes and object is only a handle into it, so the two must live
        // together.
        pugi::xml_document doc;
        pugi::xml_node object;
        uint32_t firstGid = 0, mapFirstGid = 0;  // 0: no tileset
    };

    bool properties(const pugi::xml_node& owner, ValueMap& out, const std::string& who);
    // A <tileset> element of a file in `folder`, embedded or naming a .tsx.
    bool tileset(const pugi::xml_node& ts, const std::string& folder, const std::string& prefix, TileSetInfo& info);
    bool tilesetBody(const pugi::xml_node& ts, const std::string& folder, TileSetInfo& info, const std::string& who);
    bool layer(const pugi::xml_node& l, TileMapInfo& out);
    bool objectGroup(const pugi::xml_node& g, TileMapInfo& out);
    bool points(const char* text, std::vector<MapPoint>& out);
    const Template* loadTemplate(const std::string& source, const std::string& who, TileMapInfo& out);
    bool applyTemplate(const pugi::xml_node& instance, const std::string& who, TileMapInfo& out,
                       pugi::xml_document& merged);

    const std::string& file_;
    const TmxFileReader& read_;
    std::string& error_;
    // A template used by many objects is read once, and its tileset is added to the map at most
    // once.
    std::map<std::string, std::unique_ptr<Template>> templates_;  // by resolved name
};

// How many global ids a tileset takes.
uint32_t idSpan(const TileSetInfo& ts) {
    // A declared count wins; the other branches estimate the span when the count is zero.
    if (ts.tileCount > 0) return static_cast<uint32_t>(ts.tileCount);
    if (ts.isCollection()) return ts.tiles.empty() ? 1u : static_cast<uint32_t>(ts.tiles.back().id) + 1;
    // The last row has no spacing after it, so one spacing is added before dividing. With a height
    // of 70, margin 1, spacing 2 and 16-pixel tiles, (70 - 2 + 2) / 18 gives 3 rows.
    const int rows = (ts.imageHeight - 2 * ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing);
    return static_cast<uint32_t>(std::max(1, std::max(1, ts.columns) * std::max(1, rows)));
}

// Converts each property to a typed value, with string as the default type. A name that appears
// twice keeps its last value.
bool TmxParser::properties(const pugi::xml_node& owner, ValueMap& out, const std::string& who) {
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        const std::string name = p.attribute("name").value();
        if (name.empty()) return fail(who + ": a property without a name");
        const std::string type = p.attribute("type") ? p.attribute("type").value() : "string";
        const pugi::xml_attribute valueAttr = p.attribute("value");
        const std::string text = valueAttr ? valueAttr.value() : p.text().get();  // multi-line strings
        const std::string whoP = who + ": property \"" + name + "\"";
        if (type == "int") {
            char* end = nullptr;
            const long v = std::strtol(text.c_str(), &end, 10);
            // Empty text needs its own test: strtol would stop at the terminator and the property
            // would pass as 0.
            if (text.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return fail(whoP + " is not an int");
            out[name] = Value(static_cast<int>(v));
        } else if (type == "float") {
            char* end = nullptr;
            const float v = std::strtof(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(v)) return fail(whoP + " is not a float");
            out[name] = Value(v);
        } else if (type == "bool") {
            if (text != "true" && text != "false") return fail(whoP + " is not a bool");
            out[name] = Value(text == "true");
        } else if (type == "string" || type == "color" || type == "file" || type == "object") {
            // Colors, file names and object references are kept as their text; nothing is resolved
            // or decoded here.
            out[name] = Value(text);
        } else {
            return fail(whoP + " has unsupported type \"" + type + "\"");
        }
    }
    return true;
}

// Fills the tileset from an element that is either embedded or the root of its own file. An
// element with an image is an atlas, one without is a collection of single images. The folder is
// that of the file holding the element, as image names are relative to it. The first id is left to
// tileset().
bool TmxParser::tilesetBody(const pugi::xml_node& ts, const std::string& folder, TileSetInfo& info,
                            const std::string& who) {
    info.name = ts.attribute("name").value();
    if (!readInt(ts, "tilewidth", info.tileWidth, true) || !readInt(ts, "tileheight", info.tileHeight, true) ||
        info.tileWidth <= 0 || info.tileHeight <= 0)
        return fail(who + ": missing or invalid tile size");
    // Negative values are refused here so that tile size plus spacing, used as a divisor below and
    // in idSpan, stays positive.
    if (!readInt(ts, "spacing", info.spacing, false) || !readInt(ts, "margin", info.margin, false) ||
        !readInt(ts, "tilecount", info.tileCount, false) || !readInt(ts, "columns", info.columns, false) ||
        info.spacing < 0 || info.margin < 0 || info.tileCount < 0 || info.columns < 0)
        return fail(who + ": invalid spacing, margin, tilecount or columns");
    if (pugi::xml_node off = ts.child("tileoffset"))
        if (!readInt(off, "x", info.offsetX, false) || !readInt(off, "y", info.offsetY, false))
            return fail(who + ": invalid tileoffset");
    if (pugi::xml_node img = ts.child("image")) {
        info.image = resolveName(folder, img.attribute("source").value());
        if (info.image.empty()) return fail(who + ": invalid image source");
        if (!readInt(img, "width", info.imageWidth, false) || !readInt(img, "height", info.imageHeight, false))
            return fail(who + ": invalid image size");
    }
    if (!properties(ts, info.properties, who)) return false;
    for (pugi::xml_node t : ts.children("tile")) {
        TileInfo tile;
        if (!readInt(t, "id", tile.id, true) || tile.id < 0) return fail(who + ": a tile without a valid id");
        const std::string whoT = who + ": tile " + std::to_string(tile.id);
        if (!properties(t, tile.properties, whoT)) return false;
        if (pugi::xml_node img = t.child("image")) {
            TileImage ti;
            ti.source = resolveName(folder, img.attribute("source").value());
            if (ti.source.empty()) return fail(whoT + ": invalid image source");
            ti.frameName = baseName(ti.source);
            if (!readInt(img, "width", ti.width, false) || !readInt(img, "height", ti.height, false) || ti.width < 0 ||
                ti.height < 0)
                return fail(whoT + ": invalid image size");
            tile.image = ti;
        }
        info.tiles.push_back(std::move(tile));
    }
    // TileSetInfo::tile() searches by halves and needs this order. It also puts equal ids side by
    // side for the next check and the highest id last.
    std::sort(info.tiles.begin(), info.tiles.end(), [](const TileInfo& a, const TileInfo& b) { return a.id < b.id; });
    for (size_t i = 1; i < info.tiles.size(); ++i)
        if (info.tiles[i].id == info.tiles[i - 1].id) return fail(who + ": tile " + std::to_string(info.tiles[i].id) + " defined twice");
    if (info.image.empty()) {
        for (const TileInfo& t : info.tiles)
            if (!t.image) return fail(who + ": tile " + std::to_string(t.id) + " of an image collection has no image");
        // Ids may have gaps, so the count comes from the highest one: ids 0, 3 and 7 give 8, not
        // 3.
        if (info.tileCount == 0 && !info.tiles.empty()) info.tileCount = info.tiles.back().id + 1;
    } else if (info.columns == 0 && info.imageWidth > 0) {
        // Works out the columns when the file gives none. A width of 74 with margin 1, spacing 2
        // and 16-pixel tiles gives (74 - 2 + 2) / 18 = 4.
        info.columns = std::max(1, (info.imageWidth - 2 * info.margin + info.spacing) / (info.tileWidth + info.spacing));
    }
    return true;
}

bool TmxParser::tileset(const pugi::xml_node& ts, const std::string& folder, const std::string& prefix,
                        TileSetInfo& info) {
    // The first id belongs to the place that uses the tileset, so it is read from this element and
    // never from the external file.
    if (!readInt(ts, "firstgid", info.firstGid, true) || info.firstGid < 1)
        return fail(prefix + "a tileset without a valid firstgid");
    const std::string source = ts.attribute("source").value();
    if (source.empty()) return tilesetBody(ts, folder, info, prefix + "tileset \"" + ts.attribute("name").value() + "\"");
    const std::string name = resolveName(folder, source);
    const std::string who = prefix + "tileset \"" + source + "\"";
    if (name.empty()) return fail(who + ": the name leaves the content folder");
    // An empty reader is treated like a file that cannot be read.
    const auto text = read_ ? read_(name) : std::nullopt;
    if (!text) return fail(who + ": cannot read the file");
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) return fail(who + ": not XML");
    const pugi::xml_node root = doc.child("tileset");
    if (!root) return fail(who + ": no <tileset>");
    // The resolved name is stored, not the written one, so that loadTemplate can recognise the
    // same file reached from another folder.
    info.source = name;
    // Images are now relative to the tileset file: "tiles/ground.tsx" with "ground.png" gives
    // "tiles/ground.png", wherever the map lies.
    return tilesetBody(root, folderOf(name), info, who);
}

// Reads one tile layer. The tilesets must be in out already, because each non-empty cell is
// checked against them at the end.
bool TmxParser::layer(const pugi::xml_node& l, TileMapInfo& out) {
    TileLayerInfo info;
    info.name = l.attribute("name").value();
    const std::string who = "layer \"" + info.name + "\"";
    // The map's size is the default for a layer that gives none of its own.
    info.width = out.width;
    info.height = out.height;
    if (!readInt(l, "width", info.width, false) || !readInt(l, "height", info.height, false) || info.width <= 0 ||
        info.height <= 0 || static_cast<long>(info.width) * info.height > kMaxTiles)
        return fail(who + ": invalid size");
    if (!readInt(l, "x", info.tileX, false) || !readInt(l, "y", info.tileY, false) ||
        !readFloat(l, "offsetx", info.offsetX) || !readFloat(l, "offsety", info.offsetY) ||
        !readFloat(l, "opacity", info.opacity) || !readVisible(l, info.visible))
        return fail(who + ": invalid offset, opacity or visibility");
    if (!properties(l, info.properties, who)) return false;
    const pugi::xml_node data = l.child("data");
    if (!data) return fail(who + ": no <data>");
    if (data.child("chunk")) return fail(who + ": infinite maps are not supported");
    const size_t count = static_cast<size_t>(info.width) * info.height;
    const std::string encoding = data.attribute("encoding").value();
    if (encoding.empty()) {  // one <tile gid> element per cell
        for (pugi::xml_node t : data.children("tile")) {
            // Testing before the push stops an overlong list at the size of the layer.
            if (info.gids.size() == count) return fail(who + ": more tiles than the layer holds");
            // A tile element without a gid reads as 0, which is an empty cell.
            const unsigned long long gid = t.attribute("gid").as_ullong(0);
            if (gid > UINT32_MAX) return fail(who + ": tile id out of range");
            info.gids.push_back(static_cast<uint32_t>(gid));
        }
        if (info.gids.size() != count) return fail(who + ": fewer tiles than the layer holds");
    } else {
        std::string why;
        if (!tmx::decodeTileData(data.text().get(), encoding, data.attribute("compression").value(), count, info.gids, why))
            return fail(who + ": " + why);
    }
    // Flip bits are stripped for the check only; the stored ids keep them for drawing. An id that
    // falls in a gap of a collection is refused too, as tilesetFor() gives null for it.
    for (uint32_t raw : info.gids) {
        const uint32_t gid = tileGid(raw);
        if (gid != 0 && !out.tilesetFor(gid)) return fail(who + ": tile id " + std::to_string(gid) + " belongs to no tileset");
    }
    out.layers.push_back(std::move(info));
    return true;
}

// Reads pairs parted by spaces: "0,0 32,-16" gives two points. The y values are stored as written,
// without the flip applied to the object's own y. A list without points counts as an error.
bool TmxParser::points(const char* text, std::vector<MapPoint>& out) {
    const char* s = text;
    while (*s) {
        while (std::isspace(static_cast<unsigned char>(*s))) ++s;
        if (!*s) break;
        char* end = nullptr;
        const float x = std::strtof(s, &end);
        if (end == s || *end != ',') return false;
        s = end + 1;
        const float y = std::strtof(s, &end);
        // A pair must end at a space or at the end of the text, so "1,2,3" fails at its second
        // comma.
        if (end == s || (*end && !std::isspace(static_cast<unsigned char>(*end)))) return false;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        out.push_back({x, y});
        s = end;
    }
    return !out.empty();
}

// Reads a group and its objects. An object that names a template is first merged with it into a
// temporary document, and from then on both kinds take the same path.
bool TmxParser::objectGroup(const pugi::xml_node& g, TileMapInfo& out) {
    ObjectGroupInfo group;
    group.name = g.attribute("name").value();
    const std::string who = "object group \"" + group.name + "\"";
    if (!readVisible(g, group.visible) || !readFloat(g, "opacity", group.opacity) ||
        !readFloat(g, "offsetx", group.offsetX) || !readFloat(g, "offsety", group.offsetY))
        return fail(who + ": invalid offset, opacity or visibility");
    if (!properties(g, group.properties, who)) return false;
    for (pugi::xml_node instance : g.children("object")) {
        // o may become a handle into this document, so it has to live until the object has been
        // read.
        pugi::xml_document merged;
        pugi::xml_node o = instance;
        if (instance.attribute("template")) {
            const pugi::xml_attribute name = instance.attribute("name");
            // An instance often leaves its name to the template, so messages before the merge fall
            // back to its id.
            const std::string whoI = who + ": object " +
                                     (name ? "\"" + std::string(name.value()) + "\"" : "id " + std::string(instance.attribute("id").value()));
            if (!applyTemplate(instance, whoI, out, merged)) return false;
            o = merged.first_child();
        }
        MapObject obj;
        obj.name = o.attribute("name").value();
        obj.type = o.attribute("type") ? o.attribute("type").value() : o.attribute("class").value();
        const std::string whoO = who + ": object \"" + obj.name + "\"";
        // Holds the y of the file, which counts downwards, until the shape is known and it can be
        // flipped.
        float top = 0;
        if (!readInt(o, "id", obj.id, false) || !readFloat(o, "x", obj.x) || !readFloat(o, "y", top) ||
            !readFloat(o, "width", obj.width) || !readFloat(o, "height", obj.height) ||
            !readFloat(o, "rotation", obj.rotation) || !readVisible(o, obj.visible) || obj.width < 0 || obj.height < 0)
            return fail(whoO + ": invalid position, size, rotation or visibility");
        // A tile id is tested first, so an object with one is a tile object even if it has a shape
        // child as well.
        if (o.attribute("gid")) {
            const unsigned long long gid = o.attribute("gid").as_ullong(0);
            if (gid == 0 || gid > UINT32_MAX || !out.tilesetFor(tileGid(static_cast<uint32_t>(gid))))
                return fail(whoO + ": invalid tile id");
            // Stored with its flip bits, unlike the id used for the check.
            obj.gid = static_cast<uint32_t>(gid);
            obj.shape = MapObjectShape::Tile;
        } else if (o.child("point")) {
            obj.shape = MapObjectShape::Point;
        } else if (o.child("ellipse")) {
            obj.shape = MapObjectShape::Ellipse;
        } else if (pugi::xml_node pl = o.child("polyline")) {
            obj.shape = MapObjectShape::Polyline;
            if (!points(pl.attribute("points").value(), obj.points)) return fail(whoO + ": invalid polyline points");
        } else if (pugi::xml_node pg = o.child("polygon")) {
            obj.shape = MapObjectShape::Polygon;
            if (!points(pg.attribute("points").value(), obj.points)) return fail(whoO + ": invalid polygon points");
        } else if (o.child("text")) {
            return fail(whoO + ": text objects are not supported");
        }
        // The one conversion to the bottom-up convention. A tile object's y is already its
        // bottom edge in the file; points, polylines and polygons have no height.
        const bool sized = obj.shape == MapObjectShape::Rectangle || obj.shape == MapObjectShape::Ellipse;
        obj.y = out.flipY(top, sized ? obj.height : 0.f);
        if (!properties(o, obj.properties, whoO)) return false;
        group.objects.push_back(std::move(obj));
    }
    out.objectGroups.push_back(std::move(group));
    return true;
}

// Gives the cached template or loads it, and null after recording an error. When the template
// brings a tileset, this also finds or makes room for it among the map's ids, so out.tilesets may
// grow.
const TmxParser::Template* TmxParser::loadTemplate(const std::string& source, const std::string& who,
                                                   TileMapInfo& out) {
    const std::string name = resolveName(folderOf(file_), source);
    if (name.empty()) {
        fail(who + ": the name leaves the content folder");
        return nullptr;
    }
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    const auto text = read_ ? read_(name) : std::nullopt;
    if (!text) {
        fail(who + ": cannot read the file");
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    if (!t->doc.load_buffer(text->data(), text->size())) {
        fail(who + ": not XML");
        return nullptr;
    }
    const pugi::xml_node root = t->doc.child("template");
    t->object = root.child("object");
    if (!root || !t->object) {
        fail(who + ": no <template> with an <object>");
        return nullptr;
    }
    if (pugi::xml_node ts = root.child("tileset")) {
        TileSetInfo info;
        if (!tileset(ts, folderOf(name), who + ": ", info)) return nullptr;
        // Tile ids inside the template count from this value, which need not match the map's
        // numbering.
        t->firstGid = static_cast<uint32_t>(info.firstGid);
        // The map's own copy of that tileset, or the tileset placed after the map's.
        auto same = std::find_if(out.tilesets.begin(), out.tilesets.end(), [&](const TileSetInfo& m) {
            return !info.source.empty() && m.source == info.source;
        });
        if (same != out.tilesets.end()) {
            t->mapFirstGid = static_cast<uint32_t>(same->firstGid);
        } else {
            // Finds the first id above the ranges in use: tilesets starting at 1 with 100 ids and
            // at 101 with 50 ids give 151.
            uint32_t next = 1;
            for (const TileSetInfo& m : out.tilesets) next = std::max(next, static_cast<uint32_t>(m.firstGid) + idSpan(m));
            if (next > kTileGidMask - idSpan(info)) {
                fail(who + ": no tile ids left for its tileset");
                return nullptr;
            }
            info.firstGid = static_cast<int>(next);
            t->mapFirstGid = next;
            // The new first id is higher than those before it, so adding at the end keeps the
            // sorted order that tilesetFor() relies on. It may also move the vector's elements, so
            // hold no pointers to tilesets across this call.
            out.tilesets.push_back(std::move(info));
        }
    }
    return templates_.emplace(name, std::move(t)).first->second.get();
}

// The template's object with the instance's attributes, shape and properties over it, its
// tile id moved to the map's ids.
bool TmxParser::applyTemplate(const pugi::xml_node& instance, const std::string& who, TileMapInfo& out,
                              pugi::xml_document& merged) {
    const std::string source = instance.attribute("template").value();
    const std::string whoT = who + ": template \"" + source + "\"";
    const Template* t = loadTemplate(source, whoT, out);
    if (!t) return false;
    // The merge works on a copy, which leaves the cached template unchanged for its next instance.
    pugi::xml_node m = merged.append_copy(t->object);
    m.remove_attribute("template");
    if (pugi::xml_attribute gid = m.attribute("gid")) {
        const unsigned long long raw = gid.as_ullong(0);
        const uint32_t local = static_cast<uint32_t>(raw) & kTileGidMask;
        // With the template's tileset at 1 and the map's at 151, local id 5 becomes 151 + 4 = 155.
        // A local id below firstGid wraps around here, but the next test refuses it.
        const uint32_t mapped = t->mapFirstGid + (local - t->firstGid);
        if (raw == 0 || raw > UINT32_MAX || t->mapFirstGid == 0 || local < t->firstGid || mapped > kTileGidMask)
            return fail(whoT + ": invalid tile id");
        // Puts the flip bits of the template's id back on the mapped one.
        gid.set_value(mapped | (static_cast<uint32_t>(raw) & ~kTileGidMask));
    }
    // The instance's attributes win. This has to follow the mapping above, because a gid written
    // on the instance is taken as a map id and must not be shifted.
    for (pugi::xml_attribute a : instance.attributes()) {
        if (std::string_view(a.name()) == "template") continue;
        pugi::xml_attribute mine = m.attribute(a.name());
        (mine ? mine : m.append_attribute(a.name())).set_value(a.value());
    }
    static const char* const kShapes[] = {"ellipse", "point", "polyline", "polygon", "text"};
    // A shape on the instance replaces the template's shapes altogether. If both stayed,
    // objectGroup() would pick one by the order of its tests, not by who set it.
    if (std::any_of(std::begin(kShapes), std::end(kShapes), [&](const char* s) { return !instance.child(s).empty(); })) {
        for (const char* s : kShapes)
            while (pugi::xml_node shape = m.child(s)) m.remove_child(shape);
        for (const char* s : kShapes)
            if (pugi::xml_node shape = instance.child(s)) m.append_copy(shape);
    }
    if (pugi::xml_node own = instance.child("properties")) {
        // The template may have no properties, in which case the copy gets an empty element to
        // fill.
        pugi::xml_node props = m.child("properties") ? m.child("properties") : m.append_child("properties");
        for (pugi::xml_node p : own.children("property")) {
            // Removing old entries of the same name first lets the instance override single
            // properties while the template's others stay.
            while (pugi::xml_node old = props.find_child_by_attribute("property", "name", p.attribute("name").value()))
                props.remove_child(old);
            props.append_copy(p);
        }
    }
    return true;
}

// Checks the map's own attributes, then reads the children in two passes: tilesets first, then
// layers and object groups, so the latter can check their ids wherever the tilesets stand in the
// file.
bool TmxParser::map(const pugi::xml_node& m, TileMapInfo& out) {
    const std::string orientation = m.attribute("orientation").value();
    if (orientation != "orthogonal") return fail("orientation \"" + orientation + "\" is not supported");
    if (m.attribute("infinite").as_int(0) != 0) return fail("infinite maps are not supported");
    if (!readInt(m, "width", out.width, true) || !readInt(m, "height", out.height, true) ||
        !readInt(m, "tilewidth", out.tileWidth, true) || !readInt(m, "tileheight", out.tileHeight, true) ||
        out.width <= 0 || out.height <= 0 || out.tileWidth <= 0 || out.tileHeight <= 0 ||
        static_cast<long>(out.width) * out.height > kMaxTiles)
        return fail("missing or invalid map or tile size");
    if (!properties(m, out.properties, "map")) return false;
    for (pugi::xml_node ts : m.children("tileset")) {
        TileSetInfo info;
        if (!tileset(ts, folderOf(file_), "", info)) return false;
        out.tilesets.push_back(std::move(info));
    }
    // tilesetFor() takes the last tileset whose first id is not above the wanted one, which works
    // only in rising order. Sorting also brings equal first ids together for the check below.
    std::sort(out.tilesets.begin(), out.tilesets.end(),
              [](const TileSetInfo& a, const TileSetInfo& b) { return a.firstGid < b.firstGid; });
    for (size_t i = 1; i < out.tilesets.size(); ++i)
        if (out.tilesets[i].firstGid == out.tilesets[i - 1].firstGid) return fail("two tilesets share a firstgid");
    // Layers and object groups go to separate lists, each in file order; their order relative to
    // one another is not recorded.
    for (pugi::xml_node n : m.children()) {
        const std::string tag = n.name();
        if (tag == "layer") {
            if (!layer(n, out)) return false;
        } else if (tag == "objectgroup") {
            if (!objectGroup(n, out)) return false;
        } else if (tag == "group") {
            // Skipping a group would silently lose the layers inside it, so it fails the map,
            // while an image layer only gives a warning.
            return fail("group layers are not supported");
        } else if (tag == "imagelayer") {
            ENG_WARN("%s: image layer \"%s\" skipped", file_.c_str(), n.attribute("name").value());
        }
    }
    return true;
}

}  // namespace

// The search stops at the first id not below the wanted one, hence the equality test: with ids 0,
// 4 and 9, asking for 5 stops at 9 and gives null.
const TileInfo* TileSetInfo::tile(int localId) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId, [](const TileInfo& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

// The first object of that name wins. The pointer leads into the group's own list and lasts only
// while that list is unchanged.
const MapObject* ObjectGroupInfo::object(const std::string& objectName) const {
    for (const MapObject& o : objects)
        if (o.name == objectName) return &o;
    return nullptr;
}

// Returns the first match, or null; the pointer lasts only while the list of layers is unchanged.
const TileLayerInfo* TileMapInfo::layer(const std::string& name) const {
    for (const TileLayerInfo& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

const ObjectGroupInfo* TileMapInfo::objectGroup(const std::string& name) const {
    for (const ObjectGroupInfo& g : objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

// Accepts an id with or without flip bits. With first ids 1 and 101, id 120 belongs to the second
// tileset as local id 19. Zero, and an id below the first tileset, give null.
const TileSetInfo* TileMapInfo::tilesetFor(uint32_t gid) const {
    gid = tileGid(gid);
    if (gid == 0) return nullptr;
    const TileSetInfo* found = nullptr;
    for (const TileSetInfo& ts : tilesets)
        if (static_cast<uint32_t>(ts.firstGid) <= gid) found = &ts;
    if (!found) return nullptr;
    const uint32_t local = gid - static_cast<uint32_t>(found->firstGid);
    // A collection may have gaps, so the tile itself must exist.
    if (found->isCollection()) return found->tile(static_cast<int>(local)) ? found : nullptr;
    // A count of zero means unknown, and then no upper limit is checked.
    if (found->tileCount > 0 && local >= static_cast<uint32_t>(found->tileCount)) return nullptr;
    return found;
}

// Gives null for atlas tiles, whose picture is part of the sheet and not an image of their own.
const TileImage* TileMapInfo::tileImage(uint32_t gid) const {
    const TileSetInfo* ts = tilesetFor(gid);
    if (!ts || !ts->isCollection()) return nullptr;
    const TileInfo* t = ts->tile(static_cast<int>(tileGid(gid) - static_cast<uint32_t>(ts->firstGid)));
    return t && t->image ? &*t->image : nullptr;
}

// An atlas gives the file name of its image, a collection its own name with ".png" added. Repeats
// are dropped and the order of the tilesets is kept.
std::vector<std::string> TileMapInfo::tilesetImageNames() const {
    std::vector<std::string> names;
    for (const TileSetInfo& ts : tilesets) {
        std::string n = ts.isCollection() ? ts.name + ".png" : baseName(ts.image);
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
    }
    return names;
}

// out is reset at the start and again on failure, so a caller never sees a half-read map.
bool TileMapInfo::parse(const std::string& xml, const std::string& fileName, const TmxFileReader& readFile,
                        TileMapInfo& out, std::string& error) {
    out = TileMapInfo{};
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        error = fileName + ": not XML (" + r.description() + ")";
        return false;
    }
    const pugi::xml_node m = doc.child("map");
    if (!m) {
        error = fileName + ": no <map>";
        return false;
    }
    TmxParser p(fileName, readFile, error);
    if (!p.map(m, out)) {
        out = TileMapInfo{};
        return false;
    }
    return true;
}

// Reads the map and the files it names through the same FileUtils instance, and logs the reason
// when it returns nothing.
std::optional<TileMapInfo> TileMapInfo::load(const std::string& name) {
    const FileUtils& fu = FileUtils::instance();
    const auto text = fu.readText(name);
    if (!text) {
        ENG_ERROR("map %s: cannot read the file", name.c_str());
        return std::nullopt;
    }
    TileMapInfo info;
    std::string error;
    if (!parse(*text, name, [&fu](const std::string& n) { return fu.readText(n); }, info, error)) {
        ENG_ERROR("map %s", error.c_str());
        return std::nullopt;
    }
    return info;
}

// Runs the full parse on a file given by its path and throws the data away, keeping only the
// verdict and the error.
bool checkMapFile(const std::string& path, std::string& error) {
    const auto text = FileUtils::readTextAt(path);
    if (!text) {
        error = path + ": cannot read the file";
        return false;
    }
    // A map of the content pack resolves its tilesets as the game does; any other file
    // resolves them inside its own folder.
    namespace fs = std::filesystem;
    const FileUtils& fu = FileUtils::instance();
    if (!fu.root().empty()) {
        std::error_code ec;
        // Both paths are made canonical first, so that links and ".." parts do not spoil the
        // comparison.
        const fs::path rel = fs::relative(fs::weakly_canonical(path, ec), fs::weakly_canonical(fu.root(), ec), ec);
        if (!ec && !rel.empty() && FileUtils::isSafeName(rel.generic_string())) {
            TileMapInfo info;
            return TileMapInfo::parse(*text, rel.generic_string(), [&fu](const std::string& n) { return fu.readText(n); },
                                      info, error);
        }
    }
    // The map gets a name without a folder here, so resolveName() refuses a tileset named with a
    // leading "..".
    const fs::path p(path);
    const std::string dir = p.parent_path().string();
    const std::string file = p.filename().string();
    TileMapInfo info;
    return TileMapInfo::parse(*text, file,
                              [&dir](const std::string& n) { return FileUtils::readTextAt(dir + "/" + n); }, info,
                              error);
}

}  // namespace eng
