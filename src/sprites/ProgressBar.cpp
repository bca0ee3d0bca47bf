/*
 * Builds a horizontal bar as a node whose timer child shows part of a sprite according to a
 * percentage, with an optional background under it. Both factories hand their bar sprite to
 * initTimer: one takes it from a sprite frame, the other from a canvas filled with one colour.
 * Later changes go to the timer, at once or as an action.
 */
#include "sprites/ProgressBar.h"

#include "engine/media/ProgressTimer.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"

namespace zel {

bool ProgressBar::initTimer(eng::Sprite* bar, const std::string& backFrame, int dir, float rate) {
    if (!bar) return false;
    timer = eng::ProgressTimer::create(bar);
    if (!timer) return false;
    timer->setType(eng::ProgressTimer::Type::BAR);
    timer->setMidpoint({static_cast<float>(dir), 0});
    // The zero y rate keeps the height fixed, so a percentage changes the width only.
    timer->setBarChangeRate({rate, 0});
    timer->setPercentage(100);
    addChild(timer, 1);
    if (!backFrame.empty()) {
        background = eng::Sprite::createWithSpriteFrameName(backFrame);
        // A background that can't be made is no failure: the bar simply goes without it.
        if (background) addChild(background, 0);
    }
    return true;
}

ProgressBar* ProgressBar::createWithFile(const std::string& barFrame, const std::string& backFrame, int dir, float rate) {
    return eng::createWith(new ProgressBar(), [&](ProgressBar& bar) {
        return bar.initTimer(eng::Sprite::createWithSpriteFrameName(barFrame), backFrame, dir, rate);
    });
}

ProgressBar* ProgressBar::createWithColor(const eng::Color4F& colour, int width, int height,
                                          const std::string& backFrame, int dir, float rate, const eng::Vec2& pos) {
    return eng::createWith(new ProgressBar(), [&](ProgressBar& bar) {
        bar.canvas = eng::RenderTexture::create(width, height);
        if (!bar.canvas) return false;
        bar.canvas->clear(colour.r, colour.g, colour.b, colour.a);
        // Being a child keeps the canvas alive along with the timer that uses its texture; hidden,
        // it is not drawn as a second, full bar.
        bar.addChild(bar.canvas, -1);
        bar.canvas->setVisible(false);
        if (!bar.initTimer(eng::Sprite::createWithTexture(bar.canvas->getTexture()), backFrame, dir, rate)) return false;
        bar.timer->setPosition(pos);
        return true;
    });
}

void ProgressBar::setStaticPercent(float p) {
    percent = p;
    if (timer) timer->setPercentage(p);
}

// percent takes the target at once, so getPercent already returns p while the bar is still moving.
void ProgressBar::setActionPercent(float p) {
    percent = p;
    if (timer) timer->runAction(eng::ProgressTo::create(1.0f, p));
}

}  // namespace zel
