#include "platform/physics/oriented_bounds.h"

namespace engine::physics_detail {

namespace {

// Near-parallel edge pairs give axes too short to point anywhere sure.
constexpr btScalar kShortestAxis2 = btScalar(1e-10);

// How far the box reaches out from its centre along `axis`.
btScalar Reach(const OrientedBounds& b, const btVector3& axis) {
    btScalar r = 0;
    for (int i = 0; i < 3; ++i) r += b.half[i] * btFabs(axis.dot(b.axes.getColumn(i)));
    return r;
}

}  // namespace

OrientedBounds BoundsOf(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btTransform& t = o.getWorldTransform();
    return {t * ((lo + hi) * btScalar(0.5)), t.getBasis(), (hi - lo) * btScalar(0.5)};
}

bool Apart(const OrientedBounds& a, const OrientedBounds& b, btScalar gap) {
    const btVector3 d = b.center - a.center;
    auto apartAlong = [&](const btVector3& axis) {
        const btScalar length2 = axis.length2();
        if (length2 < kShortestAxis2) return false;
        return btFabs(axis.dot(d)) > Reach(a, axis) + Reach(b, axis) + gap * btSqrt(length2);
    };
    for (int i = 0; i < 3; ++i)
        if (apartAlong(a.axes.getColumn(i)) || apartAlong(b.axes.getColumn(i))) return true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (apartAlong(a.axes.getColumn(i).cross(b.axes.getColumn(j)))) return true;
    return false;
}

bool Apart(const SweptCapsule& s, const OrientedBounds& b, btScalar gap) {
    // The swept core is the parallelogram centre + i x up + j x motion, with
    // i and j in [-1, 1]: along an axis it reaches |axis.up| + |axis.motion|
    // out from its centre, and the capsule's roundness adds its radius.
    const btVector3 centre = (s.from + s.to) * btScalar(0.5);
    const btVector3 motion = (s.to - s.from) * btScalar(0.5);
    const btVector3 up(0, s.halfHeight, 0);
    const btVector3 d = b.center - centre;
    auto apartAlong = [&](const btVector3& axis) {
        const btScalar length2 = axis.length2();
        if (length2 < kShortestAxis2) return false;
        const btScalar reach = btFabs(axis.dot(up)) + btFabs(axis.dot(motion)) + Reach(b, axis) +
                               (s.radius + gap) * btSqrt(length2);
        return btFabs(axis.dot(d)) > reach;
    };
    const btVector3 vertical(0, 1, 0);
    for (int i = 0; i < 3; ++i)
        if (apartAlong(b.axes.getColumn(i))) return true;
    if (apartAlong(vertical.cross(motion))) return true;
    for (int i = 0; i < 3; ++i) {
        const btVector3 edge = b.axes.getColumn(i);
        if (apartAlong(vertical.cross(edge)) || apartAlong(motion.cross(edge))) return true;
    }
    return false;
}

}  // namespace engine::physics_detail
