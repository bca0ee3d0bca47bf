/*
 * Reveals a line by moving a covering rectangle off it. setContent() measures the text, covers it
 * and sets the duration; startReading() starts the move, and endReading() puts the stencil at its
 * final place, whether the move ran out or was cut short. Without a label the timing and the
 * states still work.
 */
#include "plot/LabelClippingNode.h"

#include <cmath>

#include "engine/media/ClippingNode.h"
#include "engine/media/DrawNode.h"
#include "engine/media/Label.h"
#include "engine/scene/Actions.h"

namespace zel {

LabelClippingNode* LabelClippingNode::createWithTTF(const FontConfig& font, float lineWidth) {
    return eng::createWith<LabelClippingNode>(font, lineWidth);
}

bool LabelClippingNode::init(const FontConfig& font, float width) {
    if (!eng::Node::init()) return false;
    setAnchorPoint(eng::Vec2(0.f, 0.5f));
    fontSize = static_cast<int>(font.fontSize);
    lineWidth = width;
    label = eng::Label::createWithTTF(
        eng::TTFConfig(font.fontFilePath, font.fontSize, font.distanceFieldEnabled, font.outlineSize), "",
        eng::TextHAlignment::LEFT, 0.f);
    stencil = eng::DrawNode::create();
    // The rectangle is only lineWidth wide, so text has to fit that width to start fully hidden.
    // At font size 22 it reaches from y -20 to 24.
    const float lo = 2.f - static_cast<float>(fontSize), hi = static_cast<float>(fontSize) + 2.f;
    const eng::Color4F blue(0.f, 0.f, 1.f, 1.f);
    stencil->drawPolygon({{0.f, lo}, {lineWidth, lo}, {lineWidth, hi}, {0.f, hi}}, blue, 0.f, blue);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setInverted(true);
    if (label) {
        label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        clip->addChild(label, 0);
    }
    addChild(clip);
    readState = READ_READY;
    return true;
}

void LabelClippingNode::setContent(const std::string& t, float d) {
    text = t;
    if (label) label->setString(t);
    resetReading();
    // The label's own measure: characters of one, two or three bytes are as wide as drawn.
    if (label)
        textWidth = label->getContentSize().width;
    else
        textWidth = std::ceil(static_cast<float>(t.size()) / 3.f) * static_cast<float>(fontSize + 2);
    // Text 300 wide on a line of 600 takes 0.5 seconds. A lineWidth of 0 gives 0 instead of a
    // division by zero, and a non-zero d replaces either result.
    duration = lineWidth > 0.f ? textWidth / lineWidth : 0.f;
    if (d != 0.f) duration = d;
    // Set last, because resetReading() above leaves READ_EMPTY.
    readState = READ_READY;
}

void LabelClippingNode::startReading() {
    stencil->stopAllActions();
    // MoveBy is relative, so the stencil must stand at 0, where resetReading() puts it.
    stencil->runAction(eng::Sequence::create(eng::MoveBy::create(duration, eng::Vec2(textWidth, 0.f)),
                                             eng::CallFunc::create([this] { endReading(); })));
    readState = READ_READING;
}

void LabelClippingNode::endReading() {
    stencil->stopAllActions();
    stencil->setPositionX(textWidth);
    readState = READ_DONE;
}

void LabelClippingNode::resetReading() {
    stencil->stopAllActions();
    stencil->setPositionX(0.f);
    readState = READ_EMPTY;
}

void LabelClippingNode::clearContent() {
    text.clear();
    if (label) label->setString("");
    resetReading();
}

}  // namespace zel
