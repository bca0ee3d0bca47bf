/*
 * Computes x, the world position of the view's left edge, once per battle frame. update either
 * advances a scripted move, when GameContext::isLockCamera is set, or calls follow, which reads
 * the area limits from the scene again and centres the view on the focus; updateShake then adds
 * its offset to that same x. The focus is a borrowed pointer and must be cleared before its object
 * is deleted.
 */
#include "battle/Camera.h"

#include <cmath>

#include "app/GameContext.h"
#include "app/VisibleRect.h"
#include "battle/GameScene.h"
#include "objects/BattleRandom.h"
#include "objects/Object.h"

namespace zel {

Camera::Camera(GameScene* s) : scene(s) {
    const eng::Vec2 ratio = VisibleRect::getLogicRatio();
    viewWidth = 800.f * ratio.x;
    viewHeight = 480.f * ratio.y;
    halfWidth = viewWidth * 0.5f;
}

void Camera::updateViewport() {
    if (!scene) return;
    minX = scene->minX();
    maxX = scene->maxX();
}

void Camera::follow(bool limited) {
    if (!focus) return;
    updateViewport();
    const float desired = focus->pos.x - halfWidth;
    // From x = 100 with desired = 130 a limited step gives 110; a gap of 10 or less is closed at
    // once.
    if (limited && desired - x > FOLLOW_STEP)
        x += FOLLOW_STEP;
    else if (limited && desired - x < -FOLLOW_STEP)
        x -= FOLLOW_STEP;
    else
        x = desired;
    if (x < minX) x = minX;
    // With minX 0, maxX 600 and an 800 px view this gives -200.
    if (x + viewWidth > maxX) x = maxX - viewWidth;  // the right edge wins on a narrow area
}

void Camera::updateFocus() { follow(true); }

void Camera::relocate() {
    if (!focus) return;
    follow(false);
    y = 0.f;
}

void Camera::update(float dt) {
    if (GameContext::isLockCamera) {
        if (moveRemaining > 0.f) {
            const float step = dt * moveSpeed;
            moveRemaining -= step;
            x += x < moveTarget ? step : -step;
        }
    } else {
        updateFocus();
    }
    y = 0.f;
    updateShake(dt, x, y);
}

void Camera::move(float targetX, float speed) {
    moveTarget = targetX;
    moveSpeed = speed;
    moveRemaining = std::fabs(targetX - x);
    if (speed <= 0.f) {  // would never arrive
        x = targetX;
        moveRemaining = 0.f;
    }
}

void Camera::shake(int type, float seconds, int) {
    if (type < 0 || type > SHAKE_HEAVY_Y || !(seconds > 0.f)) return;
    static constexpr float AMPLITUDE[3] = {1.f, 4.f, 7.f};
    // Type 5 gives 5 / 3 = 1 and 5 % 3 = 2, so 4 px on y only.
    const float a = AMPLITUDE[type / 3];
    const int axes = type % 3;  // 0 both, 1 x, 2 y
    shaking = true;
    shakeX = axes == 2 ? 0.f : a;
    shakeY = axes == 1 ? 0.f : a;
    shakeDuration = seconds;
    shakeTime = 0.f;
    ++shakes;
}

void Camera::updateShake(float dt, float& outX, float& outY) {
    if (!shaking) return;
    shakeTime += dt;
    bool stopped = false;
    if (shakeTime > shakeDuration) {
        shaking = false;
        shakeTime = shakeDuration;
        stopped = true;
    }
    const float t = shakeTime / shakeDuration;
    // The strength falls slowly, then fast: 0.875 at half time and 0 at the end, so the last frame
    // adds no offset.
    const float k = 1.f - t * t * t;
    const float g = cosmeticSigned();
    outX += shakeX * k * g;
    outY += shakeY * k * g;
    if (stopped) shakeDuration = 0.f;
}

void Camera::getViewportGroundCenter(float& outX, float& outZ) const {
    outX = x + VisibleRect::getVisibleRect().size.width * 0.5f;
    outZ = scene ? scene->minZ() + (scene->maxZ() - scene->minZ()) * 0.5f : 0.f;
}

}  // namespace zel
