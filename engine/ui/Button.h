#pragma once
// A push button: normal, pressed and disabled images and a title text. A dimmed button
// (bright off) shows its disabled image; enabled decides whether touches reach it.
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    enum class State { Normal, Pressed, Disabled };

    static Button* create();
    static Button* create(const ImageRef& normal, const ImageRef& pressed = {}, const ImageRef& disabled = {});
    bool init() override;

    void loadTextures(const ImageRef& normal, const ImageRef& pressed, const ImageRef& disabled);
    const ImageRef& getImage(State s) const { return images_[static_cast<int>(s)]; }
    Node* getImageRenderer(State s) const { return nodes_[static_cast<int>(s)]; }
    // The state whose image is shown.
    State getShownState() const;

    void setBright(bool on) override;
    void setTitleText(const std::string& text) { title_->setString(text); }
    const std::string& getTitleText() const { return title_->getString(); }
    void setTitleColor(const Color3B& c) { title_->setTextColor(Color4B(c, 255)); }
    Color3B getTitleColor() const;
    void setTitleFontSize(float size) { title_->setFontSize(size); }
    float getTitleFontSize() const { return title_->getFontSize(); }
    void setTitleFontName(const std::string& name) { title_->setFontName(name); }
    const std::string& getTitleFontName() const { return title_->getFontName(); }
    Text* getTitleRenderer() const { return title_; }

    void setContentSize(const Size& s) override;
    // Stretched: the state images fill the content size (a layout's "scale9Enable" without cap insets).
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }

protected:
    void onPressStateChanged() override { refresh(); }

private:
    void refresh();

    ImageRef images_[3];
    Node* nodes_[3] = {nullptr, nullptr, nullptr};  // children, or null
    Text* title_ = nullptr;                         // child
    bool scale9_ = false;
};

}  // namespace eng::ui
