#include "battle/Camera.h"

#include "battle/GameScene.h"

namespace zel {

void Camera::update(float) {}

void Camera::shake(int, float, int) { ++shakes; }

void Camera::getViewportGroundCenter(float& outX, float& outZ) const {
    outX = x + viewWidth * 0.5f;
    outZ = scene ? (scene->minZ() + scene->maxZ()) * 0.5f : 0.f;
}

}  // namespace zel
