#pragma once
// Internal to src/platform/physics: Bullet's contact test of the mover's
// capsule, standing somewhere, against one object (what
// btCollisionWorld::contactTest runs for each object its broadphase hands
// over), remembered for the next moves.
//
// Every move first looks whether the capsule sinks into something; a player
// standing still asks it from the same place of the same objects frame after
// frame. The test builds its algorithm and manifold afresh each time, so the
// points it reports depend only on the two shapes and their poses: a test met
// again with those the same to the bit reports the remembered points, in the
// same order.

#include <btBulletDynamicsCommon.h>

#include <array>

#include "platform/physics/ray_memo.h"
#include "platform/physics/recent_answers.h"

namespace engine::physics_detail {

struct ContactTest {
    const btCollisionShape* capsule;
    btVector3 at;
    const btCollisionObject* object;
    const btCollisionShape* shape;
    btTransform pose;
};

// One point as Bullet reported it: its distance, its normal on the other
// side, and whether the capsule was that report's first object.
struct ContactPoint {
    btScalar distance;
    btVector3 normalOnB;
    bool capsuleFirst;
};

// A test that reports more points than this is not remembered.
constexpr int kMaxContactPoints = 8;
struct ContactPoints {
    int count = 0;
    std::array<ContactPoint, kMaxContactPoints> points{};
};

inline bool Same(const ContactTest& a, const ContactTest& b) {
    return a.object == b.object && a.shape == b.shape && a.capsule == b.capsule && SameBits(a.at, b.at) &&
           SameBits(a.pose, b.pose);
}

// A few moves' worth: a move tests once (more while it digs out), mostly against one or two objects.
using ContactMemo = RecentAnswers<ContactTest, ContactPoints, 8>;

}  // namespace engine::physics_detail
