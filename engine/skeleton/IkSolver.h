#pragma once
// Inverse kinematics for one bone (aim at the target) or two (a parent and its child reaching
// it, bending to one side). Sets the bones' applied rotations, blended by the constraint's mix.
// A parent scaled unevenly holds its child on its x axis while the constraint acts (the child's
// applied y is 0), and the tip then runs on an ellipse that the solution meets exactly. Exact
// for parents sheared evenly on both axes; an approximation otherwise.

namespace eng::skel {

class Skeleton;
struct IkConstraint;

void applyIkConstraint(Skeleton& skeleton, const IkConstraint& ik);

}  // namespace eng::skel
