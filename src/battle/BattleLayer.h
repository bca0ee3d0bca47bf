#pragma once
// The world layer of a battle: the map, the units' sprites and the battle's effects, with the
// weather above them. Every child runs on the layer's scheduler, so the whole world pauses
// with the battle.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace eng { class ParticleSystem; }

namespace zel {

class BattleLayer : public eng::Layer {
public:
    enum Weather : int { WEATHER_NONE = 0, WEATHER_RAIN = 1, WEATHER_SNOW = 2, WEATHER_CLOUD = 3 };
    static constexpr int WEATHER_Z = 1001;

    static BattleLayer* create();
    bool init() override;
    using eng::Node::addChild;
    void addChild(eng::Node* child, int z, const std::string& name) override;
    // Particle systems across a map mapWidth wide.
    void initWeather(int type, float mapWidth);

    eng::Node* weatherNode = nullptr;  // child
    int weatherType = WEATHER_NONE;
    // The cloud systems, each held once more by the layer while its weather lasts.
    std::vector<eng::RefPtr<eng::ParticleSystem>> clouds;
};

// A frame around the screen from one corner image: four sprites, the corner mirrored into the
// others. Null when the image cannot be loaded.
class ScreenSqureEffect : public eng::Node {
public:
    static ScreenSqureEffect* create(const std::string& imageFile);
    bool init(const std::string& imageFile);
};

}  // namespace zel
