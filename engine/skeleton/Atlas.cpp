/*
 * Reads a text atlas into pages and regions, and lets another atlas's regions stand in for its
 * own. Parsing goes line by line: a blank line closes the current region and awaits a page name, a
 * line without a colon opens a region, and a "key: value" line goes to the open region or, before
 * the first one, to the page. The first fault stops the parse and yields null with a message.
 * Regions share ownership of their page, so they can point into pages of another atlas, and
 * usedPages and loadTextures take those in too.
 */
#include "engine/skeleton/Atlas.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng::skel {
namespace {

// Dropping '\r' as well lets files with CRLF line ends parse like the rest.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Empty parts are kept: "1," gives "1" and "", and an empty string gives one empty part. Number
// lists with a stray comma therefore fail in toInt instead of passing with fewer values.
std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        out.push_back(trim(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Takes a whole decimal number and leaves out untouched on failure. The limit of one billion
// either way also keeps the sum of two such values, like x + w in updateUVs, inside a 32-bit int.
bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads exactly n integers from a comma list.
bool toInts(const std::string& s, int n, int* out) {
    // On failure the values before the bad one are already written, which is why callers read into
    // a local array and copy it only on success.
    auto parts = splitValues(s);
    if (static_cast<int>(parts.size()) != n) return false;
    for (int i = 0; i < n; ++i)
        if (!toInt(parts[i], out[i])) return false;
    return true;
}

// Names must match exactly, including case; f keeps its value when none does.
bool toFormat(const std::string& s, AtlasFormat& f) {
    static const std::pair<const char*, AtlasFormat> names[] = {
        {"Alpha", AtlasFormat::Alpha},       {"Intensity", AtlasFormat::Intensity},
        {"LuminanceAlpha", AtlasFormat::LuminanceAlpha}, {"RGB565", AtlasFormat::RGB565},
        {"RGBA4444", AtlasFormat::RGBA4444}, {"RGB888", AtlasFormat::RGB888},
        {"RGBA8888", AtlasFormat::RGBA8888}};
    for (const auto& [n, v] : names)
        if (s == n) { f = v; return true; }
    return false;
}

bool toFilter(const std::string& s, AtlasFilter& f) {
    static const std::pair<const char*, AtlasFilter> names[] = {
        {"Nearest", AtlasFilter::Nearest}, {"Linear", AtlasFilter::Linear}, {"MipMap", AtlasFilter::MipMap},
        {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear}};
    for (const auto& [n, v] : names)
        if (s == n) { f = v; return true; }
    return false;
}

std::string joinDir(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The next line from pos, trimmed; pos moves past its end (beyond the text after the last).
std::string nextLine(const std::string& text, size_t& pos) {
    const size_t nl = text.find('\n', pos);
    std::string line = trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    // Going one past the size ends the caller's loop, which runs while pos <= size. Text that ends
    // in a newline still gives one last empty line.
    pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
    return line;
}

// A page's "key: value" line; what is wrong with it, or empty.
std::string readPageProperty(AtlasPage& page, const std::string& key, const std::string& value) {
    if (key == "size") {
        int wh[2];
        if (!toInts(value, 2, wh) || wh[0] < 0 || wh[1] < 0) return "bad page size";
        page.width = wh[0];
        page.height = wh[1];
    } else if (key == "format") {
        if (!toFormat(value, page.format)) return "unknown format " + value;
    } else if (key == "filter") {
        auto parts = splitValues(value);
        if (parts.size() != 2 || !toFilter(parts[0], page.minFilter) || !toFilter(parts[1], page.magFilter))
            return "bad filter";
    } else if (key == "repeat") {
        // Looking for the letters covers all four accepted values, as "none" holds neither x nor
        // y. Other text, such as "yx", is rejected just below.
        page.repeatX = value.find('x') != std::string::npos;
        page.repeatY = value.find('y') != std::string::npos;
        if (value != "none" && value != "x" && value != "y" && value != "xy") return "bad repeat";
    } else if (key == "pma") {
        // Any value but "true" means false and is not an error.
        page.premultipliedAlpha = value == "true";
    }
    return {};
}

// A region's "key: value" line; what is wrong with it, or empty. origSeen is set when the line
// gives the original size.
std::string readRegionProperty(AtlasRegion& region, const std::string& key, const std::string& value,
                               bool& origSeen) {
    int v4[4];
    if (key == "rotate") {
        if (value == "true") region.degrees = 90;
        else if (value == "false") region.degrees = 0;
        else if (!toInt(value, region.degrees) || region.degrees % 90 != 0) return "bad rotate";
        // Brings the angle into [0, 360): -90 becomes 270 and 450 becomes 90.
        region.degrees = ((region.degrees % 360) + 360) % 360;
    } else if (key == "xy") {
        if (!toInts(value, 2, v4)) return "bad xy";
        region.x = v4[0];
        region.y = v4[1];
    } else if (key == "size") {
        if (!toInts(value, 2, v4) || v4[0] < 0 || v4[1] < 0) return "bad region size";
        region.width = v4[0];
        region.height = v4[1];
    } else if (key == "bounds") {
        // The position and packed size in one line, equal to "xy" and "size" together. Only the
        // two sizes must not be negative.
        if (!toInts(value, 4, v4) || v4[2] < 0 || v4[3] < 0) return "bad bounds";
        region.x = v4[0];
        region.y = v4[1];
        region.width = v4[2];
        region.height = v4[3];
    } else if (key == "orig") {
        if (!toInts(value, 2, v4) || v4[0] < 0 || v4[1] < 0) return "bad orig";
        region.originalWidth = v4[0];
        region.originalHeight = v4[1];
        origSeen = true;
    } else if (key == "offset") {
        if (!toInts(value, 2, v4)) return "bad offset";
        region.offsetX = v4[0];
        region.offsetY = v4[1];
    } else if (key == "offsets") {
        // The offset and original size in one line, so it counts as giving the original size, just
        // as "orig" does.
        if (!toInts(value, 4, v4) || v4[2] < 0 || v4[3] < 0) return "bad offsets";
        region.offsetX = v4[0];
        region.offsetY = v4[1];
        region.originalWidth = v4[2];
        region.originalHeight = v4[3];
        origSeen = true;
    } else if (key == "index") {
        if (!toInt(value, region.index)) return "bad index";
    }
    // split, pad and unknown keys: not needed to draw skeletons
    return {};
}

// Closes the region being read: without an original size it is its packed size.
void finishRegion(AtlasRegion*& region, bool origSeen) {
    // Does nothing when no region is open, so runs of blank lines and the end of the text can call
    // it freely.
    if (!region) return;
    if (!origSeen) {
        region->originalWidth = region->width;
        region->originalHeight = region->height;
    }
    // Done at closing because the position, size and rotation lines may come in any order.
    region->updateUVs();
    region = nullptr;
}

}  // namespace

void AtlasRegion::updateUVs() {
    // Without a usable page size there is nothing to divide by, so the region collapses to a
    // point.
    if (!page || page->width <= 0 || page->height <= 0) {
        u = v = u2 = v2 = 0;
        return;
    }
    const float pw = static_cast<float>(page->width), ph = static_cast<float>(page->height);
    // A rotated region lies on the page with its sides swapped. On a 256 x 128 page, a 32 x 16
    // region at (64, 32) has u 0.25 to 0.375 and v 0.25 to 0.375; rotated, it covers 16 x 32 and
    // ends at u2 = 0.3125, v2 = 0.5.
    const int w = rotated() ? height : width;
    const int h = rotated() ? width : height;
    u = x / pw;
    v = y / ph;
    u2 = (x + w) / pw;
    v2 = (y + h) / ph;
}

std::shared_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& dir, std::string& error) {
    auto atlas = std::shared_ptr<Atlas>(new Atlas());
    std::shared_ptr<AtlasPage> page;
    AtlasRegion* region = nullptr;
    bool origSeen = false;
    bool expectPage = true;
    int lineNo = 0;
    std::string fault;  // what is wrong with line lineNo

    size_t pos = 0;
    while (pos <= text.size() && fault.empty()) {
        const std::string line = nextLine(text, pos);
        ++lineNo;
        if (line.empty()) {
            // A region cannot span a blank line, and the page that follows needs its own name
            // line.
            finishRegion(region, origSeen);
            expectPage = true;
            continue;
        }
        const size_t colon = line.find(':');
        if (expectPage) {
            // A header line after a blank line (some exporters write one); belongs to no page.
            if (colon != std::string::npos && page) continue;
            // Page names come from data: they must stay inside the asset folders.
            if (!FileUtils::isSafeName(line)) {
                fault = "unsafe page name " + line;
                continue;
            }
            page = std::make_shared<AtlasPage>();
            page->name = line;
            page->path = joinDir(dir, line);
            atlas->pages_.push_back(page);
            expectPage = false;
            continue;
        }
        if (colon == std::string::npos) {
            // The open region is finished before push_back, as region points into the container
            // and adding an element could move what it points to.
            finishRegion(region, origSeen);
            AtlasRegion r;
            r.name = line;
            r.page = page;
            atlas->regions_.push_back(std::move(r));
            region = &atlas->regions_.back();
            origSeen = false;
            continue;
        }
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        // The page is set here, because expectPage turns false only once one has been made. A
        // fault ends the loop with lineNo still on the offending line.
        fault = region ? readRegionProperty(*region, key, value, origSeen) : readPageProperty(*page, key, value);
    }
    if (fault.empty()) {
        finishRegion(region, origSeen);
        if (atlas->pages_.empty()) fault = "no page";
    }
    if (!fault.empty()) {
        error = "line " + std::to_string(lineNo) + ": " + fault;
        return nullptr;
    }
    return atlas;
}

std::shared_ptr<Atlas> Atlas::loadFile(const std::string& path) {
    auto text = FileUtils::readTextAt(path);
    if (!text) {
        ENG_ERROR_LINE();
        ENG_ERROR("atlas %s: cannot read the file", path.c_str());
        return nullptr;
    }
    // Page images are looked up beside the atlas file: "skins/hero.atlas" with page "hero.png"
    // gives "skins/hero.png".
    const size_t slash = path.find_last_of('/');
    std::string error;
    auto atlas = parse(*text, slash == std::string::npos ? std::string() : path.substr(0, slash), error);
    if (!atlas) {
        ENG_ERROR_LINE();
        ENG_ERROR("atlas %s: %s", path.c_str(), error.c_str());
    }
    return atlas;
}

// With duplicate names the first region in file order wins. The pointer refers to this atlas's own
// region and must not outlive it.
AtlasRegion* Atlas::findRegion(const std::string& name) {
    for (auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    // The other overload only reads, so casting const away here modifies nothing.
    return const_cast<Atlas*>(this)->findRegion(name);
}

// Overwrites regions in place, so pointers to them stay valid and show the new area, UVs and page.
// Regions found only in other are not added, and those it lacks stay as they are. Returns how many
// were replaced.
int Atlas::replaceRegions(const Atlas& other) {
    int replaced = 0;
    for (auto& r : regions_) {
        const AtlasRegion* src = other.findRegion(r.name);
        if (!src) continue;
        r = *src;  // same name, so copying it whole keeps the name
        ++replaced;
    }
    // Pages of other that regions now use are kept alive by those regions' page pointers.
    return replaced;
}

std::vector<std::shared_ptr<AtlasPage>> Atlas::usedPages() const {
    // Starts with the atlas's own pages, even ones no region uses any more, then adds each foreign
    // page once.
    std::vector<std::shared_ptr<AtlasPage>> out = pages_;
    for (const auto& r : regions_) {
        bool known = false;
        for (const auto& p : out) known = known || p == r.page;
        if (!known && r.page) out.push_back(r.page);
    }
    return out;
}

// Loads just the pages that have no texture yet, so it can be called again after replaceRegions or
// to retry failures. One failed page does not stop the others. With an empty loader it only tells
// whether every page already has its texture.
bool Atlas::loadTextures(const AtlasTextureLoader& loader) {
    bool all = true;
    for (auto& p : usedPages()) {
        if (!p->texture && loader) p->texture = loader(*p);
        if (!p->texture) all = false;
    }
    return all;
}

}  // namespace eng::skel
