#pragma once
// Internal to src/platform/physics: Bullet's ray test (btCollisionWorld::rayTest)
// for rays that keep every hit, with the exact test of each object the
// broadphase hands over remembered per ray.
//
// The camera of the shop casts the same ray frame after frame while the
// player stands still (most frames of a day), and the exact test of a box
// (Bullet's GJK cast) was most of that ray's cost. That test depends only on
// the ray, the object's shape and the object's pose, so a ray met again
// answers an object from memory when the object's shape is the same and its
// pose is the same to the bit. The broadphase walk itself and the filter
// (`needsCollision`) run every time, in Bullet's order, so the hits come out
// in the same order as Bullet's own rayTest gives them.
//
// Objects are told apart by address. A new object may take the address (and a
// shared shape) of one that left, so whatever a ray remembers is dropped once
// any object entered the world since (`entries`: a count of objects that
// entered so far). An object that left cannot be handed over again.
//
// The result callback must keep every hit: its m_closestHitFraction stays at
// 1, so that no object's test depends on another's. Any other callback runs
// through Bullet's own rayTest.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

inline bool SameBits(const btVector3& a, const btVector3& b) {
    return std::bit_cast<uint32_t>(a.x()) == std::bit_cast<uint32_t>(b.x()) &&
           std::bit_cast<uint32_t>(a.y()) == std::bit_cast<uint32_t>(b.y()) &&
           std::bit_cast<uint32_t>(a.z()) == std::bit_cast<uint32_t>(b.z());
}

inline bool SameBits(const btTransform& a, const btTransform& b) {
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

// `Hit` is what the result callback appends to its list for each hit.
template <class Hit>
class RayMemo {
public:
    // The ray from `from` to `to` through `world`'s broadphase into `result`,
    // which appends the hits it keeps to `hits`.
    void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result, std::vector<Hit>& hits, uint64_t entries) {
        if (result.m_closestHitFraction != btScalar(1)) {
            world.rayTest(from, to, result);
            return;
        }
        Ray& ray = RayFor(from, to, result.m_flags);
        if (ray.entries != entries) {
            ray.known.clear();
            ray.hits.clear();
            ray.entries = entries;
        }
        Walk walk(from, to, ray, result, hits);
        world.getBroadphase()->rayTest(from, to, walk);
    }

private:
    // What one object's exact test gave: hits[first, first + count) of its ray.
    struct Known {
        const btCollisionObject* object;
        const btCollisionShape* shape;
        btTransform pose;
        size_t first, count;
    };
    struct Ray {
        btVector3 from, to;
        unsigned flags = 0;
        uint64_t entries = 0;
        uint64_t used = 0;  // 0: free
        std::vector<Known> known;
        std::vector<Hit> hits;
    };
    // Bounds on what one ray keeps (an object that moves across it keeps adding).
    static constexpr size_t kMaxKnown = 256;
    static constexpr size_t kMaxHits = 4096;

    // btCollisionWorld's own broadphase callback for rays, with the memory.
    struct Walk : btBroadphaseRayCallback {
        Walk(const btVector3& from, const btVector3& to, Ray& ray, btCollisionWorld::RayResultCallback& result,
             std::vector<Hit>& hits)
            : ray_(ray), result_(result), hits_(hits) {
            fromTrans_.setIdentity();
            fromTrans_.setOrigin(from);
            toTrans_.setIdentity();
            toTrans_.setOrigin(to);
            btVector3 dir = to - from;
            dir.normalize();
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
            }
            m_lambda_max = dir.dot(to - from);
        }

        bool process(const btBroadphaseProxy* proxy) override {
            if (result_.m_closestHitFraction == btScalar(0)) return false;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
            const btCollisionShape* shape = object->getCollisionShape();
            const btTransform& pose = object->getWorldTransform();
            Known* known = nullptr;
            for (Known& k : ray_.known)
                if (k.object == object) {
                    known = &k;
                    break;
                }
            if (known && known->shape == shape && SameBits(known->pose, pose)) {
                const auto first = ray_.hits.begin() + ptrdiff_t(known->first);
                hits_.insert(hits_.end(), first, first + ptrdiff_t(known->count));
                return true;
            }
            const size_t before = hits_.size();
            btCollisionWorld::rayTestSingle(fromTrans_, toTrans_, object, shape, pose, result_);
            const size_t count = hits_.size() - before;
            if (!known && ray_.known.size() >= kMaxKnown) return true;
            if (ray_.hits.size() + count > kMaxHits) {
                ray_.known.clear();
                ray_.hits.clear();
                known = nullptr;
            }
            if (!known) known = &ray_.known.emplace_back();
            *known = {object, shape, pose, ray_.hits.size(), count};
            ray_.hits.insert(ray_.hits.end(), hits_.begin() + ptrdiff_t(before), hits_.end());
            return true;
        }

        Ray& ray_;
        btCollisionWorld::RayResultCallback& result_;
        std::vector<Hit>& hits_;
        btTransform fromTrans_, toTrans_;
    };

    // The remembered ray with these ends and flags, or the least recently used one made over for it.
    Ray& RayFor(const btVector3& from, const btVector3& to, unsigned flags) {
        Ray* pick = &rays_[0];
        for (Ray& r : rays_) {
            if (r.used && r.flags == flags && SameBits(r.from, from) && SameBits(r.to, to)) {
                r.used = ++uses_;
                return r;
            }
            if (r.used < pick->used) pick = &r;
        }
        pick->from = from;
        pick->to = to;
        pick->flags = flags;
        pick->known.clear();
        pick->hits.clear();
        pick->used = ++uses_;
        return *pick;
    }

    std::array<Ray, 4> rays_;
    uint64_t uses_ = 0;
};

}  // namespace engine::physics_detail
