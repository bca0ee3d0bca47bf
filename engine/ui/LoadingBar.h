#pragma once
// A horizontal bar filled to a percentage from the left or the right.
#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { Left = 0, Right = 1 };  // the side the fill starts from

    static LoadingBar* create();
    static LoadingBar* create(const ImageRef& image, float percent = 0);

    void loadTexture(const ImageRef& image);
    const ImageRef& getImage() const { return image_; }
    void setPercent(float percent);  // clamped to 0..100
    float getPercent() const { return percent_; }
    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    // The filled part in the bar's own space.
    Rect getFillRect() const;
    Node* getBarRenderer() const { return node_; }
    void setContentSize(const Size& s) override;

private:
    void refresh();

    ImageRef image_;
    Node* node_ = nullptr;  // child, or null
    Rect fullRect_;         // the image's texture rect at full length
    float percent_ = 100;
    Direction direction_ = Direction::Left;
};

}  // namespace eng::ui
