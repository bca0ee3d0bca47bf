/*
 * Builds the battle's on-screen controls and turns touches on them into Joystick key presses and
 * releases. init makes the controls and places them on the layer, except in a guide level, where
 * the pad, attack, skill and potion buttons stay off it and enterInputGuide flies some of them in
 * step by step. During battle the update methods push cooldowns, skill points and item counts from
 * the hero and bag into the buttons. The pet buttons are rebuilt whenever the set of used pets is
 * applied.
 */
#include "gui/InputLayer.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/SoundNames.h"
#include "app/VisibleRect.h"
#include "battle/GameScene.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/scene/Actions.h"
#include "gui/Button.h"
#include "gui/FrameLoop.h"
#include "gui/GamePauseLayer.h"
#include "gui/JoystickPad.h"
#include "gui/SkillButton.h"
#include "info/CharInfo.h"
#include "input/Joystick.h"
#include "items/BagMgr.h"
#include "items/Slot.h"
#include "objects/Cooldown.h"
#include "objects/Player.h"
#include "progress/GuideManager.h"
#include "progress/PetMgr.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

// The name the held attack's repeat is scheduled under; both places that stop the repeat must use
// the same one.
constexpr const char* ATTACK_KEY = "attackInput";
constexpr float ATTACK_REPEAT = 0.3f;
constexpr int SKILL_RADIUS = 27;
constexpr int CHAIN_4_SKILL = 10400;
// Offsets from a corner of the visible area: the pad from the left bottom, attack, skills and
// potion from the right bottom, pause from the right top. Negative values therefore lead inwards.
const eng::Vec2 PAD_POS(105, 100);
const eng::Vec2 ATTACK_POS(-70, 70);
const eng::Vec2 SKILL_POS[4] = {{-180, 55}, {-160, 120}, {-110, 170}, {-40, 180}};
const eng::Vec2 HP_POS(-40, 245);
const eng::Vec2 PAUSE_POS(-20, -20);

Joystick& joystick() { return Joystick::instance(); }
GuideManager& guide() { return GuideManager::instance(); }

int bagCount(int itemId) {
    SlotList* bag = BagMgr::instance().bag.get();
    return bag ? bag->getItemNum(itemId) : 0;
}

bool inGuideLevel() { return GameContext::gameScene && GameContext::gameScene->isGuideLevel; }

// A step without a guide row falls back to hand type 0.
int guideHandType(int step) {
    const GuideData* row = ResourceManager::instance().getGuideData(step);
    return row ? row->handType : 0;
}

// A control's listeners: begin presses the key (after the guide work), end releases it.
void bindKey(Button* b, int key, int cancelOnBegin, int cancelOnEnd) {
    // The listeners get this key back as their argument. They capture plain numbers and no pointer
    // to the layer, and a guide number of 0 means there is no guide to cancel.
    b->key = key;
    b->setTouchBeganListener([cancelOnBegin](eng::Touch*, eng::Event*, Button::Key k) {
        if (cancelOnBegin) guide().guideCanel(cancelOnBegin);
        joystick().pressButton(k);
        return true;
    });
    b->setTouchEndListener([cancelOnEnd](eng::Touch*, eng::Event*, Button::Key k) {
        if (cancelOnEnd) guide().guideCanel(cancelOnEnd);
        joystick().releaseButton(k);
    });
}

// Finds the count label by its tag, so a button that was given no such label is left as it is.
void setCount(SkillButton* b, int itemId) {
    if (!b) return;
    if (auto* label = dynamic_cast<eng::Label*>(b->getChildByTag(InputLayer::COUNT_LABEL_TAG)))
        label->setString(std::to_string(bagCount(itemId)));
}

}  // namespace

InputLayer::InputLayer() = default;
InputLayer::~InputLayer() = default;

bool InputLayer::init() {
    if (!eng::Layer::init()) return false;
    // Whatever the last battle left held or queued is gone before these controls press anything.
    joystick().reset();
    frames::loadSheet("Input0");
    frames::loadSheet("SkillIcon0");
    PetMgr::instance().getActvieSkillId(petSkillIds);
    makePad();
    makeAttackButton();
    std::array<int, 3> used{-1, -1, -1};
    PetMgr::instance().getUsedPet(used);
    // Pet buttons are put on the layer at once, in a guide level too; the check below covers the
    // other controls.
    setPetBtn(used);
    makeSkillButtons();
    makeHpButton();
    makePauseButton();
    // In a guide level these controls exist without a parent and are kept alive by the members
    // alone. bringIn relies on that missing parent to tell that a control has not been shown yet.
    if (!guide().isInGuideLevel()) {
        if (pad) addChild(pad.get(), 0);
        if (attackButton) addChild(attackButton.get(), 0);
        for (auto& b : skillButtons)
            if (b) addChild(b.get(), 0);
        if (hpButton) addChild(hpButton.get(), 0);
    }
    updateSpCost();
    return true;
}

void InputLayer::makePad() {
    pad = JoystickPad::create();
    if (pad) pad->setPosition(VisibleRect::leftBottom() + PAD_POS);
}

void InputLayer::makeAttackButton() {
    attackButton = Button::create(asset::FRAME_INPUT_BTN_ATTACK, 0, 20, -20, -20, -20, true);
    if (!attackButton) return;
    attackButton->setPosition(VisibleRect::rightBottom() + ATTACK_POS);
    attackButton->key = Joystick::KEY_ATTACK;
    attackButton->setTouchBeganListener([this](eng::Touch*, eng::Event*, Button::Key k) {
        guide().guideCanel(11);
        joystick().pressButton(k);
        // Holding the button presses the key again about every 0.3 s: a hold of one second gives
        // the first press and some three more.
        schedule([this](float dt) { attackInput(dt); }, ATTACK_REPEAT, ATTACK_KEY);
        return true;
    });
    attackButton->setTouchEndListener([this](eng::Touch*, eng::Event*, Button::Key k) {
        // The repeat stops before the release; left running, it would press the key again with no
        // finger on the button.
        unschedule(ATTACK_KEY);
        joystick().releaseButton(k);
    });
}

void InputLayer::attackInput(float) { joystick().pressButton(Joystick::KEY_ATTACK); }

// Ends the input that goes on by itself while a finger is down: the pad's direction and the attack
// repeat.
void InputLayer::releaseHeld() {
    if (pad) pad->letGo();
    unschedule(ATTACK_KEY);
}

void InputLayer::setControlsShown(bool shown) {
    // Hiding a node does not stop its scheduled calls, so the held controls are let go first.
    if (!shown) releaseHeld();
    setVisible(shown);
}

void InputLayer::makeSkillButtons() {
    const std::string prefix = "SkillIcon/" + DataCenter::instance().charPrefix();
    // Guides cancelled by each button on its touch's begin and end.
    const int cancelBegin[4] = {2, 21, 0, 0};
    const int cancelEnd[4] = {0, 2, 0, 21};
    for (int i = 0; i < 4; ++i) {
        skillButtons[i] = SkillButton::create(prefix + "skill" + std::to_string(i) + ".png", asset::FRAME_INPUT_BTN_SKILL,
                                              SKILL_RADIUS, 0, 0, 0, 0);
        if (!skillButtons[i]) continue;
        skillButtons[i]->setPosition(VisibleRect::rightBottom() + SKILL_POS[i]);
        // Needs the four skill keys to be consecutive, in the order of the buttons.
        bindKey(skillButtons[i].get(), Joystick::KEY_SKILL1 + i, cancelBegin[i], cancelEnd[i]);
    }
}

void InputLayer::makeHpButton() {
    hpButton = SkillButton::create(asset::FRAME_INPUT_HP, asset::FRAME_INPUT_BTN_SKILL, SKILL_RADIUS, 0, 0, 0, 0);
    if (!hpButton) return;
    hpButton->setPosition(VisibleRect::rightBottom() + HP_POS);
    bindKey(hpButton.get(), Joystick::KEY_HP, 0, 0);
    const int count = bagCount(POTION_ITEM);
    // Sets the starting state only; later the caller of setHpBtn decides whether the button is
    // enabled.
    hpButton->setIsEnabled(count > 0);
    if (eng::Label* label = eng::Label::createWithTTF(gameFontConfig(15, 2), std::to_string(count),
                                                      eng::TextHAlignment::LEFT)) {
        label->setAlignment(eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
        label->enableOutline(eng::Color4B(0, 0, 0, 255), 2);
        label->setPosition(eng::Vec2(10, -15));
        // The tag is what lets setCount find this label when the number of potions changes.
        hpButton->addChild(label, 1, COUNT_LABEL_TAG);
    }
}

void InputLayer::makePauseButton() {
    pauseButton = Button::create(asset::FRAME_INPUT_PAUSE, 0, 0, 0, 0, 0, true);
    if (!pauseButton) return;
    pauseButton->setPosition(VisibleRect::rightTop() + PAUSE_POS);
    pauseButton->setTouchBeganListener([this](eng::Touch*, eng::Event*, Button::Key) {
        if (!pauseButton->isVisible()) return false;  // a hidden control takes no touch
        Audio::playEffect(sound::BTN_CLICK);
        openPauseMenu();
        return true;
    });
    // Hidden rather than left out in a guide level; the listener above refuses touches while it is
    // hidden.
    pauseButton->setVisible(!inGuideLevel());
    addChild(pauseButton.get(), 0);
}

// The pause menu opens only over a running battle with no overlay, no story and none up already.
void InputLayer::openPauseMenu() { GamePauseLayer::open(); }

void InputLayer::updateCooldown(Player* hero, float dt) {
    if (!hero) return;
    // Buttons 0 to 3 stand for the skill chains 100, 200, 300 and 400. A chain without a cooldown
    // leaves its button untouched.
    for (int i = 0; i < 4; ++i)
        if (const Cooldown* cd = hero->getSkillCooldown(100 * (i + 1)); cd && skillButtons[i])
            skillButtons[i]->updateCooldown(*cd, dt);
    if (const Cooldown* cd = hero->getAidCooldown(); cd && aidButton) aidButton->updateCooldown(*cd, dt);
    for (int i = 0; i < 3; ++i) {
        // Skill ids and buttons are paired by index, so petSkillIds must be read again whenever
        // the pets change, as updatePetBtn does.
        if (petSkillIds[i] == -1 || !petButtons[i]) continue;
        if (const Cooldown* cd = hero->getPetSkillCooldown(petSkillIds[i])) petButtons[i]->updateCooldown(*cd, dt);
    }
}

void InputLayer::updateSpView(int sp) {
    // The exact cost is enough: at a cost of 30, 30 points enable the button and 29 disable it.
    for (int i = 0; i < 3; ++i)
        if (skillButtons[i]) skillButtons[i]->setIsEnabled(sp >= spCosts[i]);
    const CharInfo* hero = GameContext::charInfo;
    // The fourth button is touched only when the hero has this skill; otherwise it keeps the state
    // it had.
    if (skillButtons[3] && hero && hero->hasSkill(CHAIN_4_SKILL)) skillButtons[3]->setIsEnabled(sp >= spCosts[3]);
}

void InputLayer::updateSpCost() {
    const CharInfo* hero = GameContext::charInfo;
    if (!hero) return;
    for (int i = 0; i < 4; ++i) {
        // The cost belongs to the skill the chain currently stands at. It is stored, so a change
        // of skill reaches updateSpView only after this method has run again.
        const int id = hero->getCurSkillIdInChain(100 * (i + 1));
        const SkillData* skill = ResourceManager::instance().getSkillData(id);
        if (!skill) ENG_ERROR("skill.json: no skill %d for the SP cost of skill button %d", id, i + 1);
        // A missing row is logged and costs 0, so the button is not held back for lack of points.
        spCosts[i] = skill ? skill->conSp : 0;
    }
}

void InputLayer::setHpBtn(bool enabled) {
    setCount(hpButton.get(), POTION_ITEM);
    if (hpButton) hpButton->setIsEnabled(enabled);
}

void InputLayer::setAidBtn(bool enabled) {
    setCount(aidButton.get(), AID_ITEM);
    if (aidButton) aidButton->setIsEnabled(enabled);
}

void InputLayer::removePetButtons() {
    for (auto& b : petButtons) {
        if (b) b->removeFromParent();
        // Clearing the slot makes updateCooldown skip it until a new button is stored.
        b = nullptr;
    }
}

void InputLayer::setPetBtn(const std::array<int, 3>& usedPets) {
    removePetButtons();
    std::vector<std::string> icons;
    for (int pet : usedPets) {
        // Empty slots and pets without a row are dropped, so the buttons close up: pets {5, -1,
        // 9}, both with rows, give two icons.
        if (pet == -1) continue;
        const PetPropData* row = PetMgr::instance().getPetPropData(pet);
        if (!row) {
            ENG_ERROR("petProp.json: no pet %d for its skill button", pet);
            continue;
        }
        icons.push_back("pet/" + std::to_string(row->icon) + ".png");
    }
    // One row for each number of buttons, as x offsets from the bottom centre: one sits at 0, two
    // at -63 and 63, three at -100, 0 and 100. With no icon the loop below never runs, so row n -
    // 1 is not read.
    static const float OFFSETS[3][3] = {{0}, {-63, 63}, {-100, 0, 100}};
    const size_t n = icons.size();
    for (size_t k = 0; k < n; ++k) {
        SkillButton* b = SkillButton::create(icons[k], asset::FRAME_INPUT_SQUARE_BACK, 74, 78, 0, 0, 0, 0, 0);
        // A button that fails leaves its place and key unused; the others do not shift.
        if (!b) continue;
        b->setPosition(VisibleRect::bottom() + eng::Vec2(OFFSETS[n - 1][k], 55));
        bindKey(b, Joystick::KEY_PET1 + static_cast<int>(k), 0, 0);
        addChild(b, 0);
        petButtons[k] = b;
    }
}

// Changes the active pets to the first one in use followed by pets 7 and 8, then rebuilds the
// buttons. Used pets {3, 5, -1} become 3, 7 and 8 at positions 0, 1 and 2; with none in use, 7 and
// 8 take positions 0 and 1.
void InputLayer::updatePetBtn() {
    removePetButtons();
    PetMgr& pets = PetMgr::instance();
    std::array<int, 3> used{-1, -1, -1};
    pets.getUsedPet(used);
    int first = -1;
    for (int pet : used) {
        if (pet == -1) continue;
        if (first == -1) first = pet;
        // The loop walks a copy taken beforehand, so switching pets off does not disturb it.
        pets.activePet(false, pet, -1);
    }
    int position = 0;
    if (first != -1) pets.activePet(true, first, position++);
    pets.activePet(true, 7, position++);
    pets.activePet(true, 8, position);
    // Both lists are read again because the calls above changed the active pets; the old values
    // would give wrong icons and cooldowns.
    pets.getActvieSkillId(petSkillIds);
    pets.getUsedPet(used);
    setPetBtn(used);
}

// Shows a control large in the middle of the screen, shrinks it, waits and moves it to its place,
// about 0.9 s in all. Only then do the guide hand and the end of the guide step follow, so the
// hand points at a control that has arrived.
void InputLayer::bringIn(eng::Node* control, int step, const eng::Vec2& target) {
    if (!control || control->getParent()) return;  // already on the layer: no hand either
    control->setPosition(VisibleRect::center());
    control->setScale(3);
    addChild(control, 0);
    control->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.1f, 1), eng::DelayTime::create(0.5f), eng::MoveTo::create(0.3f, target),
        eng::CallFunc::create([step, target] { ActionCaster::instance().castGuideHand(step, guideHandType(step), target); }),
        eng::CallFunc::create([] { guide().guideEndCallBack(false); })));
}

void InputLayer::enterInputGuide(int step) {
    const eng::Vec2 rb = VisibleRect::rightBottom();
    switch (step) {
        case 1:
            bringIn(pad.get(), step, VisibleRect::leftBottom() + PAD_POS);
            return;
        case 11:
            bringIn(attackButton.get(), step, rb + ATTACK_POS);
            return;
        case 21:
            bringIn(skillButtons[3].get(), step, rb + eng::Vec2(-50, 175));
            return;
        case 2: {
            // Guide places for the first three skill buttons, slightly off their usual SKILL_POS;
            // they stay there after the step.
            static const eng::Vec2 places[3] = {{-178, 40}, {-155, 100}, {-110, 150}};
            for (int i = 0; i < 3; ++i)
                if (skillButtons[i]) skillButtons[i]->setPosition(rb + places[i]);
            // The attack button carries the delayed action, so without it the skill buttons are
            // moved but not added.
            if (!attackButton) return;
            attackButton->runAction(eng::Sequence::create(
                eng::DelayTime::create(0.2f), eng::CallFunc::create([this, rb] {
                    for (int i = 0; i < 3; ++i) {
                        SkillButton* b = skillButtons[i].get();
                        if (!b) continue;
                        // Only buttons not yet on the layer are added, so the step can run again;
                        // the slash plays either way.
                        if (!b->getParent()) addChild(b, 0);
                        b->playSlash();
                    }
                    // The hand points at the middle one of the three places.
                    ActionCaster::instance().castGuideHand(2, guideHandType(2), rb + eng::Vec2(-155, 100));
                })));
            return;
        }
        default:
            return;
    }
}

}  // namespace zel
