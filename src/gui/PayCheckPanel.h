#pragma once
// The diamond dialog as a node: "PayCheck.ExportJson" with a confirm and a cancel callback.
// Each button calls its callback on every touch phase and removes the dialog on the touch end.
// show fills it with a price; buyShopRow charges a shop row only at the price shown.
#include <functional>
#include <string>

#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace zel {

// How far left the dialog's title, price, line under it and diamond icon move from where the
// layout puts them.
struct PayShifts {
    float title = 0, price = 0, des = 0, icon = 0;
};

class PayCheckPanel : public eng::Node {
public:
    using Callback = std::function<void(eng::Ref* sender, int phase)>;
    static constexpr const char* LAYOUT = "PayCheck.ExportJson";

    static PayCheckPanel* create() { return eng::createWith<PayCheckPanel>(); }
    // Makes a dialog with its two callbacks into slot, unless the one there is still shown:
    // null then, or when it cannot be made.
    static PayCheckPanel* open(eng::RefPtr<PayCheckPanel>& slot, Callback confirm, Callback cancel);
    bool init() override;

    // The title, the price and the line under it, in black outline, moved by shifts.
    void show(const std::string& title, int price, const std::string& des, const PayShifts& shifts = {});
    // The same on a bare dialog layout that its owner shows itself.
    static void fill(eng::ui::Widget* root, const std::string& title, int price, const std::string& des,
                     const PayShifts& shifts = {});
    void setPrice(int price);
    void setDes(const std::string& text);
    int shownPrice() const { return shownPrice_; }

    // Buys shop row shopId with diamonds at the price shown. Nothing is charged for a missing
    // row or one that costs another price (an error line) nor when the account is short (the
    // diamonds prompt). True when the purchase went to the shop.
    static bool buyShopRow(int shopId, int shownPrice);
    // The checks of buyShopRow alone, for an owner that charges the row itself.
    static bool shopRowPayable(int shopId, int shownPrice);
    void scaleBack(float factor);
    void setConfirmHandler(Callback f) { confirm_ = std::move(f); }
    void setCancelHandler(Callback f) { cancel_ = std::move(f); }
    void confirmHandler(eng::Ref* sender, int phase) { handle(confirm_, sender, phase); }
    void cancelHandler(eng::Ref* sender, int phase) { handle(cancel_, sender, phase); }

    eng::ui::Widget* getRoot() const { return root_; }

private:
    void handle(const Callback& f, eng::Ref* sender, int phase);

    eng::ui::Widget* root_ = nullptr;  // child
    int shownPrice_ = 0;
    Callback confirm_, cancel_;
    ListenerHandle shield_;  // the taps over the panel
};

}  // namespace zel
