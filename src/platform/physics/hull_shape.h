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
//
// A hull laid out as rings around its y axis (a coin, a disc, a cylinder:
// every ring the same number of points at the same angles, ring after ring)
// skips the rings that surely fall short of another, and of the others looks
// only at the point nearest the direction's angle and its two neighbours:
// every other point lies so much further back that no rounding can lift it
// to the front. Near the axis, where a ring's points almost tie, all points
// of the rings kept are looked at. Directions that are not finite, huge or
// tiny are scanned as before.

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <vector>

namespace engine::physics_detail {

class HullShape final : public btConvexHullShape {
public:
    // The points, as btConvexHullShape::addPoint would take them one by one;
    // the bounds are computed once at the end.
    explicit HullShape(const std::vector<btVector3>& points);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override;
    // The rings found, 0 when the points do not form rings.
    int ringCount() const { return rings_; }

private:
    btVector3 Scanned(float vx, float vy, float vz) const;
    // Whether the points form rings (see above); fills the ring fields.
    bool FindRings();

    // The points by coordinate, so that four dot products take three loads.
    std::vector<float> xs_, ys_, zs_;
    // Rings: how many, points per ring, the angle of each ring's first point
    // and between neighbours (radians); the least lead the nearest point of a
    // ring has over its other points, per unit of the direction's sideways
    // length; the largest |y| and ring radius, for the rounding bound; each
    // ring's y, its least radius times the cosine of half a step (and the
    // slack) and its largest radius.
    static constexpr int kMaxRings = 16;
    struct Ring {
        double y, nearLo, hi;
    };
    int rings_ = 0;
    int segments_ = 0;
    double phase_ = 0;
    double step_ = 0;
    double lead_ = 0;
    double maxAbsY_ = 0;
    double maxRadius_ = 0;
    std::vector<Ring> ringBounds_;
};

}  // namespace engine::physics_detail
