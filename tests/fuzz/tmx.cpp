// .tmx maps loaded through the search paths, with the fixture and sample tilesets and the
// fixture object templates beside them.
#include "FuzzSupport.h"
#include "engine/tmx/TileMapInfo.h"

// Lays out the tilesets and templates once, then loads each input as a map beside them and looks
// up the tiles of its cells and objects.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    const fuzz::TempRoot& root = fuzz::useTempRoot();
    root.write("map/tiles/cobble.tsx", fuzz::readFixture(ZEL_TEST_FIXTURES "/tmx/tiles/cobble.tsx"));
    root.write("map/moorland.tsx", fuzz::readFixture(ZEL_ASSETS "/map/moorland.tsx"));
    // The templates go in a folder next to fuzz.tmx, so relative references from the map can reach
    // them.
    for (const char* t : {"chest.tx", "crate.tx", "crates.tsx", "zone.tx", "spawn.tx"})
        root.write(std::string("map/templates/") + t, fuzz::readFixture(std::string(ZEL_TEST_FIXTURES "/tmx/templates/") + t));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempRoot& root = fuzz::tempRoot();
    root.write("map/fuzz.tmx", fuzz::text(data, size));
    auto map = eng::TileMapInfo::load("map/fuzz.tmx");
    if (!map) return 0;
    // The bounds come from the layer itself, so each cell it claims to have is asked for.
    for (const auto& layer : map->layers)
        for (int row = 0; row < layer.height; ++row)
            for (int col = 0; col < layer.width; ++col) map->tileImage(layer.gidAt(col, row));
    for (const auto& group : map->objectGroups)
        for (const auto& obj : group.objects) {
            // The gid comes from the input and may belong to no tileset.
            map->tilesetFor(obj.gid);
            map->flipY(obj.y, obj.height);
        }
    map->tilesetImageNames();
    return 0;
}
