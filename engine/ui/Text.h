#pragma once
// A text widget: one TrueType text with font, size, colour, outline and alignment, drawn by a
// label child. Its content size is the label's (or the text box when one is set).
#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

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
    void setTextColor(const Color4B& c);
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& c, int size);
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    void setTextHorizontalAlignment(HAlign a);
    HAlign getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(VAlign a);
    VAlign getTextVerticalAlignment() const { return vAlign_; }
    // A fixed text box; (0, 0) makes the content size follow the text.
    void setTextAreaSize(const Size& s);
    const Size& getTextAreaSize() const { return area_; }
    // The label that draws the text; null while the font is unset or cannot be read.
    Label* getLabel() const { return label_; }

private:
    void rebuild();  // after a font change
    void relayout();

    Label* label_ = nullptr;  // child, or null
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
