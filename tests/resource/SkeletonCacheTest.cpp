// The skeleton cache: keys, first entry wins, failed parses cached, skin atlases patched in.
#include <gtest/gtest.h>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "resource/LoaderFixture.h"
#include "resource/SkeletonFiles.h"
#include "resource/SkeletonKey.h"

namespace zel::test {
namespace {

using SkeletonCache = LoaderFixture;

TEST_F(SkeletonCache, KeysAreTheNameAndTheDecimalSkin) {
    // A skin of -1 means no skin, so the key is the bare name, while 0 is a skin like any other
    // and adds its digit.
    EXPECT_EQ(skeletonKey("nvyao", 2), "nvyao2");
    EXPECT_EQ(skeletonKey("nvyao", -1), "nvyao");
    EXPECT_EQ(skeletonKey("nvyao", 0), "nvyao0");
    EXPECT_EQ(skeletonKey("nvyao", 12), "nvyao12");

    auto& rm = ResourceManager::instance();
    // The skinned entry is asked for first: the check that "hero" is not loaded yet then shows
    // that loading "hero2" leaves nothing behind under the bare name.
    auto skinned = rm.getSkeletonData("hero", 2);
    ASSERT_NE(skinned, nullptr);
    EXPECT_TRUE(rm.isSkelDataLoaded("hero2"));
    EXPECT_FALSE(rm.isSkelDataLoaded("hero"));
    auto bare = rm.getSkeletonData("hero", -1);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(rm.isSkelDataLoaded("hero"));
    EXPECT_NE(bare, skinned);
    // The sprites' form: the key asked for with skin -1 finds the skinned entry.
    EXPECT_EQ(rm.getSkeletonData("hero2", -1), skinned);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SkeletonCache, TheFirstEntryUnderAKeyStays) {
    auto& rm = ResourceManager::instance();
    auto first = rm.getSkeletonData("fx", -1);
    ASSERT_NE(first, nullptr);
    // Offers another skeleton under a key already taken. The call has to leave the entry alone, or
    // two callers asking for "fx" would get different objects.
    rm.loadSkelData("fx", rm.getSkeletonData("orc", -1));
    EXPECT_EQ(rm.getSkeletonData("fx", -1), first);

    // Both atlases are loaded directly, outside the cache, so they are two distinct objects and
    // the comparison by pointer tells which one was kept.
    auto atlas = eng::skel::Atlas::loadFile(eng::FileUtils::instance().fullPathFor("fx.atlas"));
    auto other = eng::skel::Atlas::loadFile(eng::FileUtils::instance().fullPathFor("orc.atlas"));
    rm.loadAtlasData("k", atlas);
    rm.loadAtlasData("k", other);
    EXPECT_EQ(rm.getAtlasData("k"), atlas);
}

TEST_F(SkeletonCache, AFailedOrMissingSkeletonIsCachedAsNullAndNotReadAgain) {
    auto& rm = ResourceManager::instance();
    for (const char* name : {"broken", "nothing"}) {
        errors.clear();
        EXPECT_EQ(rm.getSkeletonData(name, -1), nullptr) << name;
        EXPECT_FALSE(errors.empty()) << name;
        // Loaded means that the key has an entry, even a null one, so true here does not promise a
        // usable skeleton.
        EXPECT_TRUE(rm.isSkelDataLoaded(name)) << name;
        // Emptied between the two calls, so that an error found afterwards can only come from a
        // second read and not from the first.
        errors.clear();
        EXPECT_EQ(rm.getSkeletonData(name, -1), nullptr) << name;
        EXPECT_TRUE(errors.empty()) << name << " was read again";
        EXPECT_EQ(rm.makeSkeletonAnimation(name), nullptr) << name;
    }
    eng::skel::SkeletonAnimation* node = rm.makeSkeletonAnimation("fx");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->hasAnimation("play"));
}

TEST_F(SkeletonCache, ASkinAtlasReplacesOnlyTheRegionsOfItsNames) {
    auto& rm = ResourceManager::instance();
    ASSERT_NE(rm.getSkeletonData("hero", 2), nullptr);
    auto atlas = rm.getAtlasData("hero2");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->regions().size(), 4u);  // the skin's extra region "cape" is not added
    // "arm" and "arm2" check that whole names are matched: "arm" stays on hero.png at x 16, while
    // "arm2" moves to hero2.png at x 8. Matching by prefix would get one of them wrong.
    struct Case {
        const char* region;
        const char* page;
        int x;
    } cases[] = {{"body", "hero.png", 0}, {"head", "hero2.png", 0}, {"arm", "hero.png", 16}, {"arm2", "hero2.png", 8}};
    for (const auto& c : cases) {
        const auto* r = atlas->findRegion(c.region);
        ASSERT_NE(r, nullptr) << c.region;
        EXPECT_EQ(r->name, c.region);
        EXPECT_EQ(r->page->name, c.page) << c.region;
        EXPECT_EQ(r->x, c.x) << c.region;
    }
    EXPECT_EQ(atlas->findRegion("cape"), nullptr);
}

TEST_F(SkeletonCache, TheSkinPagesLiveAsLongAsTheSkeletonBuiltOverThem) {
    auto data = ResourceManager::instance().getSkeletonData("hero", 2);
    ASSERT_NE(data, nullptr);
    // From here on the region, its page and the texture can be reached only through data, so the
    // checks below fail if the skeleton merely borrows them from the cache.
    ResourceManager::instance().reset();  // the cache and its atlases are gone
    ASSERT_NE(data->defaultSkin, nullptr);
    // The cast gives null for an attachment of another kind, which the next assertion catches
    // before the region is read.
    const auto* head = dynamic_cast<const eng::skel::RegionAttachment*>(data->defaultSkin->getAttachment(1, "head"));
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(head->hasRegion);
    ASSERT_NE(head->region.page, nullptr);
    EXPECT_EQ(head->region.page->name, "hero2.png");
    EXPECT_NE(head->region.page->texture, nullptr);
}

// An atlas whose page image is not there says so: it is missing, not a file of another kind.
TEST_F(SkeletonCache, AMissingAtlasPageIsReportedAsMissing) {
    // Starts from an empty list, since the test counts exactly one message for this load.
    errors.clear();
    auto atlas = skelfiles::loadAtlas("nopage", true);
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->pages().size(), 1u);
    EXPECT_EQ(atlas->pages()[0]->texture, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The closing quote is part of the searched text: the message has to name the file in quotes
    // and go on with ": missing".
    EXPECT_NE(errors[0].find("nopage.png\": missing"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("PNG"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace zel::test
