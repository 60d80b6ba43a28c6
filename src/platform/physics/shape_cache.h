#pragma once
// Internal to src/platform/physics: the convex shapes of every physics world
// in the process, shared.
//
// A box or hull with its clipping features takes long to build (a coin's
// hull is most of a scene load's physics, and the dozen boxes of the shop a
// quarter of loading it), and a new world (a scene load, a rematch, a test)
// would build the same ones again. A shape built from exactly the same
// numbers is the same shape, and Bullet only reads a shape while it
// simulates, so one copy serves every proxy of every world; each holds it by
// shared ownership, so a shape lives as long as anything uses it, whichever
// goes first. Shapes no longer used are dropped once the cache is full.
// Worlds on different threads may share it: look-ups take a lock.

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/math/vec.h"

namespace engine::physics_detail {

class ShapeCache {
public:
    enum class Kind { Box, Hull };

    // The process's cache.
    static ShapeCache& Shared();

    // The shape built from exactly these numbers (bit for bit) before, or the
    // one `build` makes now, kept for later. `key`: a box's half extents, a
    // hull's scaled points.
    template <class MakeFn>
    std::shared_ptr<btCollisionShape> Get(Kind kind, const std::vector<Vec3>& key, MakeFn build);

    // Shapes kept now (for tests).
    size_t size();

private:
    struct Entry {
        Kind kind;
        std::vector<Vec3> key;
        std::shared_ptr<btCollisionShape> shape;
    };
    // Above this many, shapes nothing uses any more are dropped.
    static constexpr size_t kMaxKept = 64;

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

template <class MakeFn>
std::shared_ptr<btCollisionShape> ShapeCache::Get(Kind kind, const std::vector<Vec3>& key, MakeFn build) {
    std::lock_guard lock(mutex_);
    auto same = [&](const Entry& e) {
        return e.kind == kind && e.key.size() == key.size() &&
               (key.empty() || std::memcmp(e.key.data(), key.data(), key.size() * sizeof(Vec3)) == 0);
    };
    for (const Entry& e : entries_)
        if (same(e)) return e.shape;
    if (entries_.size() >= kMaxKept)
        std::erase_if(entries_, [](const Entry& e) { return e.shape.use_count() == 1; });
    std::shared_ptr<btCollisionShape> shape = build();
    entries_.push_back({kind, key, shape});
    return shape;
}

}  // namespace engine::physics_detail
