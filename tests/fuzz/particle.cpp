// Particle emitter .plist files loaded through the search paths, then run for a few frames.
#include "FuzzSupport.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// Writes each input over the same plist, creates an emitter from it on a fresh scene and steps the
// director; a file that gives no emitter skips the frames.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    fuzz::useTempRoot({ZEL_TEST_FIXTURES "/media", ZEL_ASSETS});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempRoot& root = fuzz::tempRoot();
    root.write("fuzz.plist", fuzz::text(data, size));
    auto& director = eng::Director::instance();
    director.reset();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    if (eng::ParticleSystem* ps = eng::ParticleSystem::create("fuzz.plist")) {
        scene->addChild(ps);
        // Four steps of 0.25 s add up to one simulated second.
        for (int i = 0; i < 4; ++i) director.mainLoop(0.25f);
    }
    // Scene, pooled objects and textures go in that order, so the next input starts without them.
    director.reset();
    eng::AutoreleasePool::instance().drain();
    eng::TextureCache::instance().removeAllTextures();
    return 0;
}
