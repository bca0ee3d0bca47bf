/*
 * Draws a frame as up to nine quads fitted to the node's content size. The cap insets are stored
 * as given, and centre() resolves them against the current frame whenever they are needed, so the
 * inset getters and draw() agree. The inset setters go the other way, rebuilding the stored
 * rectangle from four margins. draw() cuts frame and node into matching columns and rows and sends
 * all the quads in one call.
 */
#include "engine/media/Scale9Sprite.h"

#include <algorithm>

#include "engine/media/Quad.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create() { return createWith<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture* t = TextureCache::instance().addImage(file);
    return t ? createWithSpriteFrame(SpriteFrame::create(t, Rect(Vec2::ZERO, t->getContentSize())), capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    // A null frame makes initialisation fail, so the object is deleted before it was ever
    // autoreleased and the caller gets null.
    if (s->initWithSpriteFrame(frame, capInsets)) return static_cast<Scale9Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name), capInsets);
}

bool Scale9Sprite::init() {
    anchor_ = {0.5f, 0.5f};
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !init()) return false;
    frame_ = frame;
    capInsets_ = capInsets;
    setContentSize(frame->getRect().size);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // The first frame given to an empty node also sets its size; later ones are stretched to the
    // size already there.
    const bool sized = frame_ != nullptr;
    frame_ = frame;
    if (!sized) setContentSize(frame->getRect().size);
}

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->getRect().size : Size(); }

void Scale9Sprite::setCapInsets(const Rect& insets) { capInsets_ = insets; }

Rect Scale9Sprite::centre() const {
    const Size o = getOriginalSize();
    // A zero size with a non-zero origin isn't treated as unset. With nothing set, a 30x30 frame
    // gives a centre of 10x10 at (10, 10).
    if (capInsets_.size.width <= 0 && capInsets_.size.height <= 0 && capInsets_.origin == Vec2::ZERO)
        return {o.width / 3.f, o.height / 3.f, o.width / 3.f, o.height / 3.f};
    Rect c = capInsets_;
    c.origin.x = std::clamp(c.origin.x, 0.f, o.width);
    c.origin.y = std::clamp(c.origin.y, 0.f, o.height);
    // The origin has to be clamped first: that keeps this upper limit from going negative, which
    // std::clamp doesn't allow. In a 30 wide frame, origin 25 and width 10 leave a width of 5.
    c.size.width = std::clamp(c.size.width, 0.f, o.width - c.origin.x);
    c.size.height = std::clamp(c.size.height, 0.f, o.height - c.origin.y);
    return c;
}

float Scale9Sprite::getInsetLeft() const { return centre().origin.x; }
float Scale9Sprite::getInsetTop() const { return centre().origin.y; }
float Scale9Sprite::getInsetRight() const { return getOriginalSize().width - centre().getMaxX(); }
float Scale9Sprite::getInsetBottom() const { return getOriginalSize().height - centre().getMaxY(); }

void Scale9Sprite::setInsets(float left, float top, float right, float bottom) {
    const Size o = getOriginalSize();
    // In a 30 wide frame, left 5 and right 10 leave a centre 15 wide. Margins that overlap give 0,
    // not a negative size.
    capInsets_ = {left, top, std::max(0.f, o.width - left - right), std::max(0.f, o.height - top - bottom)};
}

// Each setter reads the other three margins in resolved form, so changing one on default insets
// fixes the rest at a third. Set the frame first: without one the other margins read as 0.
void Scale9Sprite::setInsetLeft(float v) { setInsets(v, getInsetTop(), getInsetRight(), getInsetBottom()); }
void Scale9Sprite::setInsetTop(float v) { setInsets(getInsetLeft(), v, getInsetRight(), getInsetBottom()); }
void Scale9Sprite::setInsetRight(float v) { setInsets(getInsetLeft(), getInsetTop(), v, getInsetBottom()); }
void Scale9Sprite::setInsetBottom(float v) { setInsets(getInsetLeft(), getInsetTop(), getInsetRight(), v); }

void Scale9Sprite::draw(Renderer* r, const AffineTransform& transform) {
    if (!r || !frame_) return;
    Texture* tex = frame_->getTexture();
    const FrameMapping m{frame_->getRect(), frame_->isRotated(), float(tex->getPixelsWide()),
                         float(tex->getPixelsHigh())};
    const Size o = getOriginalSize();
    const Rect c = centre();
    // Frame columns and rows (pixels from top-left) and where they land in the node (from bottom-left).
    const float fx[4] = {0.f, c.getMinX(), c.getMaxX(), o.width};
    const float fy[4] = {0.f, c.getMinY(), c.getMaxY(), o.height};
    const float left = fx[1], right = o.width - fx[2], top = fy[1], bottom = o.height - fy[2];
    // When the node is smaller than the fixed parts, they shrink proportionally.
    const float sx = left + right > size_.width && left + right > 0 ? size_.width / (left + right) : 1.f;
    const float sy = top + bottom > size_.height && top + bottom > 0 ? size_.height / (top + bottom) : 1.f;
    // With margins of 10 and 10 in a node 15 wide, sx is 0.75: both side columns become 7.5 wide
    // and the middle one vanishes.
    const float nx[4] = {0.f, left * sx, size_.width - right * sx, size_.width};
    const float ny[4] = {size_.height, size_.height - top * sy, bottom * sy, 0.f};  // frame rows top-down
    std::vector<RenderVertex> v;
    const Color4B col = premultiplied(displayedColor_, displayedOpacity_);
    for (int row = 0; row < 3; ++row) {
        for (int col3 = 0; col3 < 3; ++col3) {
            const Rect local(nx[col3], ny[row + 1], nx[col3 + 1] - nx[col3], ny[row] - ny[row + 1]);
            // Collapsed columns and rows add no vertices.
            if (local.size.width <= 0 || local.size.height <= 0) continue;
            QuadUV uv{};
            // Row edges pair up by index: fy grows downwards while ny falls, so row + 1 is the
            // bottom edge in both.
            m.uv(fx[col3], fy[row + 1], uv.blU, uv.blV);
            m.uv(fx[col3 + 1], fy[row + 1], uv.brU, uv.brV);
            m.uv(fx[col3], fy[row], uv.tlU, uv.tlV);
            m.uv(fx[col3 + 1], fy[row], uv.trU, uv.trV);
            appendQuad(v, transform, local, uv, col);
        }
    }
    r->drawTriangles(tex, v, blend_, nullptr);
}

}  // namespace eng
