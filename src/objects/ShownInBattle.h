#pragma once
// Entering and leaving the battle for an object that draws one display node of its own (a
// projectile, a reactor): the node joins the battle view unless it already has a parent.
#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "engine/scene/Node.h"
#include "objects/Vec3.h"

namespace zel {

template <class T>
void enterShown(T& object, const Vec3& position) {
    object.setPos(position);
    if (object.display && !object.display->getParent())
        if (eng::Node* view = GameContext::getBattleView()) view->addChild(object.display.get());
    object.refreshDisplay();
    if (object.scene) object.scene->enter(&object);
}

template <class T>
void exitShown(T& object) {
    if (object.display) object.display->removeFromParent();
    if (object.scene) object.scene->exit(&object);
}

}  // namespace zel
