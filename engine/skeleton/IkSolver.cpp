/*
 * Turns the world position of a constraint's target into applied rotations for one or two bones.
 * The target is first mapped into the parent space of the bone, where the angles are solved, and
 * the result is mixed with the pose rotation. World transforms are only read here, so the caller
 * needs them current beforehand and must recompute the moved bones afterwards.
 */
#include "engine/skeleton/IkSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace eng::skel {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadToDeg = 180.0f / kPi;

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    return d;
}

// Turns the short way round: from 170 to -170 the difference wraps to 20, so a mix of 0.5 gives
// 180.
float blend(float current, float target, float mix) { return current + wrapDegrees(target - current) * mix; }

void aim(Bone& bone, float tx, float ty, float mix) {
    float px, py;
    bone.worldToParent(tx, ty, px, py);
    if (std::fabs(px - bone.x) < 1e-6f && std::fabs(py - bone.y) < 1e-6f) return;
    float angle = std::atan2(py - bone.y, px - bone.x) * kRadToDeg - bone.shearX;
    if (bone.scaleX < 0) angle += 180;
    bone.setAppliedRotation(blend(bone.rotation, angle, mix));
}

void reach(Bone& parent, Bone& child, float tx, float ty, int bend, float mix) {
    float px, py;
    parent.worldToParent(tx, ty, px, py);
    // The parent-to-child segment and the child's length, in the parent's parent space.
    const float sx = parent.scaleX, sy = parent.scaleY;
    const float segX = child.x * sx, segY = child.y * sy;
    const float l1 = std::hypot(segX, segY);
    const float l2 = std::fabs(child.data().length * child.scaleX * sx);
    const float dx = px - parent.x, dy = py - parent.y;
    const float d = std::hypot(dx, dy);
    if (l1 < 1e-6f || l2 < 1e-6f || d < 1e-6f) {
        aim(parent, tx, ty, mix);
        return;
    }
    // Law of cosines: l1, l2 and d all 100 give alpha = beta = 60 degrees, hence a joint turn of
    // 120. Clamping keeps acos defined when no triangle exists: a target too far away straightens
    // the limb, one too near folds it.
    const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
    const float cosB = std::clamp((l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2), -1.0f, 1.0f);
    const float alpha = std::acos(cosA), beta = std::acos(cosB);
    const float toTarget = std::atan2(dy, dx);
    const float offset = std::atan2(segY, segX);  // where the child sits in the parent's frame
    const float segment = toTarget - bend * alpha;
    const float joint = bend * (kPi - beta);
    parent.setAppliedRotation(blend(parent.rotation, (segment - offset) * kRadToDeg - parent.shearX, mix));
    child.setAppliedRotation(blend(child.rotation, (offset + joint) * kRadToDeg - child.shearX, mix));
}
}  // namespace

void applyIkConstraint(Skeleton& skeleton, const IkConstraint& ik) {
    const IkConstraintData& data = *ik.data;
    auto& bones = skeleton.bones();
    const Bone& target = *bones[data.target];
    if (data.bones.size() == 1) {
        aim(*bones[data.bones[0]], target.worldX, target.worldY, ik.mix);
    } else if (data.bones.size() == 2) {
        Bone& parent = *bones[data.bones[0]];
        Bone& child = *bones[data.bones[1]];
        reach(parent, child, target.worldX, target.worldY, ik.bendDirection, ik.mix);
    }
}

}  // namespace eng::skel
