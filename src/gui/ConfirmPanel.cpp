#include "gui/ConfirmPanel.h"

#include "engine/core/Ref.h"

namespace zel {

ConfirmPanel* ConfirmPanel::create(const std::string& message, const std::string& leftLabel,
                                   const std::string& rightLabel) {
    return eng::createWith<ConfirmPanel>(message, leftLabel, rightLabel);
}

bool ConfirmPanel::init(const std::string& message, const std::string& leftLabel, const std::string& rightLabel) {
    if (!eng::Node::init()) return false;
    message_ = message;
    leftLabel_ = leftLabel;
    rightLabel_ = rightLabel;
    return true;
}

void ConfirmPanel::run(const EndListener& f) {
    if (!f) return;
    eng::RefPtr<ConfirmPanel> keep(this);  // the listener may remove the panel
    f();
}

}  // namespace zel
