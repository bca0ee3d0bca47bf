#pragma once
// The logical 800 x 480 screen frame every full-screen layer is placed in.
#include "engine/core/Geometry.h"

class VisibleRect {
public:
    static bool s_isWide;
    static eng::Vec2 s_layerOrigin;
    static eng::Rect s_visibleRect;

    // Reads the director's visible rectangle; wide screens keep it whole, others
    // get an 800 x 480 frame centred by the layer origin.
    static void init(bool isWide);
    static void lazyInit() {}

    static eng::Rect getVisibleRect();
    static eng::Vec2 getLayerOrigin();
    static eng::Vec2 getLogicRatio();

    static eng::Vec2 left();
    static eng::Vec2 right();
    static eng::Vec2 top();
    static eng::Vec2 bottom();
    static eng::Vec2 center();
    static eng::Vec2 leftTop();
    static eng::Vec2 rightTop();
    static eng::Vec2 leftBottom();
    static eng::Vec2 rightBottom();
};
