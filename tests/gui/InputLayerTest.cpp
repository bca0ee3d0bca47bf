// The battle's touch controls through the real touch dispatcher: the stick's sectors and dead
// zone, several touches at once, cancels, SP and potion display, pet buttons, the pause button
// and the tutorial's controls coming in one by one.
#include <gtest/gtest.h>

#include "app/ActionCaster.h"
#include "app/Consts.h"
#include "app/GameContext.h"
#include "app/VisibleRect.h"
#include "app/ShellFixture.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/EventDispatcher.h"
#include "gui/Button.h"
#include "gui/InputLayer.h"
#include "gui/JoystickPad.h"
#include "gui/SkillButton.h"
#include "info/CharInfo.h"
#include "input/Joystick.h"
#include "items/BagMgr.h"
#include "items/Slot.h"
#include "engine/media/ProgressTimer.h"
#include "objects/Player.h"
#include "progress/PetMgr.h"

namespace zel::test {
namespace {

// Positions of the 800 x 480 design (the visible rectangle's corners).
const eng::Vec2 PAD(105, 100), ATTACK(730, 70), SKILL1(620, 55), POTION(760, 245), PAUSE(780, 460);

// Puts an InputLayer into a recording battle and drives it with touches given by id and screen
// position. The results are read from the Joystick singleton, as directions held or key presses
// queued, or from the controls themselves. The singleton and the guide flag outlive a test, so
// both are reset before and after each one.
class InputLayerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        battle = runRecordingBattle();
        VisibleRect::init(false);
        // Phase 1 is the running battle. The pause button test shows that phases 0 and 2 open no
        // menu.
        model->battlePhase = 1;
        Joystick::instance().reset();
        LevelManager::setGuideLevel(false);
    }
    void TearDown() override {
        LevelManager::setGuideLevel(false);
        Joystick::instance().reset();
        ShellFixture::TearDown();
    }
    // Adds a new layer and also records it in the battle, so that calls which are given no layer,
    // such as setBattleUIVisible, can act on it. A test that removes the layer and goes on has to
    // keep that field in mind.
    InputLayer* addLayer() {
        InputLayer* l = InputLayer::create();
        EXPECT_NE(l, nullptr);
        battle->addChild(l, 2);
        battle->inputLayer = l;
        return l;
    }
    eng::EventDispatcher& touches() { return *director().getEventDispatcher(); }
    static Joystick& joy() { return Joystick::instance(); }
    // Counts the queued presses of one key. The queue keeps growing until clearEvents, so a test
    // clears it first when earlier presses must not count.
    static int queued(int key) {
        int n = 0;
        for (const auto& e : joy().getEvents()) n += e.key == key;
        return n;
    }
    // Lists the held directions in the fixed order up, down, left, right, so up and right together
    // read "UR". An empty string means that no direction is held.
    static std::string held() {
        const Joystick& j = joy();
        return std::string(j.up ? "U" : "") + (j.down ? "D" : "") + (j.left ? "L" : "") + (j.right ? "R" : "");
    }
    RecordingBattleScene* battle = nullptr;
};

TEST_F(InputLayerTest, TheStickPressesTheWalkingKeysOfItsSector) {
    addLayer();
    // Offsets are from the pad's centre. The stick's rim lies at 52, so four radii are 208: a
    // touch at 200 still belongs to the pad and one at 210 does not.
    struct Case {
        eng::Vec2 offset;
        const char* keys;
    } cases[] = {
        {{40, 0}, "R"},   {{30, 30}, "UR"},   {{0, 40}, "U"},   {{-30, 30}, "UL"},   {{-40, 0}, "L"},
        {{-30, -30}, "DL"}, {{0, -40}, "D"}, {{30, -30}, "DR"}, {{40, 15}, "R"},   // 20.6 degrees: within 22
        {{40, 17}, "UR"},  // 23 degrees
        {{0.5f, 0}, ""},   // the dead zone
        {{200, 0}, "R"},   // within four radii
        {{210, 0}, ""},    // too far out: not the pad's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        touches().touchBegan(1, PAD + c.offset);
        EXPECT_EQ(held(), c.keys);
        // Every row uses touch id 1, so the touch has to end before the next row, and its keys
        // must go with it.
        touches().touchEnded(1, PAD + c.offset);
        EXPECT_EQ(held(), "");
    }
}

TEST_F(InputLayerTest, SlidingIntoTheNextSectorReleasesThenPressesAgain) {
    InputLayer* l = addLayer();
    touches().touchBegan(1, PAD + eng::Vec2(40 * 0.985f, 40 * 0.174f));  // 10 degrees
    EXPECT_EQ(held(), "R");
    // Drops the press made by touching down, so that only what the slide itself queues is counted.
    joy().clearEvents();
    touches().touchMoved(1, PAD + eng::Vec2(40 * 0.866f, 40 * 0.5f));  // 30 degrees
    EXPECT_EQ(held(), "UR");
    EXPECT_EQ(joy().getEvents().size(), 2u) << "Up, then Right again";
    // A touch starting 300 away would not be the pad's, but one that began on the pad keeps
    // steering wherever it goes. Only the drawn stick is held back at 52.
    touches().touchMoved(1, PAD + eng::Vec2(300, 0));  // far out: the stick stays at the rim
    EXPECT_EQ(held(), "R");
    EXPECT_FLOAT_EQ(l->getPad()->getStick()->getPositionX(), 52.f);
    touches().touchEnded(1, PAD + eng::Vec2(300, 0));
    // After the release the stick is back in the middle at its resting scale.
    EXPECT_EQ(l->getPad()->getStick()->getPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(l->getPad()->getStick()->getScale(), 0.8f);
}

TEST_F(InputLayerTest, StickAndAttackHeldAtOnceAttackEveryThirdOfASecond) {
    addLayer();
    touches().touchBegan(1, PAD + eng::Vec2(40, 0));
    touches().touchBegan(2, ATTACK);
    frames(60);  // one second held: presses at 0, 0.3, 0.6 and 0.9 s
    // The press made on touching down is the first of the four, so one second gives four and not
    // three.
    EXPECT_EQ(queued(Joystick::KEY_ATTACK), 4);
    EXPECT_EQ(held(), "R");
    // The end of a touch goes to the control that took its beginning, so the attack stops although
    // the finger is lifted far from the button.
    touches().touchEnded(2, {10, 400});  // lifted anywhere
    frames(30);
    EXPECT_EQ(queued(Joystick::KEY_ATTACK), 4);
    EXPECT_EQ(held(), "R") << "the stick keeps its own touch";
    touches().touchEnded(1, PAD);
    EXPECT_EQ(held(), "");
}

TEST_F(InputLayerTest, ACancelReleasesEveryKeyAndStopsTheAttacks) {
    addLayer();
    touches().touchBegan(1, PAD + eng::Vec2(-30, 30));
    touches().touchBegan(2, ATTACK);
    EXPECT_EQ(held(), "UL");
    touches().touchCancelled(1);
    touches().touchCancelled(2);
    EXPECT_EQ(held(), "");
    // Touching the attack button already queued a press. With that one cleared, whatever turns up
    // in the next second would come from a repeat that is still running.
    joy().clearEvents();
    frames(60);
    EXPECT_EQ(queued(Joystick::KEY_ATTACK), 0);
}

// A paused or hidden control hears no touch end: what the stick and the attack button held is
// let go when the battle pauses or the controls hide, so the hero does not walk by himself after.
TEST_F(InputLayerTest, APauseOrHiddenControlsLetGoOfTheStickAndTheAttack) {
    // Both ways of losing the controls, each paired with the way back. Lambdas without captures
    // convert to plain function pointers, hence the battle as a parameter. The qualified calls run
    // BattleScene's own pause and resume and bypass any override in the recording class.
    const struct {
        const char* name;
        void (*leave)(RecordingBattleScene*);
        void (*back)(RecordingBattleScene*);
    } ways[] = {
        {"pause", [](RecordingBattleScene* b) { b->BattleScene::battlePause(false); },
         [](RecordingBattleScene* b) { b->BattleScene::battleResume(); }},
        {"hidden", [](RecordingBattleScene*) { GameContext::setBattleUIVisible(false); },
         [](RecordingBattleScene*) { GameContext::setBattleUIVisible(true); }},
    };
    for (const auto& w : ways) {
        InputLayer* l = addLayer();
        touches().touchBegan(1, PAD + eng::Vec2(40, 0));
        touches().touchBegan(2, ATTACK);
        EXPECT_EQ(held(), "R") << w.name;
        w.leave(battle);
        touches().touchEnded(1, PAD);  // lifted while the controls hear nothing
        touches().touchEnded(2, ATTACK);
        w.back(battle);
        // Presses queued before the controls went away are dropped, so a count above 0 can only
        // mean that the attack is still repeating.
        joy().clearEvents();
        frames(60);
        EXPECT_EQ(held(), "") << w.name;
        EXPECT_EQ(queued(Joystick::KEY_ATTACK), 0) << w.name;
        EXPECT_EQ(l->getPad()->getStick()->getPosition(), eng::Vec2(0, 0)) << w.name;
        // The next round adds its own layer, so this one leaves the scene and the battle forgets
        // it.
        l->removeFromParent();
        battle->inputLayer = nullptr;
    }
}

// A story ending under an overlay (a cut scene, a result view) does not bring the controls
// back over it: they come back with the overlay's removal.
TEST_F(InputLayerTest, TheControlsStayHiddenUnderAnOverlayWhenAStoryEnds) {
    InputLayer* l = addLayer();
    GameContext::setBattleUIVisible(false);
    battle->overlayUp = true;
    // The request to show the controls is made while the overlay is up, and it must be refused.
    GameContext::setBattleUIVisible(true);
    EXPECT_FALSE(l->isVisible());
    battle->overlayUp = false;
    // With the overlay gone the same request takes effect. The test makes it again because
    // lowering the flag is only a field change.
    GameContext::setBattleUIVisible(true);
    EXPECT_TRUE(l->isVisible());
}

TEST_F(InputLayerTest, ThePadLetsItsKeysGoWhenItLeavesAndANewBattleStartsWithNothingHeld) {
    InputLayer* l = addLayer();
    touches().touchBegan(1, PAD + eng::Vec2(0, -40));
    EXPECT_EQ(held(), "D");
    // The touch never ends here, so the key can only be let go by the layer's removal.
    l->removeFromParent();
    EXPECT_EQ(held(), "");
    // Pressed directly on the singleton, as if left over from an earlier battle. Adding a new
    // layer has to clear them.
    joy().pressButton(Joystick::KEY_LEFT);
    joy().pressButton(Joystick::KEY_ATTACK);
    addLayer();
    EXPECT_EQ(held(), "");
    // held() knows only the directions, so this check covers the attack key too.
    EXPECT_FALSE(joy().pressed());
}

TEST_F(InputLayerTest, SkillButtonsShowWhetherTheSpCoversTheirCostAndStillSendTheirKeys) {
    InputLayer* l = addLayer();
    EXPECT_EQ(l->getSpCost(0), 15);
    EXPECT_EQ(l->getSpCost(3), 30);
    // No skill can be paid with 0 SP, so the first three buttons turn red. The fourth has no
    // learned skill and keeps its plain colour.
    l->updateSpView(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l->getSkillButton(i)->getColor(), Consts::BLOOD_RED) << i;
    EXPECT_EQ(l->getSkillButton(3)->getColor(), eng::Color3B(255, 255, 255)) << "no chain-400 skill learned";
    // 20 SP covers the first button's cost of 15, and the second button's too, but not the
    // third's.
    l->updateSpView(20);
    EXPECT_EQ(l->getSkillButton(0)->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(l->getSkillButton(1)->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(l->getSkillButton(2)->getColor(), Consts::BLOOD_RED);
    // With the skill learned, the fourth button is judged by its cost of 30, which 20 SP does not
    // cover.
    GameContext::charInfo->learnSkill(10400);
    l->updateSpView(20);
    EXPECT_EQ(l->getSkillButton(3)->getColor(), Consts::BLOOD_RED);

    touches().touchBegan(1, SKILL1);
    EXPECT_EQ(queued(Joystick::KEY_SKILL1), 1) << "a tinted button still takes its touch";
    touches().touchEnded(1, SKILL1);
}

TEST_F(InputLayerTest, ThePotionCountAndTint) {
    // Takes out as many potions as the bag holds, so the layer is created with a count of zero
    // whatever the account started with.
    BagMgr::instance().bag->removeItem(20001, BagMgr::instance().bag->getItemNum(20001));
    InputLayer* l = addLayer();
    auto* count = dynamic_cast<eng::Label*>(l->getHpButton()->getChildByTag(InputLayer::COUNT_LABEL_TAG));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "0");
    EXPECT_EQ(l->getHpButton()->getColor(), Consts::BLOOD_RED);
    touches().touchBegan(1, POTION);
    touches().touchEnded(1, POTION);
    EXPECT_EQ(queued(Joystick::KEY_HP), 1) << "pressing it still sends key 10";
    BagMgr::instance().bag->addItem(20001, 3);
    // The label fetched above is read again after this call, so setHpBtn has to change the
    // existing label and not put a new one in its place.
    l->setHpBtn(true);
    EXPECT_EQ(count->getString(), "3");
    EXPECT_EQ(l->getHpButton()->getColor(), eng::Color3B(255, 255, 255));
}

TEST_F(InputLayerTest, PetButtonsSitCentredByTheirNumberWithKeysInTheOrderFound) {
    PetMgr& pets = PetMgr::instance();
    // Takes all nine pets out of their positions first, so that the one activated next is the only
    // one in use.
    for (int i = 0; i < 9; ++i) pets.activePet(false, i, -1);
    pets.activePet(true, 4, 2);  // one pet, in the third position
    InputLayer* l = addLayer();
    ASSERT_NE(l->getPetButton(0), nullptr);
    EXPECT_EQ(l->getPetButton(1), nullptr);
    // A single button sits in the middle, and it gets the first pet key although its pet is in the
    // third position. Buttons and keys follow the order in which pets are found, not their
    // positions.
    EXPECT_EQ(l->getPetButton(0)->getPosition(), eng::Vec2(400, 55));
    EXPECT_EQ(l->getPetButton(0)->key, Joystick::KEY_PET1);

    l->updatePetBtn();  // the pet pack bought in battle: pets 7 and 8 join the first
    std::array<int, 3> used{};
    pets.getUsedPet(used);
    EXPECT_EQ(used, (std::array<int, 3>{4, 7, 8}));
    // Three buttons stand 100 apart and are centred on 400, the place the single one had.
    const float xs[3] = {300, 400, 500};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(l->getPetButton(i), nullptr) << i;
        EXPECT_EQ(l->getPetButton(i)->getPosition(), eng::Vec2(xs[i], 55));
        EXPECT_EQ(l->getPetButton(i)->key, Joystick::KEY_PET1 + i);
    }
    touches().touchBegan(1, {500, 55});
    touches().touchEnded(1, {500, 55});
    EXPECT_EQ(queued(Joystick::KEY_PET3), 1);
}

TEST_F(InputLayerTest, ThePauseButtonOpensOnePauseMenuOnlyOverARunningBattle) {
    // Apart from the running case, each row changes one condition, so each of them alone must be
    // enough to keep the menu shut.
    struct Case {
        const char* what;
        int phase;
        bool overlay, guide;
        bool opens;
    } cases[] = {
        {"running", 1, false, false, true},
        {"not started", 0, false, false, false},
        {"won", 2, false, false, false},
        {"under an overlay", 1, true, false, false},
        {"tutorial: hidden", 1, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model->battlePhase = c.phase;
        model->isGuideLevel = c.guide;
        battle->overlayUp = c.overlay;
        InputLayer* l = addLayer();
        EXPECT_EQ(l->getPauseButton()->isVisible(), !c.guide);
        touches().touchBegan(1, PAUSE);
        touches().touchEnded(1, PAUSE);
        // A second tap with the first menu open, which must not add another one: the count below
        // is 1, not 2.
        touches().touchBegan(2, PAUSE);
        touches().touchEnded(2, PAUSE);
        size_t menus = 0;
        for (eng::Node* n : battle->getChildren()) menus += n->getTag() == GameContext::PAUSE_LAYER_TAG;
        EXPECT_EQ(menus, c.opens ? 1u : 0u);
        // A menu left open would be counted in the next row as well.
        battle->removeChildByTag(GameContext::PAUSE_LAYER_TAG);
        l->removeFromParent();
    }
}

TEST_F(InputLayerTest, TheTutorialBringsTheControlsInOneByOne) {
    // Both flags are set before the layer is created, because at that point it leaves its controls
    // out of the scene.
    LevelManager::setGuideLevel(true);
    model->isGuideLevel = true;
    InputLayer* l = addLayer();
    // The controls exist but have no parent yet, so the getters return them while nothing is drawn
    // or touchable.
    EXPECT_EQ(l->getPad()->getParent(), nullptr);
    EXPECT_EQ(l->getAttackButton()->getParent(), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l->getSkillButton(i)->getParent(), nullptr);
    EXPECT_EQ(l->getHpButton()->getParent(), nullptr);
    touches().touchBegan(1, PAD + eng::Vec2(40, 0));
    EXPECT_EQ(held(), "") << "a control not yet brought in takes no touch";
    touches().touchEnded(1, PAD);

    // The step attaches the pad at the centre of the screen at three times its size. A second
    // later it stands at its usual place at normal size, and the end of its flight starts step 11,
    // which brings in the attack button.
    GuideManager::instance().guideStart(1);  // the pad flies in from the centre
    ASSERT_EQ(l->getPad()->getParent(), l);
    EXPECT_EQ(l->getPad()->getPosition(), eng::Vec2(400, 240));
    EXPECT_FLOAT_EQ(l->getPad()->getScale(), 3.f);
    frames(60);
    EXPECT_EQ(l->getPad()->getPosition(), PAD);
    EXPECT_FLOAT_EQ(l->getPad()->getScale(), 1.f);
    EXPECT_EQ(ActionCaster::instance().getGuideHands().count(1), 1u);
    EXPECT_EQ(GuideManager::instance().curGuideId, 11) << "the step ended and the next began";
    EXPECT_EQ(l->getAttackButton()->getParent(), l) << "the attack button follows the pad";

    frames(60);
    EXPECT_EQ(l->getAttackButton()->getPosition(), ATTACK);
    // Repeating a step must not restart the flight, or a control the player is already using would
    // jump away.
    l->enterInputGuide(11);  // already in: nothing moves
    EXPECT_EQ(l->getAttackButton()->getPosition(), ATTACK);

    l->enterInputGuide(2);
    // Nothing is attached at once in this step. The 0.2 s delay is 12 frames, so the 15 frames
    // below pass it.
    EXPECT_EQ(l->getSkillButton(0)->getParent(), nullptr);
    frames(15);  // 0.2 s later the first three skills appear at their tutorial places
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l->getSkillButton(i)->getParent(), l) << i;
    EXPECT_EQ(l->getSkillButton(1)->getPosition(), eng::Vec2(645, 100));
    EXPECT_EQ(l->getSkillButton(3)->getParent(), nullptr);
    // The fourth skill has a step of its own and stays out until then.
    l->enterInputGuide(21);
    frames(60);
    EXPECT_EQ(l->getSkillButton(3)->getPosition(), eng::Vec2(750, 175));
    EXPECT_EQ(l->getHpButton()->getParent(), nullptr) << "no step brings the potion in";
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

TEST_F(InputLayerTest, APetMissingFromItsTableIsNamedAndLeftOut) {
    InputLayer* l = addLayer();
    // Clears errors from creating the layer, so that the first entry read below belongs to this
    // call.
    errors.clear();
    // The -1 stands for an empty position. Pet 3 is second in the list, yet it gets button 0 at
    // the centre, because a pet left out takes up no room in the row.
    l->setPetBtn({99, 3, -1});  // no pet 99: its button is left out, the other stands alone
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("petProp.json"), std::string::npos) << errors.front();
    ASSERT_NE(l->getPetButton(0), nullptr);
    EXPECT_EQ(l->getPetButton(0)->getPosition(), eng::Vec2(400, 55));
    EXPECT_EQ(l->getPetButton(1), nullptr);

}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// The hero's cooldowns reach the skill buttons every frame: sweep and seconds while cooling,
// then the slash once ready.
TEST_F(InputLayerTest, TheHerosCooldownsReachTheSkillButtons) {
    InputLayer* l = addLayer();
    Player hero(1);
    hero.charInfo = GameContext::charInfo;
    // The skill is looked up through its chain, since the button shows the chain's current skill.
    // Chain 200 belongs to the button with index 1.
    const int skill = GameContext::charInfo->getCurSkillIdInChain(200);
    hero.cooldowns.start(skill, 3000, 0);
    // 1750 of the 3000 ms are left after this, which the label shows as 1.7 seconds.
    hero.cooldowns.update(1250);
    l->updateCooldown(&hero, 1.f / 60);
    SkillButton* b = l->getSkillButton(1);
    EXPECT_TRUE(b->getCooldownTimer()->isVisible());
    EXPECT_EQ(b->getCooldownLabel()->getString(), "1.7");
    EXPECT_FALSE(l->getSkillButton(0)->getCooldownTimer()->isVisible()) << "no cooldown ran for skill 1";
    // Brings the cooldown to its end. The sweep must disappear and the label must go to "0"
    // instead of keeping its last value.
    hero.cooldowns.update(3000);
    l->updateCooldown(&hero, 1.f / 60);
    EXPECT_FALSE(b->getCooldownTimer()->isVisible());
    EXPECT_EQ(b->getCooldownLabel()->getString(), "0");
    l->updateCooldown(nullptr, 1.f / 60);  // no hero: nothing to show
}

}  // namespace
}  // namespace zel::test
