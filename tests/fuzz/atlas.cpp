// Texture atlases of the skeleton tools, read from a file by full path.
#include "FuzzSupport.h"
#include "engine/skeleton/Atlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    fuzz::useTempRoot();
    return 0;
}

// Each input overwrites the same file. If it loads, lookups run on the parsed names, the atlas
// serves as its own source in replaceRegions, and the texture callback returns null, so it reads
// no image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempRoot& root = fuzz::tempRoot();
    root.write("spine/fuzz.atlas", fuzz::text(data, size));
    auto atlas = eng::skel::Atlas::loadFile(root.dir() + "/spine/fuzz.atlas");
    if (!atlas) return 0;
    for (const auto& r : atlas->regions()) atlas->findRegion(r.name);
    atlas->replaceRegions(*atlas);
    atlas->usedPages();
    atlas->loadTextures([](const eng::skel::AtlasPage&) { return std::shared_ptr<void>(); });
    return 0;
}
