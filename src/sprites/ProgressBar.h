#pragma once
// A small horizontal bar (mob health): a bar-type progress timer over an optional background.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class ProgressTimer;
class RenderTexture;
class Sprite;
}  // namespace eng

namespace zel {

class ProgressBar : public eng::Node {
public:
    // The x of the bar's midpoint: 0 fills from the left, 1 from the right.
    enum BarDir { FROM_LEFT = 0, FROM_RIGHT = 1 };

    static ProgressBar* createWithFile(const std::string& barFrame, const std::string& backFrame, int dir, float rate);
    static ProgressBar* createWithColor(const eng::Color4F& colour, int width, int height,
                                        const std::string& backFrame, int dir, float rate, const eng::Vec2& pos);

    void setStaticPercent(float p);
    // Moves the bar to p over 1 s.
    void setActionPercent(float p);
    float getPercent() const { return percent; }

private:
    bool initTimer(eng::Sprite* bar, const std::string& backFrame, int dir, float rate);

    float percent = 100.f;
    eng::RenderTexture* canvas = nullptr;  // child, colour form only
    eng::ProgressTimer* timer = nullptr;   // child
    eng::Sprite* background = nullptr;     // child or none
};

}  // namespace zel
