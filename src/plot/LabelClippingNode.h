#pragma once
// One line of text revealed from left to right: an inverted clipping node shows the label only
// where its stencil is not, and the stencil slides off the text.
#include <string>

#include "engine/scene/Node.h"
#include "resource/SmallTables.h"

namespace eng {
class ClippingNode;
class DrawNode;
class Label;
}  // namespace eng

namespace zel {

class LabelClippingNode : public eng::Node {
public:
    enum ReadState : int { READ_EMPTY = -2, READ_READY = -1, READ_READING = 0, READ_DONE = 1 };

    static LabelClippingNode* createWithTTF(const FontConfig& font, float lineWidth);
    using eng::Node::init;
    bool init(const FontConfig& font, float lineWidth);

    // duration 0 times the line by its width: a line as wide as lineWidth takes one second.
    void setContent(const std::string& text, float duration);
    void startReading();
    void endReading();
    void resetReading();
    void clearContent();

    int getReadState() const { return readState; }
    float getTextWidth() const { return textWidth; }
    float getDuration() const { return duration; }
    const std::string& getText() const { return text; }
    eng::DrawNode* getStencil() const { return stencil; }

private:
    eng::Label* label = nullptr;       // child of the clipping node; null without the font
    eng::DrawNode* stencil = nullptr;  // held by the clipping node
    std::string text;
    int fontSize = 0;
    float lineWidth = 0;
    float textWidth = 0;
    float duration = 0;
    int readState = READ_READY;
};

}  // namespace zel
