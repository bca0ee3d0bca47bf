/*
 * Redirects drawing into a texture that a child sprite shows. The drawing_ flag pairs begin() with
 * end() and is kept even without a renderer; calls out of order are logged and ignored.
 */
#include "engine/media/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) { return createWith<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
    Texture* t = Texture::createWithSize(width, height);
    if (!t) {
        ENG_ERROR("render texture size %dx%d", width, height);
        return false;
    }
    texture_ = t;
    sprite_ = Sprite::createWithTexture(t);
    if (!sprite_) return false;
    sprite_->setFlippedY(true);
    addChild(sprite_);
    return true;
}

void RenderTexture::begin() {
    if (drawing_) {
        ENG_ERROR_LINE();
        return;
    }
    drawing_ = true;
    if (Renderer* r = Director::instance().getRenderer()) r->beginTarget(texture_.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::visit(Node* node) {
    if (!drawing_ || !node) {
        ENG_ERROR_LINE();
        return;
    }
    ++visits_;
    // The node is drawn as if it were a root: identity transform and full opacity, so nothing is
    // inherited from its real parents.
    if (Renderer* r = Director::instance().getRenderer()) node->visit(r, AffineTransform::IDENTITY, 255);
}

void RenderTexture::end() {
    if (!drawing_) {
        ENG_ERROR_LINE();
        return;
    }
    drawing_ = false;
    if (Renderer* r = Director::instance().getRenderer()) r->endTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    clearColor_ = {r, g, b, a};
    // Must be read before begin(), which sets drawing_. Inside an open begin/end pair, as in
    // beginWithClear(), the target stays open for further drawing; otherwise this call closes what
    // it opened.
    const bool own = !drawing_;
    if (own) begin();
    if (Renderer* rd = Director::instance().getRenderer()) rd->clearTarget(clearColor_);
    if (own) end();
}

}  // namespace eng
