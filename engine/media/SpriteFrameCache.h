#pragma once
// Named sprite frames read from texture-atlas .plist sheets (formats 0 to 3). The texture is the
// sheet's metadata "textureFileName" (or the sheet's own name with ".png"), beside the sheet.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/media/SpriteFrame.h"

namespace eng {

// One frame as a sheet describes it, before any texture is loaded.
struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct SheetInfo {
    std::string textureFile;  // as written in the sheet (or derived from its name)
    std::vector<SheetFrame> frames;
};

// Reads a sheet's frames; nullopt with the reason in error when it is malformed.
std::optional<SheetInfo> parseSheet(const ValueMap& plist, const std::string& sheetName, std::string& error);

// For the asset checker: the sheet parses, names a safe texture file that exists beside it and
// is a PNG, and every frame lies inside that texture.
bool checkSheetFile(const std::string& plistPath, std::string& error);

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads a sheet once (by its full path); false and an error line when it cannot be used.
    bool addSpriteFramesWithFile(const std::string& plistName);
    // The same with the texture named explicitly.
    bool addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName);
    bool isSheetLoaded(const std::string& plistName) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null and an error line for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Null without logging.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that sheet added (when still the ones it added).
    void removeSpriteFramesFromFile(const std::string& plistName);
    void removeUnusedSpriteFrames();
    void removeAll();
    size_t count() const { return frames_.size(); }

private:
    bool addSheet(const std::string& plistName, const std::string* textureName);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;  // full path -> frame names it added
    std::map<std::string, std::string> frameSheet_;           // frame name -> the sheet that owns it
};

}  // namespace eng
