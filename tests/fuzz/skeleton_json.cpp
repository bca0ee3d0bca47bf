// Skeleton JSON exports, read from a file by full path against the fixture and sample atlases,
// then posed: the setup pose, every animation at a few times, every skin.
#include "FuzzSupport.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {
// Holds the atlas that every input is loaded against: it is built once at start-up from six files,
// then each input is written out, loaded as a skeleton and posed. The loader gets only a raw
// pointer, so this global keeps the atlas alive.
std::shared_ptr<eng::skel::Atlas> gAtlas;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    fuzz::useTempRoot();
    std::string error;
    // The added newlines keep the last line of one atlas from running into the first line of the
    // next.
    const std::string text = fuzz::readFixture(ZEL_TEST_FIXTURES "/skeleton/fixture.atlas") + "\n" +
                             fuzz::readFixture(ZEL_TEST_FIXTURES "/skeleton/fixture-skin.atlas") + "\n" +
                             fuzz::readFixture(ZEL_ASSETS "/spine/gorrun.atlas") + "\n" +
                             fuzz::readFixture(ZEL_ASSETS "/spine/hand.atlas") + "\n" +
                             fuzz::readFixture(ZEL_ASSETS "/spine/nvyao.atlas") + "\n" +
                             fuzz::readFixture(ZEL_ASSETS "/spine/zhanligundong.atlas");
    gAtlas = eng::skel::Atlas::parse(text, "", error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempRoot& root = fuzz::tempRoot();
    root.write("spine/fuzz.json", fuzz::text(data, size));
    auto skel = eng::skel::SkeletonJson::loadFile(root.dir() + "/spine/fuzz.json", gAtlas.get(), 0.5f);
    if (!skel) return 0;
    eng::skel::Skeleton skeleton(skel);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    for (const auto& anim : skel->animations) {
        // Start, middle, exact end and one second past it: a 2 s animation is applied at 0, 1, 2
        // and 3.
        for (float t : {0.f, anim->duration() * 0.5f, anim->duration(), anim->duration() + 1.f}) {
            anim->apply(skeleton, t);
            skeleton.updateWorldTransform();
        }
        anim->countEvents("");
    }
    // The skins are set in turn, and the setup pose is then rebuilt once under the last one.
    for (const auto& skin : skel->skins) skeleton.setSkin(skin.get());
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    return 0;
}
