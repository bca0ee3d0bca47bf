/*
 * Builds four copies of one arrow frame, turns them to face the four sides of a box centred on the
 * node, and starts their motion when the node enters the scene. Creation fails as a whole if one
 * of the sprites cannot be made, so onEnter can use all four without checks.
 */
#include "gui/SelectedMark.h"

#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "gui/FrameLoop.h"

namespace zel {

SelectedMark* SelectedMark::createWithParam(int width, int height) {
    return eng::createWith(new SelectedMark(), [&](SelectedMark& m) { return m.initWithParam(width, height); });
}

bool SelectedMark::initWithParam(int width, int height) {
    if (!eng::Node::init()) return false;
    frames::loadSheet(SHEET);
    top = eng::Sprite::createWithSpriteFrameName(FRAME);
    bottom = eng::Sprite::createWithSpriteFrameName(FRAME);
    left = eng::Sprite::createWithSpriteFrameName(FRAME);
    right = eng::Sprite::createWithSpriteFrameName(FRAME);
    if (!top || !bottom || !left || !right) return false;
    // Integer halves: a width of 75 puts the side arrows at -37 and 37.
    const int hw = width / 2, hh = height / 2;
    top->setPosition(eng::Vec2(0.f, hh));
    bottom->setFlippedY(true);
    bottom->setPosition(eng::Vec2(0.f, -hh));
    left->setRotation(-90.f);
    left->setPosition(eng::Vec2(-hw, 0.f));
    right->setRotation(90.f);
    right->setPosition(eng::Vec2(hw, 0.f));
    for (eng::Sprite* s : {top, bottom, left, right}) addChild(s, 1);
    return true;
}

void SelectedMark::onEnter() {
    eng::Node::onEnter();
    const std::pair<eng::Sprite*, eng::Vec2> outward[] = {
        {top, {0.f, 10.f}}, {bottom, {0.f, -10.f}}, {left, {-10.f, 0.f}}, {right, {10.f, 0.f}}};
    for (const auto& [sprite, d] : outward) {
        // Entering again would otherwise add a second endless move to the first, and the arrow
        // would swing twice as far.
        sprite->stopAllActions();
        sprite->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(1.f, d), eng::MoveBy::create(1.f, eng::Vec2(-d.x, -d.y)))));
    }
}

}  // namespace zel
