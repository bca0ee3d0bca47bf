#pragma once
// The two-button confirmation dialog: a message and two labelled buttons, each with a
// touch-end listener.
//
// The dialog's look (its background and the two sprite buttons) comes with the dialog itself;
// until then it keeps its texts and listeners, and endLeft/endRight stand for the touch end of
// each button.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace zel {

class ConfirmPanel : public eng::Node {
public:
    using EndListener = std::function<void()>;

    static ConfirmPanel* create(const std::string& message, const std::string& leftLabel,
                                const std::string& rightLabel);
    bool init(const std::string& message, const std::string& leftLabel, const std::string& rightLabel);
    void setLeftEndListener(EndListener f) { leftEnd_ = std::move(f); }
    void setRightEndListener(EndListener f) { rightEnd_ = std::move(f); }
    void endLeft() { run(leftEnd_); }
    void endRight() { run(rightEnd_); }

    const std::string& message() const { return message_; }

private:
    void run(const EndListener& f);

    std::string message_, leftLabel_, rightLabel_;
    EndListener leftEnd_, rightEnd_;
};

}  // namespace zel
