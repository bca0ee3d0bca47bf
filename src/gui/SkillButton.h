#pragma once
// A sprite button that shows a cooldown: a darkening sweep (a dot for the round skill buttons, a
// rectangle growing upward for the pet buttons) with a seconds counter, redrawn at most every
// 0.1 s, and a slash effect when the cooldown ends.
#include <string>

#include "gui/Button.h"

namespace eng {
class DrawNode;
class ProgressTimer;
class RenderTexture;
}  // namespace eng

namespace zel {

class Cooldown;

class SkillButton : public Button {
public:
    // The round kind. Insets in the order left, top, right, bottom.
    static SkillButton* create(const std::string& iconFrame, const std::string& frameImage, float radius,
                               float insetLeft, float insetTop, float insetRight, float insetBottom);
    // The bar kind (width x height); `number` has no effect.
    static SkillButton* create(const std::string& iconFrame, const std::string& frameImage, float width, float height,
                               int number, float insetLeft, float insetTop, float insetRight, float insetBottom);

    void tuneFramePos(float x, float y);
    void tuneShieldPos(float x, float y);
    void tuneLabelPos(float x, float y);
    void tuneEffPos(float x, float y) { effectPos = eng::Vec2(x, y); }
    // Runs the sweep from full to nothing over the given time.
    void enterCD(float seconds);
    void changeIconRes(const std::string& frameName);
    // Every frame, from the controls.
    void updateCooldown(const Cooldown& cooldown, float dt);
    void playSlash();

    eng::ProgressTimer* getCooldownTimer() const { return cooldownTimer.get(); }
    eng::Label* getCooldownLabel() const { return cooldownLabel.get(); }
    eng::Sprite* getFrameSprite() const { return frameSprite.get(); }

private:
    bool initRound(const std::string& iconFrame, const std::string& frameImage, float radius, float insetLeft,
                   float insetTop, float insetRight, float insetBottom);
    bool initBar(const std::string& iconFrame, const std::string& frameImage, float width, float height,
                 float insetLeft, float insetTop, float insetRight, float insetBottom);
    void addFrame(const std::string& frameImage);
    // The shape drawn once into the mask texture, its image as the timer, and the counter.
    bool makeMask(int width, int height, bool radial, float fontSize);

    eng::RefPtr<eng::DrawNode> maskShape;
    eng::RefPtr<eng::RenderTexture> maskTexture;
    eng::RefPtr<eng::Sprite> frameSprite;
    eng::RefPtr<eng::ProgressTimer> cooldownTimer;
    eng::RefPtr<eng::Label> cooldownLabel;
    eng::Vec2 effectPos;
    float labelRefresh = 0.f;
};

}  // namespace zel
