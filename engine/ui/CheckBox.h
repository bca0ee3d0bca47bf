#pragma once
// A check box. A release inside first reports TOUCH_ENDED to the touch callback (which still
// sees the old state), then flips the state, then reports the new state to the event callback.
#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class CheckBox : public Widget {
public:
    enum EventType : int { SELECTED = 0, UNSELECTED = 1 };
    using EventCallback = std::function<void(Ref* sender, int eventType)>;

    static CheckBox* create();
    bool init() override;

    void loadTextures(const ImageRef& box, const ImageRef& boxSelected, const ImageRef& cross,
                      const ImageRef& boxDisabled, const ImageRef& crossDisabled);
    void setSelected(bool on);  // silent
    void setBright(bool on) override;
    bool isSelected() const { return selected_; }
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }
    // Whether the cross image would show now.
    bool isCrossShown() const { return selected_; }

protected:
    void onReleasedInside() override;
    void onPressStateChanged() override { refresh(); }

private:
    void refresh();

    bool selected_ = false;
    ImageRef images_[5];
    Node* nodes_[5] = {};  // box, box selected, cross, box disabled, cross disabled
    EventCallback eventCallback_;
};

}  // namespace eng::ui
