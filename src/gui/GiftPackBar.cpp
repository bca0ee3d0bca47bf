#include "gui/GiftPackBar.h"

namespace zel {

GiftPackBar::GiftPackBar(MainUILayer& hub, eng::ui::Widget* root, ZelTimer* countdown)
    : hub_(hub), root_(root), countdown_(countdown) {}

GiftPackBar::~GiftPackBar() = default;

void GiftPackBar::init() {}
void GiftPackBar::onEnter() {}
void GiftPackBar::update(float) {}
bool GiftPackBar::isSigned() const { return false; }

}  // namespace zel
