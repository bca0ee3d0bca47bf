#pragma once
// An image widget showing a sprite frame or a file.
#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const ImageRef& image);

    // Content size follows the image when it resolves, unless a size was set explicitly.
    void loadTexture(const ImageRef& image);
    void loadTexture(const std::string& name, bool fromFrame) { loadTexture(ImageRef{name, fromFrame}); }
    const ImageRef& getImage() const { return image_; }
    Node* getImageRenderer() const { return node_; }
    void setContentSize(const Size& s) override;
    // Stretched: the image fills the content size (a layout's "scale9Enable" without cap insets).
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }

private:
    void fit();

    ImageRef image_;
    bool scale9_ = false;
    Node* node_ = nullptr;  // child, or null
};

}  // namespace eng::ui
