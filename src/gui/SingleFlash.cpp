/*
 * Plays a one-time effect driven by actions. Initialisation prepares all the sprites but adds just
 * the item and the hidden white flash; onEnter starts the three copies, and copyLanded counts them
 * in and triggers the blink, then the arrow and the removal. Sprites that join the scene later are
 * held by RefPtr until then.
 */
#include "gui/SingleFlash.h"

#include "engine/media/ClippingNode.h"
#include "engine/media/DrawNode.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "gui/FrameLoop.h"

namespace zel {

SingleFlash* SingleFlash::createWithSpriteName(const std::string& frameName, float scale) {
    return eng::createWith(new SingleFlash(), [&](SingleFlash& f) { return f.initWithSpriteName(frameName, scale); });
}

bool SingleFlash::initWithSpriteName(const std::string& frameName, float scale) {
    // A scale of 0 is refused because the arrow's size below divides by it.
    if (!eng::Node::init() || scale == 0.f) return false;
    frames::loadSheet(ARROW_SHEET);
    eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName(frameName);
    baseSprite = eng::Sprite::createWithSpriteFrameName(frameName);
    upArrow = eng::Sprite::createWithSpriteFrameName(ARROW_FRAME);
    if (!stencil || !baseSprite || !upArrow) return false;
    const eng::Size size = baseSprite->getContentSize();

    // The item's own frame is the stencil, so the white rectangle shows in the item's outline and
    // not as a box.
    clipper = eng::ClippingNode::create(stencil);
    clipper->setCascadeOpacityEnabled(true);
    clipper->setAlphaThreshold(0.f);
    auto* white = eng::DrawNode::create();
    white->drawSolidRect(eng::Vec2(-size.width / 2, -size.height / 2), eng::Vec2(size.width / 2, size.height / 2),
                         eng::Color4F(1.f, 1.f, 1.f, 1.f));
    clipper->addChild(white);
    clipper->setVisible(false);
    addChild(clipper, 1);
    addChild(baseSprite, 0);

    for (auto& c : copies) {
        c = eng::Sprite::createWithSpriteFrameName(frameName);
        c->setScale(3.f);
        c->setOpacity(0);
    }
    shrinkAction = eng::EaseExponentialIn::create(eng::ScaleTo::create(0.5f, 1.f));
    // Undoes the node's scale for the arrow: at a scale of 2 it gets 0.5 and is drawn at its own
    // size.
    upArrow->setScale(1.f / scale);
    upArrow->setPosition(eng::Vec2(size.width / 2, -size.height / 2));
    setScale(scale);
    return true;
}

void SingleFlash::onEnter() {
    eng::Node::onEnter();
    if (started) return;  // the flash plays once
    started = true;
    for (size_t i = 0; i < copies.size(); ++i) {
        eng::Sprite* copy = copies[i].get();
        addChild(copy, 2);
        // All three show at once at triple size, then start shrinking 0.08 s apart, so they land
        // at about 0.5, 0.58 and 0.66 s. The shared action is cloned because one action object
        // cannot run on several nodes.
        copy->runAction(eng::Sequence::create(
            eng::CallFunc::create([copy] { copy->setOpacity(100); }), eng::DelayTime::create(0.08f * i),
            static_cast<eng::FiniteTimeAction*>(shrinkAction->clone()),
            eng::CallFunc::create([this] { copyLanded(); }), eng::RemoveSelf::create()));
    }
}

void SingleFlash::copyLanded() {
    if (doneCount == 0 && clipper) {
        clipper->setVisible(true);
        eng::ClippingNode* blinking = clipper;
        // The pointer is cleared before the blink starts, since RemoveSelf will take the node away
        // and getClipper must not return it afterwards.
        clipper = nullptr;
        blinking->runAction(eng::Sequence::create(eng::Blink::create(0.3f, 1), eng::RemoveSelf::create()));
    }
    // The 3 has to match the size of copies, or the arrow and the final removal would not come at
    // the right landing.
    if (++doneCount != 3) return;
    addChild(upArrow.get(), 3);
    upArrow->runAction(eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(0.f, 20.f)), eng::DelayTime::create(0.3f),
                                             eng::CallFunc::create([this] {
                                                 // Holds the flash until the callback returns, as its
                                                 // parent may own the last reference.
                                                 eng::RefPtr<SingleFlash> keep(this);
                                                 removeFromParent();
                                             })));
}

}  // namespace zel
