#pragma once
// A text widget: one TrueType text with font, size, colour, outline and alignment.
#include "engine/ui/Widget.h"

namespace eng::ui {

class Text : public Widget {
public:
    enum class HAlign { Left = 0, Center = 1, Right = 2 };
    enum class VAlign { Top = 0, Center = 1, Bottom = 2 };

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& c, int size) { outlineColor_ = c; outlineSize_ = size; }
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    void setTextHorizontalAlignment(HAlign a) { hAlign_ = a; }
    HAlign getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(VAlign a) { vAlign_ = a; }
    VAlign getTextVerticalAlignment() const { return vAlign_; }
    // A fixed text box; (0, 0) makes the content size follow the text.
    void setTextAreaSize(const Size& s);
    const Size& getTextAreaSize() const { return area_; }

private:
    void updateSize();

    std::string text_, fontName_;
    float fontSize_ = 20;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineSize_ = 0;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    Size area_;
};

}  // namespace eng::ui
