/*
 * Makes nodes sized to the visible area by default, and a variant that fills its rectangle with
 * one colour. The default size is read from the director at creation, so the frame and design
 * sizes should be set before that; nothing here adjusts it afterwards.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace eng {

Layer* Layer::create() { return createWith<Layer>(); }

Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    size_ = Director::instance().getVisibleSize();
}

bool Layer::init() {
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

LayerColor* LayerColor::create() { return createWith<LayerColor>(); }
LayerColor* LayerColor::create(const Color4B& color) { return createWith<LayerColor>(color); }
LayerColor* LayerColor::create(const Color4B& color, float w, float h) { return createWith<LayerColor>(color, w, h); }

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    const Size s = Director::instance().getVisibleSize();
    return init(color, s.width, s.height);
}

bool LayerColor::init(const Color4B& color, float w, float h) {
    setContentSize({w, h});
    // The alpha goes to the opacity, not the colour: (255, 0, 0, 128) becomes red with opacity
    // 128, and draw() joins the displayed values again.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* r, const AffineTransform& transform) {
    if (r) r->drawSolidRect(transform, size_, Color4B(displayedColor_, displayedOpacity_));
}

}  // namespace eng
