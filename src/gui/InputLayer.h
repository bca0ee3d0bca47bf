#pragma once
// The battle's on-screen controls. So far only what purchases refresh: the pet buttons and
// the HP button.
namespace zel {

class InputLayer {
public:
    void updatePetBtn() { ++petBtnUpdates; }
    void setHpBtn(bool enabled) { hpBtnEnabled = enabled; }
    void enterInputGuide(int guideId) { inputGuideId = guideId; }

    int petBtnUpdates = 0;
    bool hpBtnEnabled = false;
    int inputGuideId = -1;
};

}  // namespace zel
