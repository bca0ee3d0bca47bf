#pragma once
// The battle's on-screen controls. The joystick, the buttons and their guides come with the
// controls; until then the operations forwarded to them only keep what they were asked.
#include "engine/scene/Layer.h"

namespace zel {

class Player;

class InputLayer : public eng::Layer {
public:
    virtual void updateSpCost() {}
    virtual void enterInputGuide(int guideId) { inputGuideId = guideId; }
    void updatePetBtn() { ++petBtnUpdates; }
    void setHpBtn(bool enabled) { hpBtnEnabled = enabled; }
    void setAidBtn(bool enabled) { aidBtnEnabled = enabled; }
    // Every battle frame: the skill buttons follow the hero's cooldowns.
    virtual void updateCooldown(Player* hero, float dt) { (void)hero; (void)dt; ++cooldownUpdates; }
    virtual void updateSpView(int sp) { spView = sp; }

    int petBtnUpdates = 0;
    bool hpBtnEnabled = false;
    bool aidBtnEnabled = false;
    int inputGuideId = -1;
    int cooldownUpdates = 0;
    int spView = 0;
};

}  // namespace zel
