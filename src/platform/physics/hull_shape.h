#pragma once
// Internal to src/platform/physics: a convex hull whose support mapping (the
// farthest point along a direction, which Bullet's distance test asks for
// many times per contact) scans four points at a time.
//
// It gives the very point Bullet's own hull gives, bit for bit: the same
// products summed in the same order, the first point of the largest dot
// product on ties, points that compare with nothing (NaN) never chosen. So a
// world simulates exactly as with btConvexHullShape, only faster. Bullet's
// collision code reaches a btConvexHullShape's support through a switch on
// the shape type that cannot be overridden; this shape therefore carries the
// type Bullet reserves for polyhedral extensions, which every collision path
// treats as a convex polyhedron and serves through the virtual functions.

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <vector>

namespace engine::physics_detail {

class HullShape final : public btConvexHullShape {
public:
    // The points, as btConvexHullShape::addPoint would take them one by one;
    // the bounds are computed once at the end.
    explicit HullShape(const std::vector<btVector3>& points);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override;

private:
    // The points by coordinate, so that four dot products take three loads.
    std::vector<float> xs_, ys_, zs_;
};

}  // namespace engine::physics_detail
