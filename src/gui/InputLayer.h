#pragma once
// The battle's touch controls: the stick, the attack button, four skill buttons, the potion,
// up to three pet-skill buttons and the pause button. Each control only presses and releases
// keys of the joystick, which the hero polls; the layer shows the cooldowns, whether the SP
// covers each skill and the potion count, and in the tutorial brings the controls in one by
// one as the guide steps ask. Several touches are handled at once (each control claims its own).
#include <array>

#include "engine/scene/Layer.h"

namespace zel {

class Button;
class JoystickPad;
class Player;
class SkillButton;

class InputLayer : public eng::Layer {
public:
    static constexpr int POTION_ITEM = 20001;
    static constexpr int AID_ITEM = 20002;
    static constexpr int COUNT_LABEL_TAG = 10;

    static InputLayer* create() { return eng::createWith<InputLayer>(); }
    InputLayer();
    ~InputLayer() override;
    bool init() override;

    // Every battle frame: the buttons follow the hero's cooldowns.
    virtual void updateCooldown(Player* hero, float dt);
    // Skill buttons tinted when the SP does not cover their cost (they still take touches).
    virtual void updateSpView(int sp);
    virtual void updateSpCost();
    // The potion count and the potion button's tint.
    virtual void setHpBtn(bool enabled);
    virtual void setAidBtn(bool enabled);
    // Pet buttons from the pets of the three positions (-1 none), compacted to the front.
    void setPetBtn(const std::array<int, 3>& usedPets);
    // After the pet pack was bought in battle: pets 7 and 8 join the first pet in use.
    virtual void updatePetBtn();
    // A tutorial step of the battle (kind 0).
    virtual void enterInputGuide(int step);
    // While the attack button is held: another attack every 0.3 s.
    void attackInput(float dt);
    // Lets go of the stick and the held attack: a paused or hidden control hears no touch end,
    // so whatever it holds is released when the battle pauses or the controls hide.
    void releaseHeld();
    // Shows or hides the controls; hiding releases what they hold.
    void setControlsShown(bool shown);

    JoystickPad* getPad() const { return pad.get(); }
    Button* getAttackButton() const { return attackButton.get(); }
    SkillButton* getSkillButton(int i) const { return skillButtons[i].get(); }
    SkillButton* getHpButton() const { return hpButton.get(); }
    SkillButton* getPetButton(int i) const { return petButtons[i]; }
    Button* getPauseButton() const { return pauseButton.get(); }
    int getSpCost(int i) const { return spCosts[i]; }
    const std::array<int, 3>& getPetSkillIds() const { return petSkillIds; }

private:
    void makePad();
    void makeAttackButton();
    void makeSkillButtons();
    void makeHpButton();
    void makePauseButton();
    void removePetButtons();
    // Flies a control from the screen centre to its place, then shows the step's guide hand.
    void bringIn(eng::Node* control, int step, const eng::Vec2& target);
    void openPauseMenu();

    eng::RefPtr<JoystickPad> pad;
    eng::RefPtr<Button> attackButton;
    std::array<eng::RefPtr<SkillButton>, 4> skillButtons;
    eng::RefPtr<SkillButton> aidButton;  // no control creates it
    eng::RefPtr<SkillButton> hpButton;
    std::array<SkillButton*, 3> petButtons{};  // children only
    eng::RefPtr<Button> pauseButton;
    std::array<int, 4> spCosts{};
    std::array<int, 3> petSkillIds{-1, -1, -1};
};

}  // namespace zel
