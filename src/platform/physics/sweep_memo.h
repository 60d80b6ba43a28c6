#pragma once
// Internal to src/platform/physics: Bullet's cast of the mover's capsule
// against one convex object (what btCollisionWorld::convexSweepTest runs for
// each object its broadphase hands over), remembered for the next sweeps.
//
// A player who stands still still falls by gravity every frame, so the mover
// sweeps the same capsule down from the same place onto the same floor frame
// after frame, and each of those casts is two or more of Bullet's distance
// tests. A cast of a convex shape builds its solver afresh each time, so what
// it reports depends only on the two shapes, the sweep, the object's pose and
// the nearest hit found so far (a hit counts only if nearer): a cast met again
// with all of those the same to the bit is answered from memory.

#include <btBulletDynamicsCommon.h>

#include <bit>
#include <cstdint>

#include "platform/physics/ray_memo.h"
#include "platform/physics/recent_answers.h"

namespace engine::physics_detail {

struct SweepCast {
    const btCollisionShape* capsule;
    btVector3 from, to, dir;
    const btCollisionObject* object;
    const btCollisionShape* shape;
    btTransform pose;
    btScalar nearest;  // the nearest hit so far, as a fraction of the sweep
};

// What the cast reported: nothing, or a hit with Bullet's normal.
struct SweepReport {
    bool hit = false;
    btScalar fraction = 0;
    btVector3 normal{0, 0, 0};
};

inline bool Same(const SweepCast& a, const SweepCast& b) {
    return a.object == b.object && a.shape == b.shape && a.capsule == b.capsule &&
           std::bit_cast<uint32_t>(a.nearest) == std::bit_cast<uint32_t>(b.nearest) &&
           SameBits(a.from, b.from) && SameBits(a.to, b.to) && SameBits(a.dir, b.dir) &&
           SameBits(a.pose, b.pose);
}

// A few moves' worth: a move sweeps up to a dozen times, mostly against one or two objects.
using SweepMemo = RecentAnswers<SweepCast, SweepReport, 16>;

}  // namespace engine::physics_detail
