/*
 * Draws part of a sprite as triangles and animates how much of it shows. visiblePolygon() computes
 * the outline afresh on each draw from percentage, midpoint and type. draw() turns its points into
 * vertices, taking texture region, flips, colour and opacity from the sprite, which serves as a
 * data source and isn't drawn itself. The two actions write through setPercentage(), so its 0..100
 * clamp holds for them too, and they do nothing to a target that isn't a progress timer.
 */
#include "engine/media/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Quad.h"
#include "engine/scene/Renderer.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

// Clockwise angle from straight up, 0..360.
float clockwiseAngle(const Vec2& d) {
    // Swapping x and y puts 0 at straight up and makes angles grow clockwise: (1, 0) gives 90,
    // (-1, 0) gives -90, shifted to 270.
    float a = std::atan2(d.x, d.y) * 180.f / kPi;
    return a < 0 ? a + 360.f : a;
}

// Where a ray from m (inside the box) leaves the box (0, 0)-(w, h).
Vec2 rayExit(const Vec2& m, const Vec2& dir, float w, float h) {
    // The nearest wall along dir wins: from (50, 25) in a 100x50 box, dir (0, 1) gives t = 25 and
    // the exit (50, 50). Near-zero components are skipped as divisors; if both are, m itself comes
    // back.
    float t = 1e30f;
    if (dir.x > 1e-6f) t = std::min(t, (w - m.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -m.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (h - m.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -m.y / dir.y);
    if (t > 1e29f) t = 0.f;
    return m + dir * t;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createWith<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    anchor_ = {0.5f, 0.5f};
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // Copied once: a later resize of the sprite isn't followed. Null gives size zero, hence an
    // empty outline.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
}

std::vector<Vec2> ProgressTimer::visiblePolygon() const {
    const float w = size_.width, h = size_.height;
    std::vector<Vec2> out;
    if (percentage_ <= 0.f || w <= 0 || h <= 0) return out;
    if (type_ == Type::BAR) {
        const float alpha = percentage_ / 100.f;
        // At 25 percent with rate (1, 0) and midpoint (0.5, 0.5), extent is (0.25, 1) and x runs
        // from 0.375 to 0.625 of the width.
        const Vec2 extent((1.f - barChangeRate_.x) + alpha * barChangeRate_.x,
                          (1.f - barChangeRate_.y) + alpha * barChangeRate_.y);
        const Vec2 lo(midpoint_.x * (1.f - extent.x), midpoint_.y * (1.f - extent.y));
        const Vec2 hi(lo.x + extent.x, lo.y + extent.y);
        out = {{lo.x * w, lo.y * h}, {hi.x * w, lo.y * h}, {hi.x * w, hi.y * h}, {lo.x * w, hi.y * h}};
        return out;
    }
    const Vec2 m(midpoint_.x * w, midpoint_.y * h);
    const float sweep = percentage_ / 100.f * 360.f;
    auto angleOf = [&](const Vec2& p) {
        float a = clockwiseAngle(p - m);
        // Mirrored angles measure the counter-clockwise sweep, so the filter and sort below serve
        // both directions.
        return reverse_ && a > 0.f ? 360.f - a : a;
    };
    auto dirAt = [&](float angle) {
        const float rad = (reverse_ ? -angle : angle) * kPi / 180.f;
        return Vec2(std::sin(rad), std::cos(rad));
    };
    out.push_back(m);
    out.push_back(rayExit(m, dirAt(0.f), w, h));
    // Corners inside the sweep must follow in sweep order, or the outline would cross itself. At
    // 30 percent in a centred 100x100 box the sweep is 108 degrees: (100, 100) at 45 is in, (100,
    // 0) at 135 is out.
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2& c : {Vec2(0, 0), Vec2(w, 0), Vec2(w, h), Vec2(0, h)}) {
        if (c == m) continue;
        const float a = angleOf(c);
        if (a > 0.f && a < sweep) corners.push_back({a, c});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : corners) out.push_back(c.second);
    out.push_back(rayExit(m, dirAt(sweep), w, h));
    return out;
}

void ProgressTimer::draw(Renderer* r, const AffineTransform& transform) {
    if (!r || !sprite_ || !sprite_->getTexture()) return;
    const std::vector<Vec2> poly = visiblePolygon();
    if (poly.size() < 3) return;
    Texture* tex = sprite_->getTexture();
    const Rect rect = sprite_->getTextureRect();
    const FrameMapping m{rect, sprite_->isTextureRectRotated(), float(tex->getPixelsWide()), float(tex->getPixelsHigh())};
    const Vec2 off = sprite_->getOffsetPosition();
    const Color3B& sc = sprite_->getColor();
    // The sprite's own tint and opacity are multiplied in here because its draw() isn't called.
    const Color3B col(uint8_t(sc.r * displayedColor_.r / 255), uint8_t(sc.g * displayedColor_.g / 255),
                      uint8_t(sc.b * displayedColor_.b / 255));
    const Color4B c = premultiplied(col, uint8_t(unsigned(sprite_->getOpacity()) * displayedOpacity_ / 255));
    auto vertex = [&](const Vec2& p) {
        RenderVertex v{transform.apply(p), c, 0.f, 0.f};
        float px = std::clamp(p.x - off.x, 0.f, rect.size.width);
        float py = std::clamp(p.y - off.y, 0.f, rect.size.height);
        if (sprite_->isFlippedX()) px = rect.size.width - px;
        // Outline points count up from the bottom, frame pixels down from the top, so the
        // unflipped case is the one inverted.
        if (!sprite_->isFlippedY()) py = rect.size.height - py;
        m.uv(px, py, v.u, v.v);
        return v;
    };
    std::vector<RenderVertex> v;
    if (type_ == Type::BAR) {
        v = {vertex(poly[0]), vertex(poly[1]), vertex(poly[3]), vertex(poly[3]), vertex(poly[1]), vertex(poly[2])};
    } else {
        // A fan around the midpoint: n outline points give n - 2 triangles.
        for (size_t i = 1; i + 1 < poly.size(); ++i) v.insert(v.end(), {vertex(poly[0]), vertex(poly[i]), vertex(poly[i + 1])});
    }
    r->drawTriangles(tex, v, sprite_->getBlendFunc(), sprite_->getGLProgram());
}

ProgressTo* ProgressTo::create(float duration, float percent) { return createWith<ProgressTo>(duration, percent); }

bool ProgressTo::init(float duration, float percent) {
    to_ = percent;
    return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so a clone or a repeated run begins from the percentage then
    // showing.
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return createWith<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Shows the starting percentage at once; it must follow the base call because update() works
    // through target_.
    update(0.f);
}

void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace eng
