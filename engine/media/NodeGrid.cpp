/*
 * Drives two timed effects by changing plain 2D state on scene nodes. Shake3D's update() writes a
 * new random offset into the NodeGrid it runs on, and the grid's visit() turns that offset into a
 * temporary shift of its position. OrbitCamera needs startWithTarget() before update(), since the
 * scales it animates are measured there.
 */
#include "engine/media/NodeGrid.h"

#include <cmath>
#include <random>

#include "engine/core/Random.h"

namespace eng {

NodeGrid* NodeGrid::create() { return createWith<NodeGrid>(); }

void NodeGrid::setTarget(Node* target) {
    if (target == target_) return;
    // A former target that has since moved to another parent is left there. Null just clears the
    // target.
    if (target_ && target_->getParent() == this) removeChild(target_, true);
    target_ = target;
    if (target_ && target_->getParent() != this) addChild(target_);
}

void NodeGrid::visit(Renderer* r, const AffineTransform& parent, uint8_t parentOpacity) {
    if (gridOffset_ == Vec2::ZERO) {
        Node::visit(r, parent, parentOpacity);
        return;
    }
    // The offset applies in this node's space, before its own transform.
    const Vec2 saved = position_;
    // Only a to d are used, because an offset is a direction and takes no translation: at scale 2
    // without rotation, an offset of (3, 0) moves the position by (6, 0).
    const AffineTransform t = getNodeToParentTransform();
    const Vec2 shifted = Vec2(t.a * gridOffset_.x + t.c * gridOffset_.y, t.b * gridOffset_.x + t.d * gridOffset_.y);
    position_ = position_ + shifted;
    Node::visit(r, parent, parentOpacity);
    position_ = saved;
}

Shake3D* Shake3D::create(float duration, const Size& gridSize, int range, bool shakeZ) {
    return createWith<Shake3D>(duration, gridSize, range, shakeZ);
}

bool Shake3D::init(float duration, const Size& gridSize, int range, bool shakeZ) {
    gridSize_ = gridSize;
    // The distribution in update() needs a lower bound no greater than the upper one, so -5 is
    // kept as 5.
    range_ = range < 0 ? -range : range;
    shakeZ_ = shakeZ;
    return initWithDuration(duration);
}

Shake3D* Shake3D::clone() const { return create(duration_, gridSize_, range_, shakeZ_); }

void Shake3D::update(float t) {
    auto* grid = dynamic_cast<NodeGrid*>(target_);
    if (!grid) return;
    if (t >= 1.f || range_ == 0) {
        grid->setGridOffset(Vec2::ZERO);
        return;
    }
    std::uniform_int_distribution<int> d(-range_, range_);
    auto& rng = cosmeticRandom();
    const float x = float(d(rng));
    const float y = float(d(rng));
    grid->setGridOffset({x, y});
}

void Shake3D::stop() {
    // Cleared before the base call, while target_ is still set, so a shake cut short leaves no
    // offset behind.
    if (auto* grid = dynamic_cast<NodeGrid*>(target_)) grid->setGridOffset(Vec2::ZERO);
    ActionInterval::stop();
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    return createWith<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                       float deltaAngleX) {
    radius_ = radius;
    deltaRadius_ = deltaRadius;
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    return initWithDuration(duration);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // The scale the node has when seen head-on, recovered from the angle it starts at; a node
    // starting edge-on (or already flat) is taken to be at scale 1 head-on.
    auto base = [](float scale, float degrees) {
        const float c = std::cos(degrees * 3.14159265f / 180.f);
        if (std::fabs(c) < 1e-3f || std::fabs(scale) < 1e-3f) return 1.f;
        return scale / c;
    };
    // Width follows the z angle and height the x angle. A node at scale 0.5 starting at 60 degrees
    // (cosine 0.5) gets a base of 1.
    baseScaleX_ = base(target->getScaleX(), angleZ_);
    baseScaleY_ = base(target->getScaleY(), angleX_);
}

void OrbitCamera::update(float t) {
    if (!target_) return;
    const float z = (angleZ_ + deltaAngleZ_ * t) * 3.14159265f / 180.f;
    const float x = (angleX_ + deltaAngleX_ * t) * 3.14159265f / 180.f;
    // Past 90 degrees the cosine is negative, so the node is mirrored.
    target_->setScale(baseScaleX_ * std::cos(z), baseScaleY_ * std::cos(x));
}

}  // namespace eng
