/*
 * Adds a cooldown display to a button: a dark shade that shrinks as the skill recovers, and a text
 * with the seconds left. Both creation paths draw a shape, a disc or a rectangle, and makeMask
 * turns it into a progress timer that stays hidden until a cooldown runs. enterCD starts a timed
 * sweep by itself, while updateCooldown sets the shade and the text from a Cooldown's state and
 * plays the slash when it finishes.
 */
#include "gui/SkillButton.h"

#include <algorithm>
#include <cstdio>

#include "app/ActionCaster.h"
#include "engine/core/Log.h"
#include "engine/media/DrawNode.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "objects/Cooldown.h"

namespace zel {

namespace {
const eng::Color4F SHADE(0.f, 0.f, 0.f, 0.7f);
constexpr float LABEL_REFRESH = 0.1f;
}  // namespace

SkillButton* SkillButton::create(const std::string& iconFrame, const std::string& frameImage, float radius,
                                 float insetLeft, float insetTop, float insetRight, float insetBottom) {
    return eng::createWith(new SkillButton(), [&](SkillButton& b) {
        return b.initRound(iconFrame, frameImage, radius, insetLeft, insetTop, insetRight, insetBottom);
    });
}

SkillButton* SkillButton::create(const std::string& iconFrame, const std::string& frameImage, float width,
                                 float height, int /*number*/, float insetLeft, float insetTop, float insetRight,
                                 float insetBottom) {
    return eng::createWith(new SkillButton(), [&](SkillButton& b) {
        return b.initBar(iconFrame, frameImage, width, height, insetLeft, insetTop, insetRight, insetBottom);
    });
}

bool SkillButton::initRound(const std::string& iconFrame, const std::string& frameImage, float radius,
                            float insetLeft, float insetTop, float insetRight, float insetBottom) {
    // The insets change order here: this class takes left, top, right, bottom, while initButton is
    // given left, bottom, right, top.
    if (!initButton(iconFrame, 0, insetLeft, insetBottom, insetRight, insetTop, false)) return false;
    addFrame(frameImage);
    maskShape = eng::DrawNode::create();
    // Centred at (radius, radius) so that the disc fills the texture from its origin: a radius of
    // 40 gives an 80 by 80 texture with nothing cut off.
    maskShape->drawDot(eng::Vec2(radius, radius), radius, SHADE);
    return makeMask(static_cast<int>(2 * radius), static_cast<int>(2 * radius), true, 28);
}

bool SkillButton::initBar(const std::string& iconFrame, const std::string& frameImage, float width, float height,
                          float insetLeft, float insetTop, float insetRight, float insetBottom) {
    if (!iconFrame.empty()) {
        if (!initButton(iconFrame, 0, insetLeft, insetBottom, insetRight, insetTop, false)) return false;
    } else if (!eng::Node::init()) {
        return false;
    }
    addFrame(frameImage);
    maskShape = eng::DrawNode::create();
    maskShape->drawPolygon({{0, 0}, {width, 0}, {width, height}, {0, height}}, SHADE, 1, SHADE);
    return makeMask(static_cast<int>(width), static_cast<int>(height), false, 30);
}

void SkillButton::addFrame(const std::string& frameImage) {
    if (frameImage.empty()) return;
    frameSprite = eng::Sprite::createWithSpriteFrameName(frameImage);
    // A missing frame is logged and left out; the button is still created without it.
    if (!frameSprite) {
        ENG_ERROR("skill button frame \"%s\" missing", frameImage.c_str());
        return;
    }
    // Drawn behind the button's own content, while the shade and the text go in front at 2 and 3.
    addChild(frameSprite.get(), -1);
}

bool SkillButton::makeMask(int width, int height, bool radial, float fontSize) {
    // At least 1 by 1, so that a size below one pixel, cut to 0 by the casts, still gives a
    // texture.
    maskTexture = eng::RenderTexture::create(std::max(1, width), std::max(1, height));
    if (!maskTexture) return false;
    // The progress timer needs a sprite, so the drawn shape is rendered into a texture first. The
    // visit has to lie between begin and end to land there and not on the screen.
    maskTexture->begin();
    maskTexture->visit(maskShape.get());
    maskTexture->end();
    eng::Sprite* image = eng::Sprite::createWithTexture(maskTexture->getTexture());
    cooldownTimer = image ? eng::ProgressTimer::create(image) : nullptr;
    if (!cooldownTimer) return false;
    if (radial) {
        cooldownTimer->setType(eng::ProgressTimer::Type::RADIAL);
    } else {
        cooldownTimer->setType(eng::ProgressTimer::Type::BAR);
        // The shade changes in height alone and is anchored at the bottom, so its upper edge sinks
        // as the percentage falls: at 40 the lowest 40 percent is still dark.
        cooldownTimer->setBarChangeRate(eng::Vec2(0, 1));
        cooldownTimer->setMidpoint(eng::Vec2(0, 0));
    }
    // Mirroring turns round the direction of the radial sweep; the bar is even across its width
    // and looks the same.
    cooldownTimer->setScaleX(-1.f);
    cooldownTimer->setPercentage(100);
    cooldownTimer->setVisible(false);
    addChild(cooldownTimer.get(), 2);

    // The text is optional: unlike the shade, a label that cannot be made does not fail the
    // creation, which is why its uses check for null.
    cooldownLabel = eng::Label::createWithTTF(gameFontConfig(fontSize, 0), "0");
    if (cooldownLabel) {
        cooldownLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        cooldownLabel->setScale(0.6f);
        cooldownLabel->setVisible(false);
        addChild(cooldownLabel.get(), 3);
    }
    return true;
}

void SkillButton::tuneFramePos(float x, float y) {
    if (frameSprite) frameSprite->setPosition(eng::Vec2(x, y));
}

void SkillButton::tuneShieldPos(float x, float y) {
    if (cooldownTimer) cooldownTimer->setPosition(eng::Vec2(x, y));
}

void SkillButton::tuneLabelPos(float x, float y) {
    if (cooldownLabel) cooldownLabel->setPosition(eng::Vec2(x, y));
}

void SkillButton::enterCD(float seconds) {
    if (!cooldownTimer) return;
    // A restart during a running cooldown drops the old sweep; otherwise two actions would set the
    // percentage against each other.
    cooldownTimer->stopAllActions();
    cooldownTimer->setPercentage(100);
    cooldownTimer->setVisible(true);
    cooldownTimer->runAction(eng::ProgressTo::create(seconds, 0));
    if (cooldownLabel) cooldownLabel->setVisible(true);
}

void SkillButton::changeIconRes(const std::string& frameName) {
    removeImages();
    makeImages(frameName);
}

void SkillButton::updateCooldown(const Cooldown& cooldown, float dt) {
    switch (cooldown.state) {
        case Cooldown::READY:
            // Nothing is hidden in this state. The shade and text are put away in JUST_FINISHED,
            // so that state has to be passed here once before READY.
            return;
        case Cooldown::JUST_FINISHED:
            if (cooldownLabel) {
                cooldownLabel->setString("0");
                cooldownLabel->setVisible(false);
            }
            if (cooldownTimer) cooldownTimer->setVisible(false);
            playSlash();
            return;
        default:
            break;
    }
    if (cooldownLabel) cooldownLabel->setVisible(true);
    if (cooldownTimer) cooldownTimer->setVisible(true);
    labelRefresh -= dt;
    // Limits the redraw to about ten times a second, which spares rebuilding the text in every
    // call; at 60 calls a second roughly one in six gets past this line.
    if (labelRefresh > 0) return;
    labelRefresh = LABEL_REFRESH;
    // Progress counts up while the shade counts down: at 0.25 done, 75 percent is still covered.
    if (cooldownTimer) cooldownTimer->setPercentage((1.f - cooldown.progress) * 100.f);
    if (cooldownLabel) {
        // Time below zero is shown as 0.0. The tenths are cut, not rounded: 3470 ms gives 3 and 4,
        // shown as "3.4".
        const int ms = std::max(0, cooldown.remainingMs);
        char text[24];
        std::snprintf(text, sizeof text, "%d.%d", ms / 1000, (ms / 100) % 10);
        cooldownLabel->setString(text);
    }
}

void SkillButton::playSlash() { ActionCaster::instance().castFrameAnimation("slash", this, 6, 0.1f, effectPos, 0, false); }

}  // namespace zel
