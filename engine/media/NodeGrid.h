#pragma once
// A node whose content a grid effect can disturb. Effects are approximated in 2D: the grid
// offset moves everything it holds (a shake), without distorting it.
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace eng {

class NodeGrid : public Node {
public:
    static NodeGrid* create();
    // The node the effect applies to, added as a child (replacing an earlier target).
    void setTarget(Node* target);
    Node* getTarget() const { return target_; }
    void setGridOffset(const Vec2& o) { gridOffset_ = o; }
    const Vec2& getGridOffset() const { return gridOffset_; }

    void visit(Renderer* r, const AffineTransform& parent, uint8_t parentOpacity) override;

private:
    Node* target_ = nullptr;  // a child
    Vec2 gridOffset_;
};

// Shakes a NodeGrid's content by up to `range` points on each axis every step (the cosmetic
// random stream); the content comes back to rest when the action ends or stops.
class Shake3D : public ActionInterval {
public:
    static Shake3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
    bool init(float duration, const Size& gridSize, int range, bool shakeZ);
    Shake3D* clone() const override;
    void update(float t) override;
    void stop() override;

private:
    Size gridSize_;
    int range_ = 0;
    bool shakeZ_ = false;
};

// Turns a node about the camera as if orbiting it; in 2D the z angle (around the vertical axis)
// narrows the node horizontally by its cosine and the x angle vertically. Radii are accepted
// and have no 2D effect.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);
    OrbitCamera* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float radius_ = 0.f, deltaRadius_ = 0.f, angleZ_ = 0.f, deltaAngleZ_ = 0.f, angleX_ = 0.f, deltaAngleX_ = 0.f;
    float baseScaleX_ = 1.f, baseScaleY_ = 1.f;
};

}  // namespace eng
