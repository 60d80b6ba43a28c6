// The test that proves a swept capsule clear of an object before Bullet looks, against Bullet itself:
// the mover skips Bullet's cast wherever the capsule is proved clear, so a proof that is wrong even
// once would let the player pass through that object on that frame, and change every later one.
// Thousands of random sweeps around each kind of shape the backend builds, many of them grazing the
// shape; wherever the capsule is proved clear (up to the nearest hit so far, as the mover's sweep
// asks), Bullet's cast finds nothing.

#include "platform/physics/oriented_bounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/hull_shape.h"
#include "platform/physics/test_scene.h"

namespace engine::physics_detail {
namespace {

struct Target {
    std::string what;
    std::vector<std::shared_ptr<btCollisionShape>> parts;  // the shape and whatever it holds
    btCollisionShape* shape() const { return parts.front().get(); }
};

std::shared_ptr<btBoxShape> Box(btVector3 half, btScalar margin) {
    auto box = std::make_shared<btBoxShape>(half);
    box->setMargin(margin);
    box->initializePolyhedralFeatures();
    return box;
}

struct Mesh {
    std::vector<btScalar> vertices{-1, 0, -1, 1, 0, -1, 1, 0.4f, 1, -1, 0, 1};
    std::vector<int> indices{0, 1, 2, 0, 2, 3};
    btTriangleIndexVertexArray array{2, indices.data(), 3 * sizeof(int), 4, vertices.data(), 3 * sizeof(btScalar)};
};

std::vector<Target> Targets(Mesh& mesh) {
    std::vector<Target> targets;
    targets.push_back({"a box", {Box({0.5f, 0.5f, 0.5f}, 0.04f)}});
    targets.push_back({"a wall", {Box({3, 1.5f, 0.1f}, 0.04f)}});
    targets.push_back({"a thin box with a thin margin", {Box({0.15f, 0.002f, 0.15f}, 0.001f)}});
    std::vector<btVector3> points;
    for (Vec3 v : CoinHull(0.15f, 0.03f)) points.push_back({v.x, v.y, v.z});
    auto coin = std::make_shared<HullShape>(points);
    coin->setMargin(0.001f);
    coin->initializePolyhedralFeatures();
    targets.push_back({"a coin's hull", {coin}});
    targets.push_back({"a capsule", {std::make_shared<btCapsuleShape>(0.3f, 1.0f)}});
    targets.push_back({"a sphere", {std::make_shared<btSphereShape>(0.25f)}});
    auto a = Box({0.4f, 0.05f, 0.3f}, 0.04f);
    auto b = Box({0.05f, 0.5f, 0.05f}, 0.04f);
    auto compound = std::make_shared<btCompoundShape>(false, 2);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.5f, 0}), a.get());
    compound->addChildShape(btTransform(btQuaternion({0, 1, 0}, 0.6f), {0.3f, 0, 0.2f}), b.get());
    targets.push_back({"a table of two boxes", {compound, a, b}});
    targets.push_back({"a bent quad of triangles", {std::make_shared<btBvhTriangleMeshShape>(&mesh.array, true)}});
    return targets;
}

class Sampler {
public:
    explicit Sampler(unsigned seed) : rng_(seed) {}
    btScalar Uniform(btScalar lo, btScalar hi) { return std::uniform_real_distribution<btScalar>(lo, hi)(rng_); }
    btVector3 InBox(btVector3 half) {
        return {Uniform(-half.x(), half.x()), Uniform(-half.y(), half.y()), Uniform(-half.z(), half.z())};
    }
    btQuaternion Turn() {
        std::normal_distribution<btScalar> n(0, 1);
        btQuaternion q(n(rng_), n(rng_), n(rng_), n(rng_));
        return q.normalized();
    }
    // Level (as a walk), straight up or down (the lift and the fall) or any way (a slide along a crease).
    btVector3 Direction() {
        std::normal_distribution<btScalar> n(0, 1);
        switch (std::uniform_int_distribution<int>(0, 3)(rng_)) {
            case 0:
                return btVector3(n(rng_), 0, n(rng_)).normalized();
            case 1:
                return {0, Uniform(0, 1) < 0.5f ? -1.0f : 1.0f, 0};
            default:
                return btVector3(n(rng_), n(rng_), n(rng_)).normalized();
        }
    }

private:
    std::mt19937 rng_;
};

// Where a capsule of this size could stand near the target: around its bounds, closely or loosely.
btVector3 Near(Sampler& s, const btCollisionObject& object, const btCapsuleShape& capsule) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btScalar slack = s.Uniform(0, 1) < 0.5f ? 0.05f : 0.6f;
    const btVector3 reach(capsule.getRadius(), capsule.getHalfHeight() + capsule.getRadius(), capsule.getRadius());
    return (lo + hi) * 0.5f + s.InBox((hi - lo) * 0.5f + reach + btVector3(slack, slack, slack));
}

struct Tally {
    int cases = 0, proved = 0, hits = 0;
};

TEST(PhysicsProvedClear, ASweepProvedClearUpToTheNearestHitIsOneBulletsCastFindsNothingIn) {
    Mesh mesh;
    Sampler s(3);
    for (const Target& target : Targets(mesh)) {
        SCOPED_TRACE(target.what);
        Tally tally;
        for (int i = 0; i < 4000; ++i) {
            btCollisionObject object;
            object.setCollisionShape(target.shape());
            object.setWorldTransform(btTransform(s.Turn(), s.InBox({0.3f, 0.3f, 0.3f})));
            btCapsuleShape capsule(s.Uniform(0.2f, 0.5f), s.Uniform(0.2f, 1.2f));
            const btVector3 from = Near(s, object, capsule);
            const btVector3 to = from + s.Direction() * s.Uniform(0, 1.5f);
            // The sweep may already have met something nearer (the test then covers only the part before it).
            const btScalar nearest = s.Uniform(0, 1) < 0.5f ? 1 : s.Uniform(0.05f, 1);
            btCollisionWorld::ClosestConvexResultCallback cast(from, to);
            cast.m_closestHitFraction = nearest;
            const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
            btCollisionWorld::objectQuerySingle(&capsule, start, end, &object, target.shape(),
                                                object.getWorldTransform(), cast, 0);
            const SweptCapsule sweep{from, from + (to - from) * nearest, capsule.getHalfHeight(), capsule.getRadius()};
            const bool proved = Apart(sweep, BoundsOf(object), kProvedClear);
            // A hit is taken only when nearer than the nearest so far.
            const bool hit = cast.m_hitCollisionObject != nullptr;
            ++tally.cases;
            tally.proved += proved;
            tally.hits += hit;
            ASSERT_FALSE(proved && hit)
                << "case " << i << ": hit at " << cast.m_closestHitFraction << " of a sweep proved clear";
        }
        // Neither test is idle: some sweeps hit, many are proved clear.
        EXPECT_GT(tally.hits, tally.cases / 20);
        EXPECT_GT(tally.proved, tally.cases / 5);
    }
}

}  // namespace
}  // namespace engine::physics_detail
