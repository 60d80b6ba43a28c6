// Boxes and hulls shared by every world of the process: the same numbers give the same shape, any
// other numbers (a bit apart) a shape of their own, and a shape outlives the cache's entry and the
// world that built it for as long as another world uses it, with the same results as a world of its
// own.

#include "platform/physics/shape_cache.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>

#include "physics_test_support.h"

namespace engine {
namespace {

using physics_detail::ShapeCache;

std::shared_ptr<btCollisionShape> MakeBox(Vec3 half, int* built) {
    ++*built;
    return std::make_shared<btBoxShape>(btVector3(half.x, half.y, half.z));
}

TEST(PhysicsShapeCache, TheSameNumbersGiveTheSameShapeAndAnyOtherBitsANewOne) {
    ShapeCache cache;
    int built = 0;
    const Vec3 half{0.5f, 0.25f, 1};
    auto get = [&](ShapeCache::Kind kind, Vec3 h) {
        return cache.Get(kind, {h}, [&] { return MakeBox(h, &built); });
    };
    auto a = get(ShapeCache::Kind::Box, half);
    EXPECT_EQ(get(ShapeCache::Kind::Box, half), a);
    EXPECT_EQ(built, 1);
    const Vec3 nextUp{std::nextafter(0.5f, 1.0f), 0.25f, 1};
    EXPECT_NE(get(ShapeCache::Kind::Box, nextUp), a);
    EXPECT_NE(get(ShapeCache::Kind::Hull, half), a) << "another kind with the same numbers";
    EXPECT_NE(get(ShapeCache::Kind::Box, {-0.0f, 0.25f, 1}), get(ShapeCache::Kind::Box, {0.0f, 0.25f, 1}));
    EXPECT_EQ(built, 5);
}

TEST(PhysicsShapeCache, AFullCacheDropsOnlyShapesNothingUses) {
    ShapeCache cache;
    int built = 0;
    auto get = [&](float x) { return cache.Get(ShapeCache::Kind::Box, {{x, 1, 1}}, [&] { return MakeBox({x, 1, 1}, &built); }); };
    auto kept = get(1);
    for (int i = 2; i <= 100; ++i) get(float(i));
    EXPECT_LE(cache.size(), 64u);
    EXPECT_EQ(get(1), kept) << "a shape in use stays known";
    const int before = built;
    get(100);
    EXPECT_EQ(built, before) << "the newest shapes stay known";
}

// A box dropped onto a floor, stepped for a second: where it comes to rest, to the bit.
struct Drop {
    World world;
    GameObject* box = nullptr;
    Drop() {
        physics_test::Floor(world);
        box = &physics_test::DynamicBox(world, "box", {0.3f, 1, 0.1f}, {0.5f, 0.3f, 0.7f});
        box->transform().SetRotation(Quat::Euler(10, 20, 30));
    }
    void Run(float seconds) { physics_test::Simulate(world, seconds); }
};

TEST(PhysicsShapeCache, AWorldGoneLeavesAnotherWithTheSameShapesAsAWorldOfItsOwn) {
    Drop alone;
    alone.Run(1.5f);
    auto first = std::make_unique<Drop>();
    Drop second;
    first->Run(0.5f);
    second.Run(0.5f);
    first.reset();
    second.Run(1);
    const Vec3 a = alone.box->transform().position(), b = second.box->transform().position();
    EXPECT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(b.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.y));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.z), std::bit_cast<uint32_t>(b.z));
}

}  // namespace
}  // namespace engine
