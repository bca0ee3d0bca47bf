/*
 * Turns sheet files into named frames, with parsing kept apart from loading. Parsing yields plain
 * frame descriptions without touching a texture; checkSheetFile compares them with the PNG's size,
 * while addSheet loads the texture and builds frames on it. Three maps share the state: frames by
 * name, the names each sheet added, and the sheet that owns each name now. The last one settles
 * clashes, so unloading a sheet leaves alone a name that another sheet or a caller has since taken
 * over.
 */
#include "engine/media/SpriteFrameCache.h"

#include <cmath>
#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/Plist.h"
#include "engine/media/TextureCache.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr int kFirstFormat = 0, kLastFormat = 3;

// Picks the layout by the first key found, textureRect before frame before width, not by the
// metadata's format number. Optional keys that are absent leave the defaults of f, so f must be
// freshly made. After a failure f may be half filled.
bool readFrame(const std::string& name, const ValueMap& d, SheetFrame& f, std::string& error) {
    auto bad = [&](const char* key) {
        error = "frame \"" + name + "\": bad or missing \"" + key + "\"";
        return false;
    };
    f.name = name;
    if (plist::find(d, "textureRect")) {  // format 3
        // Example: textureRect {{2,4},{30,50}}, textureRotated true and spriteSize {50,30} give
        // origin 2,4 and upright size 50x30; checkSheetFile swaps it back to 30x50 for its bounds
        // test.
        if (!plist::parseRect(plist::getString(d, "textureRect"), f.rect)) return bad("textureRect");
        f.rotated = plist::getBool(d, "textureRotated");
        // The rectangle may give the size as stored (turned); the upright size is spriteSize.
        if (plist::find(d, "spriteSize") && !plist::parseSize(plist::getString(d, "spriteSize"), f.rect.size))
            return bad("spriteSize");
        if (plist::find(d, "spriteOffset") && !plist::parseVec2(plist::getString(d, "spriteOffset"), f.offset))
            return bad("spriteOffset");
        // Must follow the spriteSize step: a frame without spriteSourceSize counts as untrimmed,
        // and its full size is then the upright one.
        f.originalSize = f.rect.size;
        if (plist::find(d, "spriteSourceSize") &&
            !plist::parseSize(plist::getString(d, "spriteSourceSize"), f.originalSize))
            return bad("spriteSourceSize");
    } else if (plist::find(d, "frame")) {  // formats 1 and 2
        if (!plist::parseRect(plist::getString(d, "frame"), f.rect)) return bad("frame");
        f.rotated = plist::getBool(d, "rotated");
        if (plist::find(d, "offset") && !plist::parseVec2(plist::getString(d, "offset"), f.offset)) return bad("offset");
        f.originalSize = f.rect.size;
        if (plist::find(d, "sourceSize") && !plist::parseSize(plist::getString(d, "sourceSize"), f.originalSize))
            return bad("sourceSize");
    } else if (plist::find(d, "width")) {  // format 0
        f.rect = {plist::getFloat(d, "x"), plist::getFloat(d, "y"), plist::getFloat(d, "width"),
                  plist::getFloat(d, "height")};
        f.offset = {plist::getFloat(d, "offsetX"), plist::getFloat(d, "offsetY")};
        // The sign is dropped, so -64 becomes 64; an absent original size falls back to the
        // rectangle's.
        f.originalSize = {std::abs(plist::getFloat(d, "originalWidth", f.rect.size.width)),
                          std::abs(plist::getFloat(d, "originalHeight", f.rect.size.height))};
    } else {
        return bad("frame");
    }
    // Applies to all layouts. A zero size passes, and the offset is not tested because it is
    // relative to the centre and may be negative.
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width < 0 || f.rect.size.height < 0)
        return bad("frame");
    return true;
}

std::string parentDir(const std::string& path) { return fs::path(path).parent_path().string(); }

// The full path of a sheet name, one key per file.
std::string sheetKey(const std::string& name) {
    // Normalising makes "ui/./a.plist" and "ui/a.plist" one key. A name that resolves to nothing
    // gives an empty key, which addSheet rejects before storing anything.
    const std::string p = FileUtils::instance().fullPathFor(name);
    return p.empty() ? p : fs::path(p).lexically_normal().string();
}

}  // namespace

// One bad frame rejects the whole sheet, so a caller gets either the full list or nullopt, and
// error is written only in the second case.
std::optional<SheetInfo> parseSheet(const ValueMap& root, const std::string& sheetName, std::string& error) {
    SheetInfo info;
    const Value* frames = plist::find(root, "frames");
    if (!frames || frames->type() != Value::Type::Map) {
        error = "no \"frames\" dictionary";
        return std::nullopt;
    }
    // The metadata is optional, as is its format entry; only a format that is present and outside
    // 0 to 3 is refused.
    if (const Value* meta = plist::find(root, "metadata"); meta && meta->type() == Value::Type::Map) {
        // Formats 0 to 3 are known; their frames are told apart by their keys.
        if (const Value* format = plist::find(meta->asMap(), "format")) {
            const int n = format->asInt();
            if (n < kFirstFormat || n > kLastFormat) {
                error = "unknown format " + format->asString();
                return std::nullopt;
            }
        }
        info.textureFile = plist::getString(meta->asMap(), "textureFileName");
        if (info.textureFile.empty()) info.textureFile = plist::getString(meta->asMap(), "realTextureFileName");
    }
    // With no name in the metadata, "ui/icons.plist" gives "icons.png"; the folder is dropped
    // because callers join the sheet's own folder again.
    if (info.textureFile.empty()) info.textureFile = fs::path(sheetName).filename().replace_extension(".png").string();
    // Tested before the name is returned, since checkSheetFile and addSheet build a file path from
    // it. The derived name passes through the same test.
    if (!FileUtils::isSafeName(info.textureFile)) {
        error = "unsafe texture file name \"" + info.textureFile + "\"";
        return std::nullopt;
    }
    for (const auto& [name, v] : frames->asMap()) {
        if (v.type() != Value::Type::Map) {
            error = "frame \"" + name + "\" is not a dictionary";
            return std::nullopt;
        }
        SheetFrame f;
        if (!readFrame(name, v.asMap(), f, error)) return std::nullopt;
        info.frames.push_back(f);
        if (const Value* aliases = plist::find(v.asMap(), "aliases"); aliases && aliases->type() == Value::Type::Vector) {
            for (const Value& a : aliases->asVector()) {
                // An alias becomes a full frame description of its own, differing only in name, so
                // later steps need not know about aliases.
                SheetFrame alias = f;
                alias.name = a.asString();
                if (!alias.name.empty()) info.frames.push_back(alias);
            }
        }
    }
    return info;
}

// Stops at the first problem and puts the sheet's path in front of the reason. It loads nothing
// into the caches.
bool checkSheetFile(const std::string& plistPath, std::string& error) {
    std::string why;
    auto root = plist::readAt(plistPath, &why);
    if (!root) {
        error = plistPath + ": " + why;
        return false;
    }
    auto info = parseSheet(*root, plistPath, why);
    if (!info) {
        error = plistPath + ": " + why;
        return false;
    }
    const std::string texPath = (fs::path(parentDir(plistPath)) / info->textureFile).string();
    int w = 0, h = 0;
    std::error_code ec;
    // The error_code overload makes a file system error count as a missing file instead of
    // throwing.
    if (!fs::is_regular_file(texPath, ec)) {
        error = plistPath + ": texture \"" + info->textureFile + "\" missing";
        return false;
    }
    if (!readPngSizeAt(texPath, w, h)) {
        error = plistPath + ": texture \"" + info->textureFile + "\" is not a PNG file";
        return false;
    }
    for (const SheetFrame& f : info->frames) {
        // The stored area of a turned frame has its sides swapped: an upright 50x30 frame at x 100
        // covers 30 pixels across and needs a texture at least 130 wide, not 150.
        const float fw = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float fh = f.rotated ? f.rect.size.width : f.rect.size.height;
        // Touching the right or bottom edge is allowed. Negative origins need no test here because
        // readFrame has refused them.
        if (f.rect.origin.x + fw > w || f.rect.origin.y + fh > h) {
            error = plistPath + ": frame \"" + f.name + "\" lies outside the texture";
            return false;
        }
    }
    return true;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) { return addSheet(plistName, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName) {
    return addSheet(plistName, &textureName);
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plistName) const {
    return sheets_.count(sheetKey(plistName)) != 0;
}

// Records nothing until the texture is loaded, so a failed call leaves the maps unchanged and can
// be repeated. A null textureName means the texture the sheet itself names.
bool SpriteFrameCache::addSheet(const std::string& plistName, const std::string* textureName) {
    const std::string path = sheetKey(plistName);
    if (path.empty()) {
        ENG_ERROR("sprite sheet not found: \"%s\"", plistName.c_str());
        return false;
    }
    // A sheet already loaded succeeds at once, and textureName is then not looked at.
    if (sheets_.count(path)) return true;
    std::string why;
    auto root = plist::readAt(path, &why);
    auto info = root ? parseSheet(*root, path, why) : std::nullopt;
    if (!info) {
        ENG_ERROR("sprite sheet \"%s\": %s", plistName.c_str(), why.c_str());
        return false;
    }
    // An explicit name is resolved through FileUtils, whereas the sheet's own name is taken
    // relative to the sheet's folder.
    Texture* tex = textureName ? TextureCache::instance().addImage(*textureName)
                               : TextureCache::instance().addImageAtPath((fs::path(parentDir(path)) / info->textureFile).string());
    if (!tex) {
        ENG_ERROR("sprite sheet \"%s\": texture \"%s\" not loaded", plistName.c_str(),
                  textureName ? textureName->c_str() : info->textureFile.c_str());
        return false;
    }
    // Creating this entry marks the sheet as loaded, even if it has no frames.
    std::vector<std::string>& names = sheets_[path];
    for (const SheetFrame& f : info->frames) {
        if (SpriteFrame* frame = SpriteFrame::create(tex, f.rect, f.rotated, f.offset, f.originalSize)) {
            // A name already in use is replaced and its ownership moves to this sheet. The earlier
            // sheet still lists the name, which is why removal consults frameSheet_.
            frames_[f.name] = frame;
            frameSheet_[f.name] = path;
            names.push_back(f.name);
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
    // A frame added by hand belongs to no sheet, so unloading the sheet that once supplied this
    // name will not remove it.
    frameSheet_.erase(name);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* f = findSpriteFrame(name);
    if (!f) ENG_ERROR("sprite frame not found: \"%s\"", name.c_str());
    return f;
}

// The sheet's list keeps the name; with no owner entry left, removeSpriteFramesFromFile passes
// over it.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    frameSheet_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName) {
    auto it = sheets_.find(sheetKey(plistName));
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) {
        // A later sheet may have taken the name over; leave its frame.
        auto owner = frameSheet_.find(name);
        if (owner != frameSheet_.end() && owner->second == it->first) {
            frames_.erase(name);
            frameSheet_.erase(owner);
        }
    }
    // Erased last because the loop reads both the name list and the key through this iterator.
    sheets_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference. A frame still in the autorelease pool is
        // kept, as a caller may have just received it.
        if (it->second->refCount() == 1 && !AutoreleasePool::instance().contains(it->second.get())) {
            // Must come before the erase below, which destroys the key it reads.
            frameSheet_.erase(it->first);
            it = frames_.erase(it);
        }
        else
            ++it;
    }
    // Forget sheets with no frame left so they can be loaded again.
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        bool any = false;
        for (const std::string& n : it->second) any = any || frames_.count(n);
        // A sheet with an empty name list is forgotten too. Taking the iterator from erase keeps
        // the loop valid after a removal.
        it = any ? std::next(it) : sheets_.erase(it);
    }
}

// The three maps are cleared together; a leftover sheets_ entry would make addSheet report success
// without restoring its frames.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    frameSheet_.clear();
    sheets_.clear();
}

}  // namespace eng
