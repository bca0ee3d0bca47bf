#pragma once
// Text nodes. A TrueType label lays its text out with FreeType metrics, so its content size is
// right headless too; with a renderer it draws the text through a texture it rasterises itself.
// A character-map label draws fixed-size glyphs cut from one image, the first glyph being
// `startChar`: its content size is glyph count x glyph width by glyph height.
#include <string>
#include <vector>

#include "engine/media/BlendFunc.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    bool distanceFieldEnabled = false;  // accepted; the text is drawn the same way
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(std::string file, float size = 12.f, bool distanceField = false, int outline = 0)
        : fontFilePath(std::move(file)), fontSize(size), distanceFieldEnabled(distanceField), outlineSize(outline) {}
};

class Label : public Node {
public:
    static Label* create();
    // Null (after an error line) when the font cannot be read.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0.f);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    static Label* createWithCharMap(Texture* texture, int itemWidth, int itemHeight, int startChar);

    bool init() override;
    bool initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign, float maxLineWidth);
    bool initWithCharMap(Texture* texture, int itemWidth, int itemHeight, int startChar);

    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config_; }
    bool isCharMap() const { return charMap_ != nullptr; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setTextColor(const Color4B& c);
    const Color4B& getTextColor() const { return textColor_; }
    // Outline of a TrueType label; size > 0 replaces the configuration's outline size.
    void enableOutline(const Color4B& color, int size = -1);
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return config_.outlineSize; }
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2.f, -2.f), int blur = 0);
    bool isShadowEnabled() const { return shadow_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    void disableEffect();

    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // A fixed box (0 = follow the text in that direction); the width also wraps the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float w) { setDimensions(w, dimensions_.height); }
    void setHeight(float h) { setDimensions(dimensions_.width, h); }
    // Wraps lines longer than this (0 = no limit); a fixed width takes precedence.
    void setMaxLineWidth(float w);
    float getMaxLineWidth() const { return maxLineWidth_; }

    int getStringNumLines() const { return int(lineWidths_.size()); }
    float getLineHeight() const { return lineHeight_; }
    const std::vector<float>& getLineWidths() const { return lineWidths_; }

    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // The rasterised text (built on demand; null headless or for a character map).
    Texture* getTextTexture();

    void draw(Renderer* r, const AffineTransform& transform) override;

private:
    void relayout();
    void rasterise();
    void drawCharMap(Renderer* r, const AffineTransform& transform);

    TTFConfig config_;
    std::string fontPath_;
    std::string text_;
    RefPtr<Texture> charMap_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;

    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    bool shadow_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size dimensions_;
    float maxLineWidth_ = 0.f;

    std::vector<std::vector<uint32_t>> lines_;
    std::vector<float> lineWidths_;
    float lineHeight_ = 0.f;
    RefPtr<Texture> textTexture_;
    bool textureDirty_ = true;
    BlendFunc blend_;
};

// The character-map label by its own name: create(text, file, glyph width, glyph height, first char).
class LabelAtlas : public Label {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    static LabelAtlas* create(const std::string& text, Texture* texture, int itemWidth, int itemHeight,
                              int startChar);
};

}  // namespace eng
