/*
 * Cuts a text into pieces, gives each piece to its own clipped label and reveals the labels in
 * turn. The content has to be set before the start, and update then moves the current line from
 * ready to reading to done before it goes on to the next. A line joins the node tree when its turn
 * comes, or when the whole text is shown at once.
 */
#include "plot/ScrollDailog.h"

#include "app/VisibleRect.h"
#include "engine/scene/Scheduler.h"

namespace zel {
namespace {

// UTF-8 continuation bytes have the top bits 10, which the mask isolates.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

ScrollDailog* ScrollDailog::createWithParam(const FontConfig& font, float lineSpacing) {
    return eng::createWith<ScrollDailog>(font, lineSpacing);
}

bool ScrollDailog::init(const FontConfig& font, float lineSpacing) {
    if (!eng::Node::init()) return false;
    const float width = VisibleRect::getVisibleRect().size.width - 200.f;
    for (int i = 0; i < MAX_LINES; ++i) {
        LabelClippingNode* line = LabelClippingNode::createWithTTF(font, width);
        if (!line) return false;
        line->setPosition(0.f, -lineSpacing * static_cast<float>(i));
        lines[static_cast<size_t>(i)] = line;
    }
    scheduleUpdate();
    return true;
}

ScrollDailog::~ScrollDailog() = default;

std::vector<std::string> ScrollDailog::cutLines(const std::string& text, int bytesPerLine) {
    std::vector<std::string> out;
    // At least one byte per line, so that a zero or negative width still advances.
    const size_t per = bytesPerLine > 0 ? static_cast<size_t>(bytesPerLine) : 1;
    size_t at = 0;
    // Text left after the seventh piece is dropped.
    for (int i = 0; i < MAX_LINES; ++i) {
        const size_t left = text.size() - at;
        if (left <= per) {
            // The rest fits (exactly a full line too: the next line would be empty).
            if (left > 0 || out.empty()) out.push_back(text.substr(at));
            break;
        }
        // Steps back to the start of a character: with 4 bytes per line, "ab" and two three-byte
        // characters, cut goes from 4 to 2 and the first piece is "ab".
        size_t cut = at + per;
        while (cut > at && isContinuation(static_cast<unsigned char>(text[cut]))) --cut;
        if (cut == at) {  // one character wider than a line: keep it whole
            cut = at + per;
            while (cut < text.size() && isContinuation(static_cast<unsigned char>(text[cut]))) ++cut;
        }
        out.push_back(text.substr(at, cut - at));
        at = cut;
    }
    return out;
}

void ScrollDailog::setContent(const std::string& text, int bytesPerLine, float lineDuration) {
    const std::vector<std::string> pieces = cutLines(text, bytesPerLine);
    lineCount = static_cast<int>(pieces.size());
    for (int i = 0; i < lineCount; ++i) lines[static_cast<size_t>(i)]->setContent(pieces[static_cast<size_t>(i)], lineDuration);
}

void ScrollDailog::resetDailog() {
    running = false;
    currentLine = 0;
    for (auto& line : lines) line->clearContent();
}

void ScrollDailog::endDailog() {
    // Lines whose turn had not come are not in the tree yet, so they are added here.
    for (int i = 0; i < lineCount; ++i) {
        LabelClippingNode* line = lines[static_cast<size_t>(i)].get();
        if (!line->getParent()) addChild(line);
        line->endReading();
    }
    running = false;
}

void ScrollDailog::update(float) {
    if (!running) return;
    if (currentLine >= lineCount) {
        end();
        return;
    }
    LabelClippingNode* line = lines[static_cast<size_t>(currentLine)].get();
    if (line->getReadState() == LabelClippingNode::READ_READY) {
        if (!line->getParent()) addChild(line);
        line->startReading();
    } else if (line->getReadState() == LabelClippingNode::READ_DONE) {
        ++currentLine;
    }
}

void ScrollDailog::end() {
    // Cleared before the callback, so that a restart made inside it is not undone.
    running = false;
    if (callBackFunc) {
        const std::function<void()> cb = callBackFunc;  // kept: the callback may replace it
        eng::RefPtr<ScrollDailog> hold(this);
        cb();
    }
}

}  // namespace zel
