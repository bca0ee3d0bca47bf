// The overlay host, the pause menu and the revive view over a recording battle.
#include <gtest/gtest.h>

#include "app/Audio.h"
#include "app/VisibleRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gui/Button.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Sprite.h"
#include "gui/GamePauseLayer.h"
#include "gui/PayCheckPanel.h"
#include "gui/ResultsFixture.h"
#include "gui/RevivePanel.h"
#include "gui/ShadowLayer.h"
#include "info/GlobalInfo.h"
#include "objects/Buff.h"
#include "objects/Player.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/MetaData.h"

namespace zel::test {
namespace {

// Design positions of ReviveUILayer, PayCheck and GamePausePanel (scripts/gen_layouts_results.py).
constexpr float CB_X = 250, CB1_Y = 290, CB2_Y = 245, CB3_Y = 200;
constexpr float REVIVE_X = 470, REVIVE_Y = 130, CLOSE_X = 610, CLOSE_Y = 370;
// The same point serves two dialogs: the quit confirmation in PauseTest and the payment check in
// ReviveTest. Moving the confirm button in one layout but not the other breaks the taps of one
// group.
constexpr float CHECK_X = 320, CHECK_Y = 150;
constexpr float QUIT_X = 400, QUIT_Y = 245;

class OverlayTest : public ResultsFixture {};

// Types with a flow code post it once and stay in the scene. The others post nothing and take
// themselves out of their parent.
TEST_F(OverlayTest, ClosingPostsTheTypesFlowCodeOrRemovesTheLayer) {
    struct Case { int type; int flow; };  // flow -1: the layer removes itself, nothing posted
    const Case cases[] = {{0, 0}, {1, 7}, {2, 6}, {3, 5}, {4, 9}, {8, 11}, {6, -1}, {7, -1}, {9, -1}, {10, -1}};
    eng::Scene* scene = runPlainScene();
    for (const Case& c : cases) {
        // The expectation compares the whole vector, so a code left from the previous type would
        // fail the next one.
        flows.clear();
        ShadowLayer* layer = ShadowLayer::create(c.type);
        ASSERT_NE(layer, nullptr);
        // A layer that removes itself may lose its last reference in shadowContentExit. This
        // reference keeps it alive for the getParent checks that follow.
        eng::RefPtr<ShadowLayer> held(layer);
        scene->addChild(layer, 5);
        layer->shadowContentExit();
        if (c.flow >= 0) {
            EXPECT_EQ(flows, std::vector<int>{c.flow}) << "type " << c.type;
            EXPECT_EQ(layer->getParent(), scene) << "type " << c.type << " stays until the listener removes it";
            // The posting branch leaves the layer in the scene, so the test takes it out before
            // the next type is added.
            layer->removeFromParent();
        } else {
            EXPECT_TRUE(flows.empty()) << "type " << c.type;
            EXPECT_EQ(layer->getParent(), nullptr) << "type " << c.type;
        }
    }
}

TEST_F(OverlayTest, ATitleCardClosesTwoSecondsAfterItEntersOrFiveWithADescription) {
    eng::Scene* scene = runPlainScene();
    // An empty description expects 2 s, a filled one 5 s.
    for (const auto& [desc, seconds] : {std::pair{std::string(), 2.f}, std::pair{std::string("the vale"), 5.f}}) {
        flows.clear();
        ShadowLayer* card = ShadowLayer::create(ShadowLayer::SHADOW_PRELOG);
        card->paramSetPrelog("Ashen Vale", desc);
        scene->addChild(card, 5);
        // At 60 frames a second, 2 s is 120 frames. The first check comes at frame 117 and the
        // second at 123; for 5 s they come at 297 and 303. The three frames on either side absorb
        // rounding of the timer.
        const int frameCount = static_cast<int>(seconds * 60);
        frames(frameCount - 3);
        EXPECT_TRUE(flows.empty()) << seconds;
        frames(6);
        EXPECT_EQ(flows, std::vector<int>{EventUI::FLOW_PRELOG_CLOSED}) << seconds;
        card->removeFromParent();
    }
}

TEST_F(OverlayTest, NoControlBelowReactsAndATapOnAGuideHandClosesTheStepAndWorksTheButton) {
    eng::Scene* scene = runPlainScene();
    const eng::Vec2 c = VisibleRect::center();
    int presses = 0;
    auto* below = eng::ui::Button::create(eng::ui::ImageRef{"Win/button.png", true});
    below->setContentSize(eng::Size(100, 100));
    below->setPosition(c);
    // The comparison adds 1 for the end phase and 0 for the other phases, so a whole tap counts as
    // one press.
    below->addTouchEventListener([&](eng::Ref*, int phase) { presses += phase == END; });
    scene->addChild(below, 1);
    tap(c.x, c.y);
    // Proves that the bare button reacts at this point. Without it, the unchanged count under the
    // mask would show nothing.
    ASSERT_EQ(presses, 1);

    ShadowLayer* dim = ShadowLayer::create(ShadowLayer::SHADOW_MASK);
    scene->addChild(dim, 5);
    frames(1);
    tap(c.x, c.y);
    EXPECT_EQ(presses, 1) << "a mask overlay holds every touch";
    dim->removeFromParent();

    // The layers get a pointer to this row, not a copy made here, so the row has to outlive them.
    // It is changed for the second step only after the first guide has been removed.
    GuideData row;
    row.id = 77;
    row.handType = 0;
    row.rect = {0, -30, 120, 120};  // the hole centred on the visible centre
    ShadowLayer* guide = ShadowLayer::create(ShadowLayer::SHADOW_GUIDE);
    // The row is assigned before the layer is added, so the step is known by the time the layer
    // enters the scene.
    guide->guideData = &row;
    scene->addChild(guide, 5);
    frames(1);
    // The hole is 120 wide and high, so it reaches 60 from the centre. A tap 150 away on both axes
    // is well outside it.
    tap(c.x - 150, c.y - 150);
    EXPECT_TRUE(flows.empty());
    EXPECT_EQ(presses, 1) << "a tap outside the hole reaches nothing";
    // One tap has two effects here: the step posts its closing code and the button's count goes
    // from 1 to 2.
    tap(c.x, c.y);
    EXPECT_EQ(flows, std::vector<int>{EventUI::FLOW_GUIDE_CLOSED});
    EXPECT_EQ(presses, 2) << "the tap on the hand goes on to the button it points at";
    guide->removeFromParent();

    // A step without a hand is a word to read: a tap in its place closes it and goes no further.
    flows.clear();
    // A negative hand type turns the same row into a step without a hand. The rectangle stays as
    // it was, so the different result comes from the hand type alone.
    row.handType = -1;
    ShadowLayer* talk = ShadowLayer::create(ShadowLayer::SHADOW_GUIDE);
    talk->guideData = &row;
    scene->addChild(talk, 5);
    frames(1);
    tap(c.x, c.y);
    EXPECT_EQ(flows, std::vector<int>{EventUI::FLOW_GUIDE_CLOSED});
    // Still 2: this tap hit the same point as the one before, yet the button below did not get it.
    EXPECT_EQ(presses, 2);
    talk->removeFromParent();
}

TEST_F(OverlayTest, ThePauseViewsButtonsTakeTapsBesideTheirImages) {
    // The continue button takes taps 120 to its left (over its label), the menu arrow 20 above it.
    RecordingBattleScene* scene = runBattle(1);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Battle0.plist", "Battle0.png");
    ShadowLayer* view = ShadowLayer::create(ShadowLayer::SHADOW_PAUSE);
    ASSERT_NE(view, nullptr);
    view->setPosition(VisibleRect::getLayerOrigin());
    scene->addChild(view, 5);
    frames(60);  // the fade, then the view
    // The buttons sit two levels down, inside holder nodes, so the search goes through the
    // children's children. Their order there decides which is which: continue first, the menu
    // arrow second.
    std::vector<Button*> buttons;
    for (eng::Node* holder : view->getChildren())
        for (eng::Node* c : holder->getChildren())
            if (auto* b = dynamic_cast<Button*>(c)) buttons.push_back(b);
    // Stops the test before buttons[0] and buttons[1] are read from a shorter list.
    ASSERT_EQ(buttons.size(), 2u);
    Button* cont = buttons[0];
    Button* arrow = buttons[1];
    const eng::Size cs = cont->getNormalSprite()->getContentSize(), as = arrow->getNormalSprite()->getContentSize();
    // The touch rectangle is measured from the centre of the image. For an image 100 wide, it
    // starts at -50 - 120 = -170 and is 220 wide, so its right edge stays at 50 and only the left
    // side grows.
    EXPECT_FLOAT_EQ(cont->getTouchRect().origin.x, -cs.width / 2 - 120.f);
    EXPECT_FLOAT_EQ(cont->getTouchRect().size.width, cs.width + 120.f);
    // The extra 20 lies on top: the height grows while the bottom edge stays at minus half the
    // image height.
    EXPECT_FLOAT_EQ(arrow->getTouchRect().size.height, as.height + 20.f);
    EXPECT_FLOAT_EQ(arrow->getTouchRect().origin.y, -as.height / 2);

    // This point is 100 left of the image's edge, inside the extra 120 but off the image itself. A
    // button without the wider rectangle would not get the tap.
    const eng::Vec2 left = cont->convertToWorldSpace(eng::Vec2(-cs.width / 2 - 100.f, 0.f));
    tap(left.x, left.y);
    EXPECT_EQ(count("scene.closePauseView"), 1) << "a tap on the label continues";
    // 12 above the image's top edge, inside the extra 20.
    const eng::Vec2 above = arrow->convertToWorldSpace(eng::Vec2(0.f, as.height / 2 + 12.f));
    // Both buttons end in the same scene call, so the count runs on from 1 to 2.
    tap(above.x, above.y);
    EXPECT_EQ(count("scene.closePauseView"), 2) << "a tap just above the arrow leaves";
    frames(2);
}

class PauseTest : public ResultsFixture {};

// Walks through the refusals first: an ended battle, then an overlay already up. Each condition is
// reset before the next, so a null result has one cause.
TEST_F(PauseTest, OpensOnlyOverARunningBattleWithoutAnOverlay) {
    runBattle(1);
    results->battlePhase = 2;  // ended
    EXPECT_EQ(GamePauseLayer::open(), nullptr);
    results->battlePhase = 1;
    battle->overlayUp = true;
    EXPECT_EQ(GamePauseLayer::open(), nullptr);
    battle->overlayUp = false;
    EXPECT_NE(GamePauseLayer::open(), nullptr);
    EXPECT_EQ(GamePauseLayer::open(), nullptr) << "one pause menu at a time";
    // The refused calls must not leave a pause behind. One hold after four attempts shows that
    // only the successful open took one.
    EXPECT_EQ(battle->pauseHolds(BattleScene::PAUSE_MENU), 1);
}

TEST_F(PauseTest, ContinueReleasesOnlyItsOwnPauseAndRemovesTheLayerLast) {
    runBattle(1);
    // A second, unrelated reason to pause is taken before the menu opens, so releasing too much
    // would show.
    battle->holdPause(BattleScene::PAUSE_HERO_DEATH);
    GamePauseLayer* layer = GamePauseLayer::open();
    ASSERT_NE(layer, nullptr);
    // Continue takes the layer out of the battle. The reference keeps it valid for the checks and
    // for the second switchTab call.
    eng::RefPtr<GamePauseLayer> held(layer);
    layer->switchTab(GamePauseLayer::TAB_CONTINUE);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(battle->pauseHolds(BattleScene::PAUSE_MENU), 0);
    EXPECT_TRUE(battle->isPaused()) << "the hero's death still holds the battle";
    // A repeated continue on the detached layer must not release anything more; the hold for the
    // hero's death is still 1 afterwards.
    layer->switchTab(GamePauseLayer::TAB_CONTINUE);
    EXPECT_EQ(battle->pauseHolds(BattleScene::PAUSE_HERO_DEATH), 1);
}

TEST_F(PauseTest, QuitAsksFirstThenReturnsToTheMenuOnce) {
    runBattle(1);
    GamePauseLayer* layer = GamePauseLayer::open();
    ASSERT_NE(layer, nullptr);
    // The first tap opens the confirmation and leaves the battle running; the tap on the dialog's
    // check is what ends it.
    tap(QUIT_X, QUIT_Y);
    ASSERT_NE(layer->getConfirmDialog(), nullptr);
    EXPECT_EQ(textOf(layer->getConfirmDialog()->getRoot(), "Txt_Des"), lang(290));
    tap(CHECK_X, CHECK_Y);
    // The battle pointer is cleared within the tap, while the running scene is checked two frames
    // later, once the director has had time to switch.
    EXPECT_EQ(GameContext::battleScene, nullptr);
    frames(2);
    EXPECT_EQ(director().getRunningScene(), GameContext::menuScene_.get());
}

TEST_F(PauseTest, TheMusicSwitchMutesAtOnceAndMovesItsKnobAfterAFifthOfASecond) {
    runBattle(1);
    account().setSound(true, true);
    GamePauseLayer* layer = GamePauseLayer::open();
    ASSERT_NE(layer, nullptr);
    eng::ui::Widget* knob = eng::ui::findWidget(layer->getRoot(), "BtnBackMusic");
    // Taken before the switch, since the expected end position is this one plus KNOB_OFF_SHIFT.
    const eng::Vec2 on = knob->getPosition();
    layer->switchTab(GamePauseLayer::TAB_MUSIC);
    EXPECT_FALSE(account().musicOn);
    EXPECT_EQ(Audio::getBackgroundMusicVolume(), 0.f);
    // 15 frames are a quarter of a second, just past the knob's fifth of a second. The mute itself
    // is checked above without running a frame.
    frames(15);
    EXPECT_FLOAT_EQ(knob->getPositionX(), on.x + GamePauseLayer::KNOB_OFF_SHIFT);
    EXPECT_EQ(textOf(layer->getRoot(), "TxtBackMic"), lang(310));
}

// Each switch says what it switches: a name beside the state text the game fills in, on its row.
TEST_F(PauseTest, EachSwitchIsNamedBesideItsState) {
    runBattle(1);
    GamePauseLayer* layer = GamePauseLayer::open();
    ASSERT_NE(layer, nullptr);
    struct Row {
        const char *name, *state, *text;
    } rows[] = {{"TxtBackMicName", "TxtBackMic", "Music"}, {"TxtEffectMicName", "TxtEffectMic", "Sound"}};
    for (const Row& r : rows) {
        eng::ui::Widget* name = eng::ui::findWidget(layer->getRoot(), r.name);
        eng::ui::Widget* state = eng::ui::findWidget(layer->getRoot(), r.state);
        ASSERT_NE(name, nullptr) << r.name;
        ASSERT_NE(state, nullptr) << r.state;
        EXPECT_EQ(textOf(layer->getRoot(), r.name), r.text);
        // Same height, no overlap, and the name to the left: together these three checks put the
        // name beside its state on one row.
        EXPECT_FLOAT_EQ(name->getPositionY(), state->getPositionY()) << r.name;
        EXPECT_FALSE(name->getBoundingBox().intersectsRect(state->getBoundingBox())) << r.name;
        EXPECT_LT(name->getPositionX(), state->getPositionX()) << r.name;
    }
}

class ReviveTest : public ResultsFixture {
protected:
    // The revive view on the battle, held as the overlay would hold it until the revive
    // removes it (as the battle's clearShadow does, from inside the panel's own handler).
    RevivePanel* openRevive(int level) {
        ResourceManager::instance().loadBuffData();
        runBattle(level);
        RevivePanel* panel = RevivePanel::create();
        battle->addChild(panel, 5);
        // Both callbacks hold a bare pointer, so they may run only while this panel exists. The
        // next openRevive call replaces them with ones for the new panel.
        results->onRevive = [panel] { panel->removeFromParent(); };
        results->onAccount = [panel] { panel->removeFromParent(); };
        frames(1);
        return panel;
    }
};

TEST_F(ReviveTest, ChargesExactlyThePriceShownForEachChoiceOfBuffs) {
    struct Case { const char* name; std::vector<float> taps; int cost; };
    // The prices come out as 15 for the revive plus 5 for each ticked box. Cb1 starts ticked, so a
    // tap on it unticks it: "Cb3 only" is 15 + 5 = 20, the same as the default, and all three make
    // 30.
    const Case cases[] = {
        {"default (Cb1)", {}, 20}, {"none", {CB1_Y}, 15}, {"all three", {CB2_Y, CB3_Y}, 30},
        {"Cb3 only", {CB1_Y, CB3_Y}, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RevivePanel* panel = openRevive(1);
        account().setCash(100);
        for (float y : c.taps) tap(CB_X, y);
        EXPECT_EQ(textOf(panel->getRoot(), "TxtConsumeNum"), std::to_string(c.cost));
        tap(REVIVE_X, REVIVE_Y);
        const eng::Node* dialog = nullptr;
        // The dialog is opened as a child of the panel. Its price must match the one in the view,
        // as it is the one the player confirms.
        for (eng::Node* n : panel->getChildren())
            if (auto* d = dynamic_cast<PayCheckPanel*>(n)) dialog = d->getRoot();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(textOf(const_cast<eng::Node*>(dialog), "TxtDiamon"), std::to_string(c.cost));
        tap(CHECK_X, CHECK_Y);
        EXPECT_EQ(account().getCash(), 100 - c.cost);
        EXPECT_EQ(count("model.heroRevive"), 1);
        EXPECT_EQ(count("model.battleResume"), 1);
        // The revive removed (and freed) the panel from inside its own handler: not read again.
        for (const eng::Node* n : battle->getChildren()) EXPECT_NE(static_cast<const void*>(n), static_cast<const void*>(panel));
        frames(1);
    }
}

TEST_F(ReviveTest, TheTickedBoxesBuffsReachTheHeroAndNoOthers) {
    struct Case { const char* name; std::vector<float> taps; std::vector<int> buffs; };
    const Case cases[] = {
        {"default: Cb1", {}, {1016}},
        {"Cb1 off, Cb3 on", {CB1_Y, CB3_Y}, {1018}},
        {"all three", {CB2_Y, CB3_Y}, {1016, 1017, 1018}},
        {"none", {CB1_Y}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RevivePanel* panel = openRevive(1);
        (void)panel;
        // The hero enters after the panel is open but before the revive is paid, so the buffs have
        // a unit to land on.
        auto* hero = new Player(1);
        hero->hp = hero->baseMaxHp = 1000;
        hero->enterScene(results.get(), {500.f, 0.f, 200.f});
        ASSERT_EQ(results->heroUnit(), hero);
        account().setCash(100);
        for (float y : c.taps) tap(CB_X, y);
        tap(REVIVE_X, REVIVE_Y);
        tap(CHECK_X, CHECK_Y);
        ASSERT_EQ(count("model.heroRevive"), 1);
        std::vector<int> got;
        // Collects in the order of BOX_BUFFS, which is also the order of the expected lists, so
        // the vectors can be compared directly.
        for (int id : RevivePanel::BOX_BUFFS)
            if (hero->hasBuff(id)) got.push_back(id);
        EXPECT_EQ(got, c.buffs);
        for (int id : got) EXPECT_EQ(hero->getBuff(id)->level, 1);
        // The next pass expects a single heroRevive again, so the log is emptied before it starts.
        log.clear();
        frames(1);
    }
}

TEST_F(ReviveTest, ARefusedPaymentChargesNothingAndLeavesTheViewReadyForAnotherTry) {
    // Refused at the dialog's BtnCheck: too few diamonds by then, or a ticked box whose buff
    // is missing. The view comes back without its dialog and dim layer, and a revive then
    // goes through at the price shown.
    struct Case { const char* name; int cash; bool buffMissing; };
    // 24 is one diamond short of the 25 this choice costs. The second case has plenty of diamonds,
    // so its refusal can come only from the buff.
    const Case cases[] = {{"diamonds spent meanwhile", 24, false}, {"buff missing", 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RevivePanel* panel = openRevive(1);
        // The number of children before the dialog opens. Returning to it after the refusal shows
        // that nothing of the dialog stays behind.
        const size_t bare = panel->getChildren().size();
        account().setCash(100);
        tap(CB_X, CB3_Y);  // 25 with the default Cb1
        tap(REVIVE_X, REVIVE_Y);
        ASSERT_GT(panel->getChildren().size(), bare);
        // Changed after the dialog is open: the revive button has already accepted 100 diamonds,
        // so the refusal has to come from the check at payment.
        account().setCash(c.cash);
        if (c.buffMissing) {
            // Writes through the shared resource table, so the entry stays gone for later readers
            // until the table is filled again.
            auto& buffs = const_cast<std::map<int, std::unique_ptr<BuffData>>&>(ResourceManager::instance().buffTable());
            buffs.erase(RevivePanel::BOX_BUFFS[2]);
        }
        tap(CHECK_X, CHECK_Y);
        EXPECT_EQ(account().getCash(), c.cash);
        EXPECT_FALSE(logged("model.heroRevive"));
        EXPECT_EQ(panel->getChildren().size(), bare);
        account().setCash(100);
        // The box is still ticked from the refused try. This tap unticks it, which also takes the
        // erased buff out of the choice, and the price falls to 15 + 5 = 20.
        tap(CB_X, CB3_Y);  // unticked: 20
        tap(REVIVE_X, REVIVE_Y);
        tap(CHECK_X, CHECK_Y);
        EXPECT_EQ(account().getCash(), 80);
        EXPECT_EQ(count("model.heroRevive"), 1);
        frames(1);
    }
}

TEST_F(ReviveTest, ExactlyTheDiamondsItCostsRevive) {
    openRevive(1);
    // The boundary case: 20 diamonds for a price of 20 must be accepted and leave 0.
    account().setCash(20);  // the default choice's price
    clearPrompts();
    tap(REVIVE_X, REVIVE_Y);
    EXPECT_TRUE(prompts().empty());
    tap(CHECK_X, CHECK_Y);
    EXPECT_EQ(account().getCash(), 0);
    EXPECT_EQ(count("model.heroRevive"), 1);
    frames(1);
}

TEST_F(ReviveTest, TooFewDiamondsShowOnlyTheShortagePrompt) {
    RevivePanel* panel = openRevive(1);
    // One diamond below the default price of 20. The refusal comes at the first button, so no
    // payment dialog is created.
    account().setCash(19);
    clearPrompts();
    tap(REVIVE_X, REVIVE_Y);
    EXPECT_EQ(prompts().size(), 1u);
    for (eng::Node* n : panel->getChildren()) EXPECT_EQ(dynamic_cast<PayCheckPanel*>(n), nullptr);
    EXPECT_EQ(account().getCash(), 19);
    EXPECT_FALSE(logged("model.heroRevive"));
}

TEST_F(ReviveTest, ARevivesTimeRuleFollowsTheLevelKind) {
    struct Case { int level; float limit; float elapsed; float limitAfter; float elapsedAfter; };
    // An elapsed time equal to the limit already counts as timed out. The bonus is added to the
    // limit, not to the elapsed time: level 2 gets 60 + 45 = 105, not 61 + 45.
    const Case cases[] = {
        {1, 60, 60, 90, 60},      // kind 1, timed out: + levelArg1 (30)
        {2, 60, 61, 105, 61},     // kind 0 is a normal level too: + 45
        {1, 60, 20, 60, 20},      // in time: the limit stays
        {101, 60, 60, 60, 60},    // a hunt dungeon keeps its limit
        {50000, 60, 60, 60, 0},   // endless starts its clock again
    };
    // Level 1 is a timed level of kind 1 (+30 s), level 2 a normal level of kind 0 (+45 s).
    auto* one = const_cast<LevelDescData*>(ResourceManager::instance().getLevelDescData(1));
    auto* two = const_cast<LevelDescData*>(ResourceManager::instance().getLevelDescData(2));
    ASSERT_TRUE(one && two);
    one->levelType = 1;
    one->levelArg1 = 30;
    two->levelType = 0;
    two->levelArg1 = 45;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RevivePanel* panel = openRevive(c.level);
        // The first revive removes the panel through the onRevive callback; without this reference
        // the second call would reach a freed object.
        eng::RefPtr<RevivePanel> held(panel);
        results->timeLimit = c.limit;
        results->battleStats.elapsedTime = c.elapsed;
        panel->revive();
        panel->revive();  // a second delivery revives nothing more
        EXPECT_FLOAT_EQ(results->timeLimit, c.limitAfter);
        EXPECT_FLOAT_EQ(results->battleStats.elapsedTime, c.elapsedAfter);
    }
}

TEST_F(ReviveTest, GivingUpInTheEndlessLevelRunsTheSettlementOnce) {
    RevivePanel* panel = openRevive(50000);
    eng::RefPtr<RevivePanel> held(panel);
    // The first tap runs the settlement, whose callback removes the panel. The second hits the
    // same spot with the panel gone and must not add another settlement.
    tap(CLOSE_X, CLOSE_Y);
    tap(CLOSE_X, CLOSE_Y);
    EXPECT_EQ(count("model.battleAccount"), 1);
    EXPECT_EQ(panel->getParent(), nullptr);
}

}  // namespace
}  // namespace zel::test
