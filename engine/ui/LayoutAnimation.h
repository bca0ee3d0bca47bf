#pragma once
// A named animation of a loaded layout: key frames of position, scale, opacity and
// visibility on widgets of the tree, played on the scheduler of the layout's root widget.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutFormat.h"

namespace eng::ui {

class Widget;

class LayoutAnimation : public Ref {
public:
    // Binds the tracks to the widgets of root's tree by action tag; null when a track's
    // widget is missing. root owns the animation (Widget::addLayoutAnimation).
    static LayoutAnimation* create(const AnimationDesc& desc, Widget* root);

    const std::string& getName() const { return desc_.name; }
    float getDuration() const { return duration_; }
    bool isLoop() const { return desc_.loop; }
    // Starts from time 0 (applied at once); playing again restarts.
    void play();
    void stop();  // leaves the widgets where they are
    bool isPlaying() const { return playing_; }
    float getElapsed() const { return elapsed_; }

    bool init(const AnimationDesc& desc, Widget* root);
    ~LayoutAnimation() override;

private:
    struct Bound {
        Widget* widget;  // retained unless it is the root
        const TrackDesc* track;
    };
    void apply(float time);
    void tick(float dt);
    std::string key() const { return "ui.layoutanim." + desc_.name; }

    AnimationDesc desc_;
    Widget* root_ = nullptr;
    std::vector<Bound> bound_;
    float duration_ = 0, elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace eng::ui
