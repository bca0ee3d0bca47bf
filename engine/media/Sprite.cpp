/*
 * Shows a rectangle of a texture, possibly trimmed or stored rotated, as one quad. Files, textures
 * and frames all end in setTextureRect(), which sets region and content size and then has
 * updateOffset() place the trimmed part inside the untrimmed size. Flips change that placement and
 * the texture coordinates, never the stored region. draw() combines this state into two triangles.
 */
#include "engine/media/Sprite.h"

#include "engine/core/Log.h"
#include "engine/media/GLProgram.h"
#include "engine/media/Quad.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {

Sprite* Sprite::create() { return createWith<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    // Same pattern in the factories below: the object joins the autorelease pool only after its
    // initialisation succeeded, so on failure a plain delete is right and the caller gets null.
    auto* s = new Sprite();
    if (s->initWithFile(file)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    if (s->initWithFile(file, rect)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture, rect, rotated)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrame(frame)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrameName(name)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

bool Sprite::init() {
    anchor_ = {0.5f, 0.5f};
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    return t && initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* t = TextureCache::instance().addImage(file);
    return t && initWithTexture(t, rect, false);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) return false;
    texture_ = texture;
    // Passing the rectangle's own size as the untrimmed size means no margins, so the quad fills
    // the node.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    frame_.reset();
    // The old frame's offset has to go before setTextureRect(), which computes the placement from
    // it. A null texture leaves region and size as they were, and draw() then skips the sprite.
    unflippedOffset_ = Vec2::ZERO;
    if (texture) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()), false, texture->getContentSize());
}

void Sprite::setTexture(const std::string& file) {
    // If the file gives no texture, the current one stays.
    if (Texture* t = TextureCache::instance().addImage(file)) setTexture(t);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
    // Comes last because it reads both the new region and the new content size.
    updateOffset();
}

void Sprite::updateOffset() {
    // For a 60x40 region in a 100x100 original with offset (5, -10), the quad starts at (25, 20);
    // flipped in x, at (15, 20). The unflipped offset is kept, so toggling a flip loses nothing.
    const Vec2 off(flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                   flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y);
    offsetPosition_ = {off.x + (size_.width - rect_.size.width) / 2.f, off.y + (size_.height - rect_.size.height) / 2.f};
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null leaves the current picture in place, whereas initWithSpriteFrame() reports it as
    // failure.
    if (!frame) return;
    frame_ = frame;
    texture_ = frame->getTexture();
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // The stored frame may be outdated, since setTextureRect() doesn't clear it. In that case a
    // new frame is built from the current state, so repeated calls may return different objects.
    if (frame_ && isFrameDisplayed(frame_.get())) return frame_.get();
    if (!texture_) return nullptr;
    return SpriteFrame::create(texture_.get(), rect_, rotated_, unflippedOffset_, size_);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares by content, so a different frame object with equal values counts as displayed. The
    // original size isn't compared.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_ && frame->getOffset() == unflippedOffset_;
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateOffset();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateOffset();
}

void Sprite::setGLProgram(GLProgram* program) { program_.reset(program); }

GLProgram* Sprite::getGLProgram() const { return static_cast<GLProgram*>(program_.get()); }

void Sprite::draw(Renderer* r, const AffineTransform& transform) {
    if (!r || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    FrameMapping m{rect_, rotated_, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())};
    const float w = rect_.size.width, h = rect_.size.height;
    QuadUV uv{};
    // Upright frame pixels measure from the top-left; the quad from the bottom-left.
    const float left = flippedX_ ? w : 0.f, right = flippedX_ ? 0.f : w;
    // Flips swap the sampled edges and leave the corner positions in order. Unflipped, the bottom
    // edge samples row h, the last one, because frame rows count downwards.
    const float bottom = flippedY_ ? 0.f : h, top = flippedY_ ? h : 0.f;
    m.uv(left, bottom, uv.blU, uv.blV);
    m.uv(right, bottom, uv.brU, uv.brV);
    m.uv(left, top, uv.tlU, uv.tlV);
    m.uv(right, top, uv.trU, uv.trV);
    std::vector<RenderVertex> v;
    // The quad covers the trimmed region only; the transparent margins around it produce no
    // geometry.
    appendQuad(v, transform, Rect(offsetPosition_, rect_.size), uv, premultiplied(displayedColor_, displayedOpacity_));
    r->drawTriangles(texture_.get(), v, blend_, getGLProgram());
}

}  // namespace eng
