/*
 * Builds the battle's world layer with its weather, and the four-cornered frame used for
 * full-screen effects. The weather lives under one node of its own, so a change of weather empties
 * that node and leaves the map and units alone. The number of particle systems grows with the
 * map's width measured in screens, up to a cap for each kind. The frame is laid out around its own
 * origin, so whoever shows it must place it at the middle of the screen.
 */
#include "battle/BattleLayer.h"

#include <algorithm>

#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"

namespace zel {

BattleLayer* BattleLayer::create() { return eng::createWith<BattleLayer>(); }

bool BattleLayer::init() {
    if (!eng::Layer::init()) return false;
    weatherNode = eng::Sprite::create();
    weatherNode->setAnchorPoint(eng::Vec2(0.f, 0.f));
    weatherNode->setPosition(eng::Vec2(0.f, 0.f));
    addChild(weatherNode, WEATHER_Z);
    weatherType = WEATHER_NONE;
    return true;
}

void BattleLayer::addChild(eng::Node* child, int z, const std::string& name) {
    // Set before the child is attached, so that it is already on the layer's scheduler when the
    // base class adds it.
    if (child) child->setScheduler(getScheduler());
    eng::Layer::addChild(child, z, name);
}

void BattleLayer::initWeather(int type, float mapWidth) {
    // Recorded before the early returns, so the type is kept even when no particles can be made.
    weatherType = type;
    clouds.clear();
    if (!weatherNode) return;
    weatherNode->removeAllChildren();
    const eng::Size win = eng::Director::instance().getVisibleSize();
    // The counts below divide by this width.
    if (win.width <= 0.f) return;
    const float W = win.width, H = win.height, M = mapWidth;
    auto add = [this](const char* file, float x, float y, float rotation) -> eng::ParticleSystem* {
        eng::ParticleSystem* p = eng::ParticleSystem::create(file);
        if (!p) {
            // A file that fails costs only its own system; the loops carry on with the next one.
            ENG_ERROR("%s: the weather cannot be read", file);
            return nullptr;
        }
        p->setPosition(eng::Vec2(x, y));
        p->setRotation(rotation);
        p->resetSystem();
        weatherNode->addChild(p);
        return p;
    };
    switch (type) {
        case WEATHER_SNOW: {
            // A map 1600 wide on an 800 wide screen gives 12 systems, 133.3 apart, the first one
            // step left of the map's origin at -133.3.
            const int n = std::min(static_cast<int>(M * 6.f / W), 16);
            for (int i = 0; i < n; ++i) add("Snow.plist", W / 6.f * float(i - 1), H * 0.5f + 300.f, 0.f);
            break;
        }
        case WEATHER_CLOUD: {
            // The height uses integer division: i % 4 / 3 is 0, 0, 0, 1, so on a 480 high screen
            // three clouds sit at 200 and each fourth at 440.
            const int n = std::min(static_cast<int>(M * 5.f / W), 12);
            for (int i = 0; i < n; ++i)
                if (eng::ParticleSystem* p = add("yun.plist", W * 0.5f * float(i), 200.f + H * 0.5f * float((i % 4) / 3), 0.f))
                    clouds.emplace_back(p);
            break;
        }
        case WEATHER_RAIN: {
            const int n = std::min(static_cast<int>(M * 4.f / W), 10);
            for (int i = 0; i < n; ++i) add(i % 2 == 0 ? "rain.plist" : "rain1.plist", W * 0.5f * float(i), H * 0.5f, 20.f);
            break;
        }
        default: break;
    }
}

ScreenSqureEffect* ScreenSqureEffect::create(const std::string& imageFile) {
    return eng::createWith<ScreenSqureEffect>(imageFile);
}

bool ScreenSqureEffect::init(const std::string& imageFile) {
    if (!eng::Node::init()) return false;
    // Lets a fade or tint run on this node reach the four sprites.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    const float r = VisibleRect::getLogicRatio().x;
    const eng::Size V = VisibleRect::getVisibleRect().size;
    struct Corner { float sx, sy; bool flipY; } const corners[] = {
        {-1.f, 1.f, false}, {-1.f, -1.f, true}, {1.f, 1.f, false}, {1.f, -1.f, true}};
    for (const Corner& c : corners) {
        eng::Sprite* s = eng::Sprite::create(imageFile);
        if (!s) {
            ENG_ERROR("%s: the screen frame cannot be read", imageFile.c_str());
            return false;
        }
        // The width is counted after scaling by r while the height stays as drawn, so each image's
        // outer edges meet the screen's edges. With r = 1, an 800 x 480 view and a 200 x 100
        // image, the centres lie at 300 and 190 from the middle.
        const float w = s->getContentSize().width * r, h = s->getContentSize().height;
        s->setPosition(eng::Vec2(c.sx * (V.width / 2.f - w / 2.f), c.sy * (V.height / 2.f - h / 2.f)));
        s->setScaleX(c.sx < 0.f ? r : -r);  // the right side mirrors horizontally
        s->setFlippedY(c.flipY);
        addChild(s);
    }
    return true;
}

}  // namespace zel
