#include "engine/skeleton/IkSolver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/skeleton/Skeleton.h"

namespace eng::skel {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kEpsilon = 1e-5f;
constexpr float kUniformScale = 1e-4f;  // scales closer than this count as even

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

// The elbow of a parent scaled (a, b) along its axes, its child at (l1 / a, 0) in the parent's
// space reaching the distance sqrt(dd) with a bone of length l2: the tip (l1 + a l2 cos t,
// b l2 sin t) in the parent's unrotated frame lies on an ellipse round the child. Gives that
// point's x and |y| and the child angle t (radians, y >= 0); the closest or farthest point of
// the ellipse when none lies at that distance.
struct Elbow {
    float x, y, t;
};

Elbow ellipseElbow(float l1, float l2, float a, float b, float dd) {
    const float A = a * l2, B = b * l2;
    const float AA = A * A, BB = B * B;
    // x^2 + B^2 (1 - ((x - l1) / A)^2) = dd, times A^2: a quadratic in x.
    const float qa = AA - BB, qb = 2 * BB * l1, qc = BB * (AA - l1 * l1) - AA * dd;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc >= 0 && std::fabs(qa) > 0) {
        const float root = std::sqrt(disc);
        const float q = -0.5f * (qb + (qb < 0 ? -root : root));  // the root without cancellation
        float best = NAN;
        for (float x : {q / qa, q != 0 ? qc / q : NAN}) {
            if (std::isnan(x) || std::fabs(x - l1) > A * (1 + kEpsilon) || x * x > dd * (1 + kEpsilon)) continue;
            if (std::isnan(best) || std::fabs(x) < std::fabs(best)) best = x;
        }
        if (!std::isnan(best)) {
            const float y = std::sqrt(std::max(0.0f, dd - best * best));
            return {best, y, std::atan2(y / b, (best - l1) / a)};
        }
    }
    // Out of reach: the ellipse point nearest to the distance asked for, at an end of its major
    // run or where the distance to the parent turns.
    Elbow nearest{l1 - A, 0, kPi}, farthest{l1 + A, 0, 0};
    float nearDist = nearest.x * nearest.x, farDist = farthest.x * farthest.x;
    if (std::fabs(qa) > 0) {
        const float c = -A * l1 / qa;
        if (c >= -1 && c <= 1) {
            const float t = std::acos(c);
            const Elbow turn{l1 + A * c, B * std::sin(t), t};
            const float d = turn.x * turn.x + turn.y * turn.y;
            if (d < nearDist) nearest = turn, nearDist = d;
            if (d > farDist) farthest = turn, farDist = d;
        }
    }
    if (nearDist > farDist) std::swap(nearest, farthest), std::swap(nearDist, farDist);  // a child behind
    return dd <= 0.5f * (nearDist + farDist) ? nearest : farthest;
}

void reach(Bone& parent, Bone& child, float tx, float ty, int bend, float mix) {
    float px, py;
    parent.worldToParent(tx, ty, px, py);
    const float dx = px - parent.x, dy = py - parent.y;
    // The parent's frame made proper: a negative x scale is a half turn with both scales
    // negated; a negative y scale left then is a reflection of the child's y, undone at the end.
    float sx = parent.scaleX, sy = parent.scaleY;
    float parentTurn = 0;
    if (sx < 0) {
        sx = -sx;
        sy = -sy;
        parentTurn = kPi;
    }
    const float reflect = sy < 0 ? -1.0f : 1.0f;
    sy = std::fabs(sy);
    const bool uniform = std::fabs(sx - sy) <= kUniformScale;
    // An unevenly scaled parent holds its child on its x axis (the format's rule).
    const float cx = child.x, cy = uniform ? child.y * reflect : 0;
    const float length = child.data().length * std::fabs(child.scaleX);
    const float childTurn = child.scaleX < 0 ? kPi : 0;
    const float dd = dx * dx + dy * dy;
    const float l1 = std::hypot(cx * sx, cy * sy);
    if (l1 < kEpsilon || length * std::max(sx, sy) < kEpsilon || dd < kEpsilon * kEpsilon) {
        aim(parent, tx, ty, mix);
        return;
    }
    const float toTarget = std::atan2(dy, dx);
    float parentAngle, childAngle;  // in the proper frame: the parent's x axis, the child's in it
    if (uniform) {
        const float l2 = length * sx;
        const float cosBend = std::clamp((dd - l1 * l1 - l2 * l2) / (2 * l1 * l2), -1.0f, 1.0f);
        const float offset = std::atan2(cy, cx);
        childAngle = offset + bend * std::acos(cosBend);
        const float wx = cx * sx + l2 * std::cos(childAngle), wy = cy * sx + l2 * std::sin(childAngle);
        parentAngle = toTarget - std::atan2(wy, wx);
    } else {
        // The child on the parent's x axis at l1 (signed: it may lie behind the parent).
        const float signedL1 = cx * sx;
        const Elbow e = ellipseElbow(signedL1, length, sx, sy, dd);
        childAngle = bend * e.t;
        parentAngle = toTarget - std::atan2(bend * e.y, e.x);
    }
    // Back to the bones' own pose values, in degrees.
    const float parentRotation = (parentAngle - parentTurn) * kRadToDeg - parent.shearX;
    const float childRotation = (reflect * childAngle - childTurn) * kRadToDeg - child.shearX;
    parent.setAppliedRotation(blend(parent.rotation, parentRotation, mix));
    child.setAppliedRotation(blend(child.rotation, childRotation, mix));
    if (!uniform) child.setAppliedY(0);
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
