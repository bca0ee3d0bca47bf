#pragma once
// The title scene. The logo, the particles and the start button come with the title; until
// then it is a named scene that shows nothing and keeps the type it was asked for.
#include "engine/scene/Scene.h"

namespace zel {

class WelcomeScene : public eng::Scene {
public:
    static constexpr const char* NAME = "WelcomeScene";
    enum WELCOME_TYPE { WELCOME_TITLE = 0, WELCOME_SELECT = 1 };

    static WelcomeScene* create(int type) { return eng::createWith<WelcomeScene>(type); }
    bool init(int type) {
        if (!eng::Scene::init()) return false;
        setName(NAME);
        welcomeType = type;
        return true;
    }
    void switchLayer(int type) { welcomeType = type; }

    int welcomeType = WELCOME_TITLE;
};

}  // namespace zel
