// The launch's skeletons in the bundled pack build without an error line.
#include <gtest/gtest.h>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

// Builds skeletons from the bundled pack's "spine" directory through the resource manager. The
// tests then check that the expected skins, atlas regions and animations are found and that no
// error was logged on the way.
class LaunchSkeletons : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        eng::FileUtils::instance().setRoot(ZEL_ASSETS);
        eng::FileUtils::instance().setSearchPaths({"spine"});
    }
};

TEST_F(LaunchSkeletons, TheLoadingFigureWithSkinTwo) {
    auto& rm = ResourceManager::instance();
    auto data = rm.getSkeletonData("nvyao", 2);
    ASSERT_NE(data, nullptr);
    // The name and the skin number joined together form the key, so skin 2 of "nvyao" is cached as
    // "nvyao2".
    EXPECT_TRUE(rm.isSkelDataLoaded("nvyao2"));
    EXPECT_NE(data->findSkin("skin2"), nullptr);
    auto atlas = rm.getAtlasData("nvyao2");
    ASSERT_NE(atlas, nullptr);
    // The atlas for skin 2 spans two pages: these regions come from the skin's own image, the ones
    // below from the base image.
    for (const char* r : {"head", "arm2"}) EXPECT_EQ(atlas->findRegion(r)->page->name, "nvyao2.png") << r;
    for (const char* r : {"body", "arm", "leg", "satchel"}) EXPECT_EQ(atlas->findRegion(r)->page->name, "nvyao.png") << r;
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(LaunchSkeletons, TheGuideHandAndThePowerDigit) {
    struct Case {
        const char* name;
        std::vector<const char*> animations;
    } cases[] = {{"hand", {"click", "drag"}}, {"zhanligundong", {"number"}}, {"nvyao", {"idle", "walk", "attack"}}};
    for (const auto& c : cases) {
        eng::RefPtr<eng::skel::SkeletonAnimation> node(ResourceManager::instance().makeSkeletonAnimation(c.name));
        ASSERT_NE(node.get(), nullptr) << c.name;
        for (const char* a : c.animations) EXPECT_TRUE(node->hasAnimation(a)) << c.name << " " << a;
    }
    // Checked once after the loop, so an error from any of the three skeletons fails here.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace zel::test
