/*
 * Keeps the screen frame that layers are placed in. init works it out from the director's visible
 * origin and size, and the getters and anchor points return values taken from the stored result.
 * The state is static and lazyInit does nothing, so init has to run before the first getter and
 * again when the visible size changes.
 */
#include "app/VisibleRect.h"

#include "engine/scene/Director.h"

bool VisibleRect::s_isWide = false;
eng::Vec2 VisibleRect::s_layerOrigin;
eng::Rect VisibleRect::s_visibleRect;

void VisibleRect::init(bool isWide) {
    s_isWide = isWide;
    const auto& director = eng::Director::instance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    if (isWide) {
        s_layerOrigin = eng::Vec2(0, 0);
        s_visibleRect = eng::Rect(origin.x, origin.y, size.width, size.height);
    } else {
        // Half of what the screen has beyond 800 x 480: a visible size of 854 x 480 gives the
        // origin (27, 0), and a smaller screen gives a negative one.
        s_layerOrigin = eng::Vec2(static_cast<float>((static_cast<double>(size.width) - 800.0) * 0.5),
                                  static_cast<float>((static_cast<double>(size.height) - 480.0) * 0.5));
        s_visibleRect = eng::Rect(origin.x, origin.y, 800, 480);
    }
}

eng::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_visibleRect;
}

eng::Vec2 VisibleRect::getLayerOrigin() {
    lazyInit();
    return s_layerOrigin;
}

eng::Vec2 VisibleRect::getLogicRatio() {
    lazyInit();
    if (!s_isWide) return eng::Vec2(1, 1);
    const eng::Size frame = eng::Director::instance().getFrameSize();
    // The frame's aspect ratio measured against 5:3: 800 x 480 gives 1, 1280 x 720 about 1.07.
    return eng::Vec2(frame.width / frame.height / 1.6666666f, 1);
}

namespace {
const eng::Rect& r() {
    VisibleRect::lazyInit();
    return VisibleRect::s_visibleRect;
}
float x0() { return r().origin.x; }
float y0() { return r().origin.y; }
float w() { return r().size.width; }
float h() { return r().size.height; }
}  // namespace

eng::Vec2 VisibleRect::left() { return {x0(), y0() + h() / 2}; }
eng::Vec2 VisibleRect::right() { return {x0() + w(), y0() + h() / 2}; }
eng::Vec2 VisibleRect::top() { return {x0() + w() / 2, y0() + h()}; }
eng::Vec2 VisibleRect::bottom() { return {x0() + w() / 2, y0()}; }
eng::Vec2 VisibleRect::center() { return {x0() + w() / 2, y0() + h() / 2}; }
eng::Vec2 VisibleRect::leftTop() { return {x0(), y0() + h()}; }
eng::Vec2 VisibleRect::rightTop() { return {x0() + w(), y0() + h()}; }
eng::Vec2 VisibleRect::leftBottom() { return {x0(), y0()}; }
eng::Vec2 VisibleRect::rightBottom() { return {x0() + w(), y0()}; }
