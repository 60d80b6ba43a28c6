#pragma once
// Internal to src/platform/physics: cheap tests that prove two shapes apart
// before Bullet's exact (and far dearer) distance and cast tests run.
//
// Every test here only ever answers "apart" when the shapes, as Bullet sees
// them (each with its margin), lie farther apart than the gap asked for; when
// it cannot tell, it answers "not apart" and the exact test decides. A caller
// may therefore skip Bullet's test for a pair proved apart, provided that test
// could only report something for shapes within that gap.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// How far apart the mover's capsule must be proved from an object for
// Bullet's cast of the two to be skipped. The cast reports a hit only within
// a millimetre, and Bullet's distances are never shorter than the true ones
// (they are measured between points of the shapes), so a centimetre leaves
// room for every rounding.
constexpr btScalar kProvedClear = 0.01f;

// A shape's local bounds carried by its object's pose: a box that holds the
// shape and its margin.
struct OrientedBounds {
    btVector3 center;
    btMatrix3x3 axes;
    btVector3 half;
};

OrientedBounds BoundsOf(const btCollisionObject& o);

// True when some axis separates the two boxes by more than `gap` (the
// separating-axis test: the faces of both and the cross products of their
// edges). Near-parallel edge pairs give no axis and separate nothing.
bool Apart(const OrientedBounds& a, const OrientedBounds& b, btScalar gap);

// An upright capsule moved in a straight line without turning: every point
// within `radius` of the parallelogram its core segment (2 x halfHeight long,
// along y) sweeps from `from` to `to`.
struct SweptCapsule {
    btVector3 from, to;
    btScalar halfHeight;
    btScalar radius;
};

// True when some axis separates the swept capsule from the box by more than
// `gap`: the box's faces, the plane of the swept core, and the cross products
// of the core's two directions (up and the motion) with the box's edges.
bool Apart(const SweptCapsule& s, const OrientedBounds& b, btScalar gap);

}  // namespace engine::physics_detail
