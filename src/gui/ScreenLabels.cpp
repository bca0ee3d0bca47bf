/*
 * Builds the text and blink effects as ready-made engine objects, with the font file and the black
 * outline colour fixed here.
 */
#include "gui/ScreenLabels.h"

#include "engine/media/Label.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Text.h"

namespace zel {

eng::Label* makeScreenLabel(const std::string& text, float size, int outline, const eng::Color4B& colour) {
    eng::Label* label = eng::Label::createWithTTF(eng::TTFConfig("Zorv.ttf", size, false, outline), text);
    if (!label) return nullptr;
    label->setTextColor(colour);
    if (outline > 0) label->enableOutline(eng::Color4B(0, 0, 0, 255), outline);
    return label;
}

void outlineBlack(eng::Node* textWidget) {
    // The cast gives null for a null pointer as well as for another node type, so both are
    // skipped.
    if (auto* t = dynamic_cast<eng::ui::Text*>(textWidget)) t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
}

eng::Action* blinkForever(float period, int times) { return eng::RepeatForever::create(eng::Blink::create(period, times)); }

}  // namespace zel
