#pragma once
// A panel: a widget that groups children, with an optional background colour or image.
#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { None = 0, Solid = 1 };

    static Layout* create();
    Layout();

    void setBackGroundColorType(BackGroundColorType t) { colorType_ = t; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& c) { bgColor_ = c; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t o) { bgOpacity_ = o; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    void setBackGroundImage(const ImageRef& image);
    const ImageRef& getBackGroundImage() const { return bgImage_; }
    // Stretched: the background image fills the content size (a layout's "backGroundScale9Enable").
    void setBackGroundImageScale9Enabled(bool on);
    bool isBackGroundImageScale9Enabled() const { return bgScale9_; }
    void setContentSize(const Size& s) override;
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    void draw(Renderer* r, const AffineTransform& transform) override;
    // With clipping on, the children are drawn inside the layout's rectangle only.
    void visit(Renderer* r, const AffineTransform& parent, uint8_t parentOpacity) override;

private:
    BackGroundColorType colorType_ = BackGroundColorType::None;
    Color3B bgColor_{0, 0, 0};
    uint8_t bgOpacity_ = 255;
    ImageRef bgImage_;
    void fitBackground();

    Node* bgNode_ = nullptr;  // child, or null
    bool bgScale9_ = false;
    bool clipping_ = false;
};

}  // namespace eng::ui
