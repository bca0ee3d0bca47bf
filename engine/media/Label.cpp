/*
 * Shows text either as a texture rasterised from a TrueType font or as quads cut from a character
 * map; charMap_ decides which path runs. Changes to text, font or box go through relayout, which
 * fills lines_, lineWidths_ and lineHeight_, sets the content size and marks the texture dirty.
 * Changes of text colour or alignment only set that flag. The texture is built on demand: draw
 * calls getTextTexture, which runs rasterise while the flag is set. Character maps need no texture
 * of their own, and drawCharMap builds their quads on each draw.
 */
#include "engine/media/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/Font.h"
#include "engine/media/Quad.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {

namespace {
std::string resolveFont(const std::string& name) {
    TrueTypeFont* f = TrueTypeFont::get(name);
    return f ? f->path() : std::string();
}
}  // namespace

Label* Label::create() { return createWith<Label>(); }

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    auto* l = new Label();
    if (l->initWithTTF(config, text, hAlign, maxLineWidth)) return static_cast<Label*>(l->autorelease());
    delete l;
    return nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* l = createWithTTF(TTFConfig(fontFile, fontSize), text, hAlign, 0.f);
    if (l) {
        l->vAlign_ = vAlign;
        // Lays the text out a second time, now wrapped to the box; the first pass had no limit.
        l->setDimensions(dimensions.width, dimensions.height);
    }
    return l;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
    Texture* t = TextureCache::instance().addImage(charMapFile);
    return t ? createWithCharMap(t, itemWidth, itemHeight, startChar) : nullptr;
}

Label* Label::createWithCharMap(Texture* texture, int itemWidth, int itemHeight, int startChar) {
    auto* l = new Label();
    if (l->initWithCharMap(texture, itemWidth, itemHeight, startChar)) return static_cast<Label*>(l->autorelease());
    delete l;
    return nullptr;
}

bool Label::init() {
    anchor_ = {0.5f, 0.5f};
    return true;
}

// Text and wrap width are stored first because setTTFConfig ends in relayout, which reads them.
bool Label::initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign, float maxLineWidth) {
    if (!init()) return false;
    hAlign_ = hAlign;
    maxLineWidth_ = std::max(0.f, maxLineWidth);
    text_ = text;
    return setTTFConfig(config);
}

bool Label::initWithCharMap(Texture* texture, int itemWidth, int itemHeight, int startChar) {
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || !init()) return false;
    charMap_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    relayout();
    return true;
}

// Size and font are checked before any member changes, so a refused config leaves the label as it
// was.
bool Label::setTTFConfig(const TTFConfig& config) {
    if (config.fontSize <= 0) {
        ENG_ERROR("label font size %g", double(config.fontSize));
        return false;
    }
    std::string path = resolveFont(config.fontFilePath);
    if (path.empty()) return false;
    config_ = config;
    config_.outlineSize = std::max(0, config.outlineSize);
    // The path is kept, not the font pointer, which TrueTypeFont::clearCache would leave dangling;
    // relayout and rasterise look the font up again.
    fontPath_ = path;
    charMap_.reset();
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTextColor(const Color4B& c) {
    textColor_ = c;
    textureDirty_ = true;
}

// The outline takes room on both sides, so a new size needs a relayout, while a colour needs only
// a new texture. A size of 0 or less leaves the current outline size.
void Label::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    if (size > 0 && !charMap_ && size != config_.outlineSize) {
        config_.outlineSize = size;
        relayout();
    }
    textureDirty_ = true;
}

// No new texture is needed: the shadow is an extra quad added at draw time.
void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    (void)blur;
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::disableEffect() {
    shadow_ = false;
    if (config_.outlineSize > 0) {
        config_.outlineSize = 0;
        relayout();
    }
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    textureDirty_ = true;
}

void Label::setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
void Label::setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.f, width), std::max(0.f, height)};
    relayout();
}

void Label::setMaxLineWidth(float w) {
    maxLineWidth_ = std::max(0.f, w);
    relayout();
}

void Label::relayout() {
    textureDirty_ = true;
    lines_.clear();
    lineWidths_.clear();
    if (charMap_) {
        // Character maps have one line: '\n' is not a break here and takes a cell like any code
        // point. Five characters 16 wide give 80.
        lines_.push_back(decodeUtf8(text_));
        lineWidths_.push_back(float(lines_[0].size()) * float(itemWidth_));
        lineHeight_ = float(itemHeight_);
        setContentSize({lineWidths_[0], lineHeight_});
        return;
    }
    TrueTypeFont* font = fontPath_.empty() ? nullptr : TrueTypeFont::getAt(fontPath_);
    if (!font) return;
    const float outline = float(config_.outlineSize);
    // A box width goes before maxLineWidth_ and must also hold the outline: 200 with outline 2
    // leaves 196 for the text.
    const float wrap = dimensions_.width > 0 ? dimensions_.width - 2 * outline : maxLineWidth_;
    lineHeight_ = font->lineHeight(config_.fontSize);
    float widest = 0.f;
    // layoutText would return one empty line for empty text; skipping it gives size 0 unless a box
    // is set.
    if (!text_.empty()) {
        for (TextLine& l : layoutText(*font, config_.fontSize, text_, std::max(wrap, 0.f))) {
            widest = std::max(widest, l.width);
            lineWidths_.push_back(l.width);
            lines_.push_back(std::move(l.codepoints));
        }
    }
    Size s;
    if (!lines_.empty()) s = {std::ceil(widest) + 2 * outline, float(lines_.size()) * lineHeight_ + 2 * outline};
    if (dimensions_.width > 0) s.width = dimensions_.width;
    if (dimensions_.height > 0) s.height = dimensions_.height;
    setContentSize(s);
}

Texture* Label::getTextTexture() {
    if (charMap_) return nullptr;
    if (textureDirty_) rasterise();
    return textTexture_.get();
}

void Label::rasterise() {
    // Cleared before the early return, so a label that cannot be drawn is not tried again on each
    // frame until something changes.
    textureDirty_ = false;
    textTexture_.reset();
    TrueTypeFont* font = fontPath_.empty() ? nullptr : TrueTypeFont::getAt(fontPath_);
    const int W = int(std::ceil(size_.width)), H = int(std::ceil(size_.height));
    if (!font || W <= 0 || H <= 0 || lines_.empty()) return;
    std::vector<float> rgba(size_t(W) * size_t(H) * 4, 0.f);  // premultiplied, 0..1
    auto blit = [&](const TrueTypeFont::Bitmap& bm, int penX, int baseline, const Color4B& c) {
        const float cr = c.r / 255.f, cg = c.g / 255.f, cb = c.b / 255.f, ca = c.a / 255.f;
        for (int y = 0; y < bm.height; ++y) {
            // Rows count down from the top, and bm.top counts up from the baseline: baseline 20
            // and top 14 start at row 6. Pixels outside the texture are dropped.
            const int ty = baseline - bm.top + y;
            if (ty < 0 || ty >= H) continue;
            for (int x = 0; x < bm.width; ++x) {
                const int tx = penX + bm.left + x;
                if (tx < 0 || tx >= W) continue;
                const float a = ca * bm.alpha[size_t(y) * size_t(bm.width) + size_t(x)] / 255.f;
                float* p = &rgba[(size_t(ty) * size_t(W) + size_t(tx)) * 4];
                // Source over destination with premultiplied colour: white at 0.5 over opaque
                // black gives 0.5 grey with alpha 1.
                p[0] = cr * a + p[0] * (1 - a);
                p[1] = cg * a + p[1] * (1 - a);
                p[2] = cb * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
        }
    };
    const float outline = float(config_.outlineSize);
    const float size = config_.fontSize;
    const float blockH = float(lines_.size()) * lineHeight_ + 2 * outline;
    // The block height matches the one in relayout: in a box 100 high, a block of 44 leaves 56,
    // and CENTER starts at 28. Text taller than the box starts at the top and is cut at the
    // bottom.
    const float vFree = std::max(0.f, float(H) - blockH);
    const float top = vAlign_ == TextVAlignment::TOP ? 0.f : vAlign_ == TextVAlignment::CENTER ? vFree / 2 : vFree;
    const float ascender = font->ascender(size);
    // Pass 0 draws the outlines, pass 1 the fill. All outlines come first, or one could cover the
    // fill of its neighbour; without an outline pass 0 is skipped.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < lines_.size(); ++i) {
            // In a texture 200 wide, a line of 150 with outline 2 leaves 46, so CENTER starts at 2
            // + 23 = 25.
            const float free = float(W) - lineWidths_[i] - 2 * outline;
            float x = outline + (hAlign_ == TextHAlignment::LEFT ? 0.f : hAlign_ == TextHAlignment::CENTER ? free / 2 : free);
            const int baseline = int(std::lround(top + outline + ascender + float(i) * lineHeight_));
            for (size_t k = 0; k < lines_[i].size(); ++k) {
                const uint32_t cp = lines_[i][k];
                TrueTypeFont::Bitmap bm;
                if (font->glyphBitmap(cp, size, pass == 0 ? outline : 0.f, bm))
                    blit(bm, int(std::lround(x)), baseline, pass == 0 ? outlineColor_ : textColor_);
                // The same advances as in layoutText, so the line ends where it was measured. x
                // stays fractional and is rounded per glyph, so rounding errors do not add up.
                x += font->advance(cp, k ? lines_[i][k - 1] : 0, size);
            }
        }
    }
    std::vector<uint8_t> bytes(rgba.size());
    for (size_t i = 0; i < rgba.size(); ++i) bytes[i] = uint8_t(std::lround(std::clamp(rgba[i], 0.f, 1.f) * 255.f));
    Texture* t = Texture::createWithSize(W, H);
    if (t && t->setPixels(std::move(bytes))) textTexture_ = t;
}

void Label::drawCharMap(Renderer* r, const AffineTransform& transform) {
    const int cols = std::max(1, charMap_->getPixelsWide() / itemWidth_);
    const int rows = std::max(1, charMap_->getPixelsHigh() / itemHeight_);
    const FrameMapping m{Rect(0, 0, float(charMap_->getPixelsWide()), float(charMap_->getPixelsHigh())), false,
                         float(charMap_->getPixelsWide()), float(charMap_->getPixelsHigh())};
    std::vector<RenderVertex> v, shadowV;
    const Color4B col = premultiplied(displayedColor_, displayedOpacity_);
    const Color4B shadowCol = premultiplied(Color3B(shadowColor_.r, shadowColor_.g, shadowColor_.b),
                                            uint8_t(unsigned(shadowColor_.a) * displayedOpacity_ / 255));
    const auto& cps = lines_.empty() ? std::vector<uint32_t>() : lines_[0];
    for (size_t i = 0; i < cps.size(); ++i) {
        const long idx = long(cps[i]) - startChar_;
        // Code points outside the map draw nothing but keep their cell, as the position comes from
        // i.
        if (idx < 0 || idx >= long(cols) * rows) continue;
        // With 4 columns of 16 by 16 cells and startChar_ 48, '7' has idx 7: column 3, row 1, so
        // px 48 and py 16.
        const float px = float(idx % cols) * float(itemWidth_), py = float(idx / cols) * float(itemHeight_);
        QuadUV uv{};
        m.uv(px, py + float(itemHeight_), uv.blU, uv.blV);
        m.uv(px + float(itemWidth_), py + float(itemHeight_), uv.brU, uv.brV);
        m.uv(px, py, uv.tlU, uv.tlV);
        m.uv(px + float(itemWidth_), py, uv.trU, uv.trV);
        const Rect local(float(i) * float(itemWidth_), 0.f, float(itemWidth_), float(itemHeight_));
        if (shadow_)
            appendQuad(shadowV, transform,
                       Rect(local.origin + Vec2(shadowOffset_.width, shadowOffset_.height), local.size), uv, shadowCol);
        appendQuad(v, transform, local, uv, col);
    }
    // Shadows are gathered apart and drawn first, so none falls on a neighbouring glyph.
    if (!shadowV.empty()) r->drawTriangles(charMap_.get(), shadowV, blend_, nullptr);
    if (!v.empty()) r->drawTriangles(charMap_.get(), v, blend_, nullptr);
}

void Label::draw(Renderer* r, const AffineTransform& transform) {
    if (!r) return;
    if (charMap_) {
        drawCharMap(r, transform);
        return;
    }
    Texture* t = getTextTexture();
    if (!t) return;
    const Rect local(Vec2::ZERO, Size(float(t->getPixelsWide()), float(t->getPixelsHigh())));
    const QuadUV uv{0.f, 1.f, 1.f, 1.f, 0.f, 0.f, 1.f, 0.f};
    std::vector<RenderVertex> v;
    if (shadow_) {
        // Shadow alpha scales with the node's opacity: 128 at opacity 128 gives 64. This quad goes
        // in first, so the text covers it.
        const Color4B sc = premultiplied(Color3B(shadowColor_.r, shadowColor_.g, shadowColor_.b),
                                         uint8_t(unsigned(shadowColor_.a) * displayedOpacity_ / 255));
        appendQuad(v, transform, Rect(Vec2(shadowOffset_.width, shadowOffset_.height), local.size), uv, sc);
    }
    appendQuad(v, transform, local, uv, premultiplied(displayedColor_, displayedOpacity_));
    r->drawTriangles(t, v, blend_, nullptr);
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    Texture* t = TextureCache::instance().addImage(charMapFile);
    return t ? create(text, t, itemWidth, itemHeight, startChar) : nullptr;
}

LabelAtlas* LabelAtlas::create(const std::string& text, Texture* texture, int itemWidth, int itemHeight,
                               int startChar) {
    auto* l = new LabelAtlas();
    if (l->initWithCharMap(texture, itemWidth, itemHeight, startChar)) {
        // Set after initWithCharMap, so that relayout already knows the cell size.
        l->setString(text);
        return static_cast<LabelAtlas*>(l->autorelease());
    }
    delete l;
    return nullptr;
}

}  // namespace eng
