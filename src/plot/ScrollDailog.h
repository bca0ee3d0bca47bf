#pragma once
// A typewriter text of up to seven lines that reveal one after another, then call back. The
// text is cut into lines of at most bytesPerLine bytes, never inside a UTF-8 character.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "plot/LabelClippingNode.h"

namespace zel {

class ScrollDailog : public eng::Node {
public:
    static constexpr int MAX_LINES = 7;

    static ScrollDailog* createWithParam(const FontConfig& font, float lineSpacing);
    using eng::Node::init;
    bool init(const FontConfig& font, float lineSpacing);
    ~ScrollDailog() override;

    void setContent(const std::string& text, int bytesPerLine, float lineDuration);
    void startDailog() { running = true; }
    void resetDailog();
    // Everything shows at once; the callback is not called.
    void endDailog();
    void setCallBackFunc(std::function<void()> cb) { callBackFunc = std::move(cb); }
    void update(float dt) override;
    void end();

    bool isRunning() const { return running; }
    int getLineCount() const { return lineCount; }
    int getCurrentLine() const { return currentLine; }
    LabelClippingNode* getLine(int i) const { return lines[static_cast<size_t>(i)].get(); }

    // The pieces of text, each at most bytesPerLine bytes and cut only between UTF-8
    // characters, at most MAX_LINES of them; an empty text is one empty piece.
    static std::vector<std::string> cutLines(const std::string& text, int bytesPerLine);

private:
    std::array<eng::RefPtr<LabelClippingNode>, MAX_LINES> lines;
    int currentLine = 0;
    int lineCount = 0;
    bool running = false;
    std::function<void()> callBackFunc;
};

}  // namespace zel
