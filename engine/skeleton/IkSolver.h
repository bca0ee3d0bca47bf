#pragma once
// Inverse kinematics for one bone (aim at the target) or two (a parent and its child reaching
// it, bending to one side). Sets the bones' applied rotations, blended by the constraint's mix.
// Exact for uniformly scaled, unsheared parents; an approximation otherwise.

namespace eng::skel {

class Skeleton;
struct IkConstraint;

void applyIkConstraint(Skeleton& skeleton, const IkConstraint& ik);

}  // namespace eng::skel
