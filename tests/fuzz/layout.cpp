// Layout files loaded through the search paths and built into widgets on a running scene;
// their sheets and images come from the fixtures and the content pack.
#include "FuzzSupport.h"
#include "engine/core/Ref.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    fuzz::useTempRoot({ZEL_TEST_FIXTURES, ZEL_ASSETS});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempRoot& root = fuzz::tempRoot();
    root.write("ui/Fuzz.ExportJson", fuzz::text(data, size));
    auto& director = eng::Director::instance();
    director.reset();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    if (eng::ui::Widget* w = eng::ui::loadLayout("ui/Fuzz.ExportJson")) {
        scene->addChild(w);
        director.mainLoop(0.1f);
        director.mainLoop(0.1f);
    }
    director.reset();
    eng::AutoreleasePool::instance().drain();
    eng::SpriteFrameCache::instance().removeAll();
    eng::TextureCache::instance().removeAllTextures();
    return 0;
}
