// The story map: open levels, stars and the marker for a table of progress values and records,
// one set of stars on every entry, the swipe threshold, a special stage opening once at 20 stars,
// the level taps, the lock while a battle loads, and nothing posted once the application ends.
#include <gtest/gtest.h>

#include "engine/media/Sprite.h"
#include "gui/BattlePrePanel.h"
#include "gui/MissonPanel.h"
#include "gui/PanelsFixture.h"
#include "gui/panels/HeroPropPanel.h"
#include "info/LevelRecord.h"

namespace zel::test {
namespace {

// Charpter<n>.ExportJson: level buttons 56 x 56 from (60, 70), (150, 120), ... (centres 28 further),
// extra levels at (250, 60), (420, 330), (690, 110), the special stage (680, 220) 90 x 90. The shown
// page stands at x 0 on the 800-wide frame. Swipes run along y 410, clear of every button.
constexpr float LEVEL1_X = 88, LEVEL1_Y = 98, LEVEL2_X = 178, LEVEL2_Y = 148, SPECIAL_X = 725, SPECIAL_Y = 265;
constexpr float SWIPE_Y = 410;

class MissonPanelTest : public PanelsFixture {
protected:
    // Stores the progress in the account before the map is created, so the map opens on the wanted
    // state, and runs one frame after it enters. EXPECT is used because gtest's ASSERT macros
    // can't return from a function that has a result.
    MissonPanel* openMap(int progress) {
        account().levelProgress = progress;
        MissonPanel* map = MissonPanel::create();
        EXPECT_NE(map, nullptr);
        hub->addChild(map);
        frames(1);
        return map;
    }
    // A lower grade is better: grade 0 earns 3 stars, 1 earns 2 and 2 earns 1. A second call for
    // the same id replaces the earlier record.
    void record(int id, int grade) { hero().levelRecords[id] = LevelRecord{id, grade, 0, 10.f, false}; }
    // Gives 0 both for a page without the group and for an empty group, so an expected 0 doesn't
    // tell the two apart.
    static size_t centerCount(MissonPanel* map, int page) {
        eng::ui::Widget* center = eng::ui::findWidget(map->getPage(page), "GrpCenter");
        return center ? center->getChildrenCount() : 0;
    }
    // Positive dx drags to the right, towards the previous page; negative dx drags to the left,
    // towards the next one.
    static void swipe(float dx) {
        auto& d = *eng::Director::instance().getEventDispatcher();
        d.touchBegan(1, eng::Vec2(300, SWIPE_Y));
        d.touchMoved(1, eng::Vec2(300 + dx, SWIPE_Y));
        d.touchEnded(1, eng::Vec2(300 + dx, SWIPE_Y));
    }
    int prePanels() const { return childrenOf<BattlePrePanel>(hub); }
};

// The expected cloud counts fit 24 for each page after the shown one: 4 * 24 = 96 on page 0, 3 *
// 24 = 72 on page 1 and 0 on page 4.
struct MapCase {
    int progress;
    std::vector<std::pair<int, int>> records;  // level id, grade
    int page;
    size_t clouds;
    int markerButton;     // 0 to 9 on the page, -1: none
    size_t centerChildren;  // stars (3 backs + earned) and the marker on the shown page
};

TEST_F(MissonPanelTest, OpenLevelsStarsAndTheMarkerFollowTheProgress) {
    // Ten levels fill a page, so progress 15 shows page 1 with the marker on button 5, the sixth.
    // Progress 50 has no next level: the map stays on page 4 without a marker. With grades 0, 1
    // and 2 the second row expects 9 backs + 6 earned stars + 1 marker = 16 children.
    const MapCase cases[] = {
        {0, {}, 0, 96, 0, 1},
        {3, {{1, 0}, {2, 1}, {3, 2}}, 0, 96, 3, 3 * 3 + 3 + 2 + 1 + 1},
        {15, {{11, 0}}, 1, 72, 5, 3 + 3 + 1},
        {49, {}, 4, 0, 9, 1},
        {50, {}, 4, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        // The hero outlives each case, so records left from the previous row would add stars to
        // this one.
        hero().levelRecords.clear();
        for (auto [id, grade] : c.records) record(id, grade);
        MissonPanel* map = openMap(c.progress);
        EXPECT_EQ(map->getPageIndex(), c.page);
        EXPECT_EQ(map->cloudCount(), c.clouds);
        // Pages stand 950 apart on the strip: page 4 puts it 3800 to the left of the page offset.
        EXPECT_FLOAT_EQ(map->getStrip()->getPositionX(), map->getPageOffsetX() - 950.f * c.page);
        EXPECT_EQ(centerCount(map, c.page), c.centerChildren);
        if (c.markerButton < 0) {
            EXPECT_EQ(map->getMarker(), nullptr);
        } else {
            // Stops the test here on a missing marker, before the position below is read through a
            // null pointer.
            ASSERT_NE(map->getMarker(), nullptr);
            eng::ui::Widget* button = eng::ui::findWidget(map->getPage(c.page),
                                                          "Grp_Misson" + std::to_string(c.markerButton + 1));
            EXPECT_NEAR(map->getMarker()->getPositionX(), button->getPositionX() + 26, 0.01);
        }
        // Exactly one level beyond the progress is open. The bounds switch the checks off past
        // level 50: at progress 49 level 50 must be open, while level 51 is not judged.
        EXPECT_TRUE(MissonPanel::isLevelOpen(c.progress + 1) || c.progress + 1 > 50);
        EXPECT_FALSE(MissonPanel::isLevelOpen(c.progress + 2) && c.progress + 2 <= 50);
        map->removeFromParent();
    }
}

// Enters the same map object repeatedly. Stars added on each entry without clearing the old ones
// would raise the count above the first 11: 6 backs, 3 + 1 earned and the marker.
TEST_F(MissonPanelTest, EnteringAgainKeepsOneSetOfStars) {
    record(1, 0);
    record(2, 2);
    MissonPanel* map = openMap(2);
    const size_t first = centerCount(map, 0);
    // Holds a reference, since the hub's own is dropped on each removal and the map is added again
    // afterwards.
    eng::RefPtr<MissonPanel> held(map);
    for (int i = 0; i < 3; ++i) {
        map->removeFromParentAndCleanup(false);
        hub->addChild(map);
        frames(1);
        EXPECT_EQ(centerCount(map, 0), first);
    }
}

TEST_F(MissonPanelTest, ASwipeOfSixtyStaysAndSixtyOneTurnsThePage) {
    MissonPanel* map = openMap(15);
    ASSERT_EQ(map->getPageIndex(), 1);
    // The threshold is strict: 60 is not enough, 61 is. The 40 frames give a scroll time to
    // finish, so a wrongly turned page would show.
    swipe(60);
    frames(40);
    EXPECT_EQ(map->getPageIndex(), 1);
    swipe(61);
    // The page index changes as soon as the finger lifts, while the strip is still moving, so it
    // can't be used to tell that the scroll is over.
    EXPECT_EQ(map->getPageIndex(), 0);
    EXPECT_TRUE(map->scrolling());
    swipe(-200);  // ignored while the strip moves
    frames(40);
    EXPECT_EQ(map->getPageIndex(), 0);
    EXPECT_FLOAT_EQ(map->getStrip()->getPositionX(), map->getPageOffsetX());
    swipe(200);  // right on page 0
    frames(40);
    EXPECT_EQ(map->getPageIndex(), 0);
    swipe(-61);
    frames(40);
    EXPECT_EQ(map->getPageIndex(), 1);
}

TEST_F(MissonPanelTest, AnOpenLevelOpensItsPreBattlePanelALockedOneSaysSo) {
    // With progress 0 only level 1 is open. The locked level is tapped first, while no pre-battle
    // panel covers the map.
    openMap(0);
    tap(LEVEL2_X, LEVEL2_Y);
    EXPECT_EQ(prePanels(), 0);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(5)});
    tap(LEVEL1_X, LEVEL1_Y);
    ASSERT_EQ(prePanels(), 1);
    for (eng::Node* c : hub->getChildren())
        if (auto* pre = dynamic_cast<BattlePrePanel*>(c)) {
            EXPECT_EQ(pre->getLevelId(), 1);
            EXPECT_EQ(pre->getLocalZOrder(), MissonPanel::PRE_BATTLE_Z);
        }
}

TEST_F(MissonPanelTest, APlayedExtraLevelLeavesTheMap) {
    record(101, 1);
    // The widgets are looked up on page 0 whichever page is shown. Extra level 101 is button 11
    // there, and its arrow is hidden with it; the unplayed button 12 stays.
    MissonPanel* map = openMap(20);
    EXPECT_FALSE(eng::ui::findWidget(map->getPage(0), "Grp_Misson11")->isVisible());
    EXPECT_FALSE(eng::ui::findWidget(map->getPage(0), "Img_arrow1")->isVisible());
    EXPECT_TRUE(eng::ui::findWidget(map->getPage(0), "Grp_Misson12")->isVisible());
}

TEST_F(MissonPanelTest, ASpecialStageOpensOnceAtTwentyStarsAndADoubleTapOpensOnePanel) {
    // 19 stars: grey, and the tap says why.
    for (int id = 1; id <= 6; ++id) record(id, 0);
    // Six levels at 3 stars give 18, and grade 2 adds 1: 19, one short.
    record(7, 2);
    MissonPanel* map = openMap(10);
    EXPECT_FALSE(map->specialIsOpen(0));
    tap(SPECIAL_X, SPECIAL_Y);
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(242)});
    EXPECT_EQ(prePanels(), 0);
    map->removeFromParent();

    record(7, 1);  // 20 stars
    map = openMap(10);
    // The map counts the stage as open at once, but the saved flag follows only when the flight
    // ends. Between the two, map and store differ.
    EXPECT_TRUE(map->specialIsOpen(0));
    EXPECT_FALSE(MissonPanel::isSpecialOpen(0));
    frames(100);  // the flying stage lands
    EXPECT_TRUE(MissonPanel::isSpecialOpen(0));
    EXPECT_TRUE(DataCenter::instance().isDirty(DataCenter::G_SPECIAL));
    eng::ui::Widget* button = eng::ui::findWidget(map->getPage(0), "Grip_Special");
    // The handler is called directly, twice with no frame between, so the second call meets the
    // delay still running.
    map->selectSpecialHandler(button, END);
    map->selectSpecialHandler(button, END);  // within the 0.12 s
    EXPECT_EQ(prePanels(), 1);
    for (eng::Node* c : hub->getChildren())
        if (auto* pre = dynamic_cast<BattlePrePanel*>(c)) EXPECT_EQ(pre->getLevelId(), 1001);
    // Ten frames at 60 a second are about 0.17 s, past the delay, so the map accepts a tap again.
    frames(10);
    EXPECT_FALSE(map->opening());
}

TEST_F(MissonPanelTest, TheOpenedSpecialStagesAreReadTyped) {
    // The cached document is edited in place below, so the typed reads meet the damaged values. An
    // index past the array, an entry of another type and a list that is no array must each read as
    // closed.
    auto* doc = DataCenter::instance().getCacheDoc(DataCenter::G_SPECIAL);
    ASSERT_NE(doc, nullptr);
    MissonPanel::setSpecialOpen(2);
    EXPECT_TRUE(MissonPanel::isSpecialOpen(2));
    EXPECT_FALSE(MissonPanel::isSpecialOpen(1));
    EXPECT_FALSE(MissonPanel::isSpecialOpen(99));
    (*doc)["Specials"][2].SetInt(1);  // not a bool
    EXPECT_FALSE(MissonPanel::isSpecialOpen(2));
    (*doc)["Specials"].SetString("all");
    EXPECT_FALSE(MissonPanel::isSpecialOpen(0));
}

TEST_F(MissonPanelTest, WhileABattleLoadsTapsAndSwipesDoNothing) {
    MissonPanel* map = openMap(15);
    event::post(event::LOADING_EVENT);
    EXPECT_TRUE(map->loadingLocked());
    // On page 1 this spot is level 11, open at progress 15, and the swipe of 100 is well over the
    // threshold. Without the lock both would act.
    tap(LEVEL1_X, LEVEL1_Y);
    swipe(100);
    frames(40);
    EXPECT_EQ(prePanels(), 0);
    EXPECT_EQ(map->getPageIndex(), 1);
    eng::RefPtr<MissonPanel> held(map);
    map->removeFromParentAndCleanup(false);
    hub->addChild(map);  // entered again: unlocked
    frames(1);
    EXPECT_FALSE(map->loadingLocked());
}

TEST_F(MissonPanelTest, ClosingTheMapPostsTheDailyPanelButNothingOnceTheApplicationEnds) {
    {
        MissonPanel* map = openMap(3);
        map->removeFromParent();
        // Frees what only the pool still holds, so that work done on destruction has happened
        // before the posts are counted.
        eng::AutoreleasePool::instance().drain();
        EXPECT_EQ(postedCount(event::CAST_DAILY_PANEL), 1);
    }
    posted.clear();
    openMap(3);
    hub->addChild(HeroPropPanel::create());
    frames(2);
    // Writes out pending changes first; a dirty key found at the end can then only come from
    // closing the panels.
    DataCenter::instance().flush(true);
    eng::Director::instance().end();
    // Walks a copy of the children, because removing a panel changes the hub's own list.
    for (eng::Node* c : std::vector<eng::Node*>(hub->getChildren()))
        if (dynamic_cast<BasePanel*>(c)) c->removeFromParent();
    eng::AutoreleasePool::instance().drain();
    EXPECT_TRUE(posted.empty()) << posted.front();
    for (const char* key : {DataCenter::G_BASE, DataCenter::G_BAG, DataCenter::G_SPECIAL})
        EXPECT_FALSE(DataCenter::instance().isDirty(key)) << key;
}

}  // namespace
}  // namespace zel::test
