/*
 * Builds the picture once, during init: the plain frame is drawn into one texture, a second
 * texture filled with the tint is blended over it, and a flipped sprite shows the result. Nothing
 * is drawn again afterwards, so another frame or tint needs a new node. A missing frame or a
 * failed texture ends init with false.
 */
#include "gui/BlendSprite.h"

#include "engine/core/Log.h"
#include "engine/media/BlendFunc.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"

namespace zel {

BlendSprite* BlendSprite::createWithContent(const std::string& frameName, const eng::Color4F& colour) {
    return eng::createWith(new BlendSprite(), [&](BlendSprite& s) { return s.initWithContent(frameName, colour); });
}

bool BlendSprite::initWithContent(const std::string& frameName, const eng::Color4F& colour) {
    if (!eng::Node::init()) return false;
    contentSprite = eng::Sprite::createWithSpriteFrameName(frameName);
    if (!contentSprite) {
        ENG_ERROR("blend sprite: frame \"%s\" missing", frameName.c_str());
        return false;
    }
    // With its anchor at the corner the frame starts at the texture's origin and fills it; a
    // centred anchor would leave three quarters outside.
    contentSprite->setAnchorPoint(eng::Vec2(0, 0));
    const eng::Size size = contentSprite->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    contentTexture = eng::RenderTexture::create(w, h);
    tintTexture = eng::RenderTexture::create(w, h);
    if (!contentTexture || !tintTexture) return false;
    addChild(contentTexture.get(), 0);

    tintTexture->clear(colour.r, colour.g, colour.b, colour.a);
    tintSprite = eng::Sprite::createWithTexture(tintTexture->getTexture());
    if (!tintSprite) return false;
    tintSprite->setAnchorPoint(eng::Vec2(0, 0));
    tintSprite->setBlendFunc(eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE});

    // The frame must be drawn before the tint, because the tint's blend multiplies by what is
    // already there. With a tint of 1 a channel of 0.3 becomes 0.3 x 1 + 0.3 = 0.6, and 0.7 stops
    // at 1.
    contentTexture->beginWithClear(0, 0, 0, 0);
    contentTexture->visit(contentSprite.get());
    contentTexture->visit(tintSprite.get());
    contentTexture->end();

    resultSprite = eng::Sprite::createWithTexture(contentTexture->getTexture());
    if (!resultSprite) return false;
    resultSprite->setScaleY(-1.f);  // the texture's first row is the picture's bottom
    resultSprite->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    addChild(resultSprite);
    removeChild(contentTexture.get());

    setContentSize(size);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

}  // namespace zel
