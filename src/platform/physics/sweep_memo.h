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
//
// Objects and shapes are told apart by address, and a new one may take the
// address of one that left, so everything is forgotten once any object
// entered the world since (`entries`: a count of objects that entered so far).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <bit>
#include <cstdint>

#include "platform/physics/ray_memo.h"

namespace engine::physics_detail {

class SweepMemo {
public:
    struct Cast {
        const btCollisionShape* capsule;
        btVector3 from, to, dir;
        const btCollisionObject* object;
        const btCollisionShape* shape;
        btTransform pose;
        btScalar nearest;  // the nearest hit so far, as a fraction of the sweep
    };
    // What the cast reported: nothing, or a hit with Bullet's normal.
    struct Report {
        bool hit = false;
        btScalar fraction = 0;
        btVector3 normal{0, 0, 0};
    };

    // Before the sweeps of a move.
    void Begin(uint64_t entries) {
        if (entries == entries_) return;
        for (Entry& e : kept_) e.used = false;
        entries_ = entries;
    }

    const Report* Find(const Cast& c) const {
        for (const Entry& e : kept_)
            if (e.used && Same(e.cast, c)) return &e.report;
        return nullptr;
    }

    // Kept in place of the oldest one.
    void Keep(const Cast& c, const Report& r) {
        Entry& e = kept_[next_];
        next_ = (next_ + 1) % kept_.size();
        e = {true, c, r};
    }

private:
    struct Entry {
        bool used = false;
        Cast cast;
        Report report;
    };

    static bool Same(const Cast& a, const Cast& b) {
        return a.object == b.object && a.shape == b.shape && a.capsule == b.capsule &&
               std::bit_cast<uint32_t>(a.nearest) == std::bit_cast<uint32_t>(b.nearest) && SameBits(a.from, b.from) &&
               SameBits(a.to, b.to) && SameBits(a.dir, b.dir) && SameBits(a.pose, b.pose);
    }

    uint64_t entries_ = 0;
    // A few moves' worth: a move sweeps up to a dozen times, mostly against one or two objects.
    std::array<Entry, 16> kept_{};
    size_t next_ = 0;
};

}  // namespace engine::physics_detail
