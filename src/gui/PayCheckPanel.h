#pragma once
// The diamond dialog as a node: "PayCheck.ExportJson" with a confirm and a cancel callback.
// Each button calls its callback on every touch phase and removes the dialog on the touch end.
#include <functional>
#include <string>

#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace zel {

class PayCheckPanel : public eng::Node {
public:
    using Callback = std::function<void(eng::Ref* sender, int phase)>;
    static constexpr const char* LAYOUT = "PayCheck.ExportJson";

    static PayCheckPanel* create() { return eng::createWith<PayCheckPanel>(); }
    bool init() override;

    void setPrice(int price);
    void setDes(const std::string& text);
    void scaleBack(float factor);
    void setConfirmHandler(Callback f) { confirm_ = std::move(f); }
    void setCancelHandler(Callback f) { cancel_ = std::move(f); }
    void confirmHandler(eng::Ref* sender, int phase) { handle(confirm_, sender, phase); }
    void cancelHandler(eng::Ref* sender, int phase) { handle(cancel_, sender, phase); }

    eng::ui::Widget* getRoot() const { return root_; }

private:
    void handle(const Callback& f, eng::Ref* sender, int phase);

    eng::ui::Widget* root_ = nullptr;  // child
    Callback confirm_, cancel_;
    ListenerHandle shield_;  // the taps over the panel
};

}  // namespace zel
