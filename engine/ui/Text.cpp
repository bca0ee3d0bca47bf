#include "engine/ui/Text.h"

#include "engine/ui/UiImage.h"

namespace eng::ui {

Text* Text::create() { return createWith<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    t->fontName_ = fontName;
    t->fontSize_ = fontSize;
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    updateSize();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    updateSize();
}

void Text::setTextAreaSize(const Size& s) {
    area_ = s;
    updateSize();
}

void Text::updateSize() {
    setContentSize(area_.width > 0 || area_.height > 0 ? area_ : measureText(text_, fontName_, fontSize_));
}

}  // namespace eng::ui
