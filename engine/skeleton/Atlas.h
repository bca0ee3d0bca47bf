#pragma once
// Texture atlases in the text format of the skeleton tools: pages (image file, size, format,
// filter, repeat) each holding named regions. Parsing touches no shared state and makes no GL call;
// page textures are resolved later through a loader hook.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::skel {

enum class AtlasFormat { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
enum class AtlasFilter {
    Nearest, Linear, MipMap, MipMapNearestNearest, MipMapLinearNearest, MipMapNearestLinear, MipMapLinearLinear
};

struct AtlasPage {
    std::string name;  // image file name as written in the atlas
    std::string path;  // name resolved against the atlas's folder
    int width = 0, height = 0;
    AtlasFormat format = AtlasFormat::RGBA8888;
    AtlasFilter minFilter = AtlasFilter::Nearest, magFilter = AtlasFilter::Nearest;
    bool repeatX = false, repeatY = false;
    bool premultipliedAlpha = false;
    // The loaded texture, owned through whatever deleter the loader chose; empty until resolved.
    std::shared_ptr<void> texture;
};

struct AtlasRegion {
    std::string name;
    std::shared_ptr<AtlasPage> page;  // keeps the page (and its texture) alive
    int x = 0, y = 0;                 // top-left corner on the page
    int width = 0, height = 0;        // packed size of the (unrotated) image
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;     // where the packed image sits in the original, from bottom left
    int degrees = 0;                  // 0, 90, 180 or 270: packed turned counter-clockwise by that much
    int index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;  // page coordinates of the packed rectangle

    bool rotated() const { return degrees == 90 || degrees == 270; }
    // Recomputes u/v from the rectangle and the page size.
    void updateUVs();
};

// Returns the texture for a page, or empty when it cannot be loaded.
using AtlasTextureLoader = std::function<std::shared_ptr<void>(const AtlasPage&)>;

class Atlas {
public:
    // Parses atlas text; dir is the folder page names are relative to ("" for none).
    // Null and a message in error when the text is malformed.
    static std::shared_ptr<Atlas> parse(const std::string& text, const std::string& dir, std::string& error);
    // Reads and parses a file by full path; null and an error line when it is missing or malformed.
    static std::shared_ptr<Atlas> loadFile(const std::string& path);

    const std::vector<std::shared_ptr<AtlasPage>>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }

    // The first region of that name, or null. Regions are editable in place.
    AtlasRegion* findRegion(const std::string& name);
    const AtlasRegion* findRegion(const std::string& name) const;

    // For each region here, the first region of the same name in other gives all its data but
    // the name (page included, so other's pages live as long as a region uses them).
    // Returns how many regions were replaced.
    int replaceRegions(const Atlas& other);

    // This atlas's pages followed by the pages of other atlases that its regions took over.
    std::vector<std::shared_ptr<AtlasPage>> usedPages() const;

    // Resolves the texture of every used page that has none yet; false when one stays missing.
    bool loadTextures(const AtlasTextureLoader& loader);

private:
    std::vector<std::shared_ptr<AtlasPage>> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace eng::skel
