/*
 * Gives a scene the director's visible size, first on construction and again in init().
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create() { return createWith<Scene>(); }

Scene::Scene() { size_ = Director::instance().getVisibleSize(); }

bool Scene::init() {
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

}  // namespace eng
