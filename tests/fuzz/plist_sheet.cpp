// Texture-atlas .plist sheets loaded through the search paths into the sprite frame cache
// (textures from the fixtures and the content pack).
#include "FuzzSupport.h"
#include "engine/core/Ref.h"
#include "engine/media/Plist.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

// Puts each input through the sheet parser, the sheet check and the frame cache, all reading one
// file that the next input overwrites.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    const fuzz::TempRoot& root = fuzz::useTempRoot({ZEL_TEST_FIXTURES "/media", ZEL_ASSETS});
    // The texture is copied beside fuzz.plist, so a sheet that names mini.png can find it.
    root.write("mini.png", fuzz::readFixture(ZEL_TEST_FIXTURES "/media/mini.png"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempRoot& root = fuzz::tempRoot();
    root.write("fuzz.plist", fuzz::text(data, size));
    std::string error;
    // parseSheet needs a plist that was read; the check and the cache below run even when reading
    // failed.
    if (auto plist = eng::plist::readAt(root.dir() + "/fuzz.plist", &error)) eng::parseSheet(*plist, "fuzz.plist", error);
    eng::checkSheetFile(root.dir() + "/fuzz.plist", error);
    auto& cache = eng::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("fuzz.plist");
    cache.removeSpriteFramesFromFile("fuzz.plist");
    cache.removeAll();
    eng::TextureCache::instance().removeAllTextures();
    eng::AutoreleasePool::instance().drain();
    return 0;
}
