/*
 * Keeps the text's properties in the widget and mirrors them to a label child that draws them.
 * Changes of font or size go through rebuild(), which replaces the label; other changes are passed
 * to the existing one. The stored values are what a new label is made from, so properties set
 * while there is no label take effect later. relayout() then brings the content size up to date.
 */
#include "engine/ui/Text.h"

#include "engine/media/Label.h"
#include "engine/ui/UiImage.h"

namespace eng::ui {

Text* Text::create() { return createWith<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    // Fields are set directly so that the label is built once, not once per setter.
    t->text_ = text;
    t->fontName_ = fontName;
    t->fontSize_ = fontSize;
    t->rebuild();
    return t;
}

void Text::setString(const std::string& text) {
    text_ = text;
    if (label_) label_->setString(text);
    relayout();
}

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    rebuild();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    rebuild();
}

void Text::setTextColor(const Color4B& c) {
    textColor_ = c;
    if (label_) label_->setTextColor(c);
}

void Text::enableOutline(const Color4B& c, int size) {
    outlineColor_ = c;
    outlineSize_ = size;
    if (label_) label_->enableOutline(c, size);
    relayout();
}

void Text::setTextHorizontalAlignment(HAlign a) {
    hAlign_ = a;
    // The cast passes the number on, so the values of both enums have to match.
    if (label_) label_->setHorizontalAlignment(static_cast<TextHAlignment>(a));
}

void Text::setTextVerticalAlignment(VAlign a) {
    vAlign_ = a;
    if (label_) label_->setVerticalAlignment(static_cast<TextVAlignment>(a));
}

void Text::setTextAreaSize(const Size& s) {
    area_ = s;
    if (label_) label_->setDimensions(s.width, s.height);
    relayout();
}

void Text::rebuild() {
    if (label_) {
        label_->removeFromParent();
        label_ = nullptr;
    }
    // Without a font name there is no label, and relayout() falls back on an estimated size.
    if (!fontName_.empty()) {
        label_ = Label::createWithTTF(text_, fontName_, fontSize_, area_, static_cast<TextHAlignment>(hAlign_),
                                      static_cast<TextVAlignment>(vAlign_));
        if (label_) {
            label_->setTextColor(textColor_);
            // A fresh label has lost the earlier outline, so it is applied again; size 0 means
            // none was asked for.
            if (outlineSize_ > 0) label_->enableOutline(outlineColor_, outlineSize_);
            label_->setAnchorPoint(Vec2::ZERO);
            Node::addChild(label_, 0, std::string());
        }
    }
    relayout();
}

void Text::relayout() {
    // One positive side is enough for the box to set the content size in place of the text.
    if (area_.width > 0 || area_.height > 0)
        setContentSize(area_);
    else
        setContentSize(label_ ? label_->getContentSize() : measureText(text_, fontName_, fontSize_));
}

}  // namespace eng::ui
