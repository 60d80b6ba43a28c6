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
//
// Objects and shapes are told apart by address, and a new one may take the
// address of one that left, so everything is forgotten once any object
// entered the world since (`entries`: a count of objects that entered so far).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

#include "platform/physics/ray_memo.h"

namespace engine::physics_detail {

class ContactMemo {
public:
    struct Test {
        const btCollisionShape* capsule;
        btVector3 at;
        const btCollisionObject* object;
        const btCollisionShape* shape;
        btTransform pose;
    };
    // One point as Bullet reported it: its distance, its normal on the other
    // side, and whether the capsule was that report's first object.
    struct Point {
        btScalar distance;
        btVector3 normalOnB;
        bool capsuleFirst;
    };
    // A test that reports more points than this is not remembered.
    static constexpr int kMaxPoints = 8;
    struct Points {
        int count = 0;
        std::array<Point, kMaxPoints> points{};
    };

    // Before the tests of a move.
    void Begin(uint64_t entries) {
        if (entries == entries_) return;
        for (Entry& e : kept_) e.used = false;
        entries_ = entries;
    }

    const Points* Find(const Test& t) const {
        for (const Entry& e : kept_)
            if (e.used && Same(e.test, t)) return &e.points;
        return nullptr;
    }

    // Kept in place of the oldest one.
    void Keep(const Test& t, const Points& p) {
        Entry& e = kept_[next_];
        next_ = (next_ + 1) % kept_.size();
        e = {true, t, p};
    }

private:
    struct Entry {
        bool used = false;
        Test test;
        Points points;
    };

    static bool Same(const Test& a, const Test& b) {
        return a.object == b.object && a.shape == b.shape && a.capsule == b.capsule && SameBits(a.at, b.at) &&
               SameBits(a.pose, b.pose);
    }

    uint64_t entries_ = 0;
    // A few moves' worth: a move tests once (more while it digs out), mostly against one or two objects.
    std::array<Entry, 8> kept_{};
    size_t next_ = 0;
};

}  // namespace engine::physics_detail
