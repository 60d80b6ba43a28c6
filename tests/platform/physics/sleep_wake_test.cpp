// A resting body sleeps until something can touch it: a static collider that moves wakes the sleeping
// bodies it touches or comes within contact distance of, and leaves asleep those it stays clear of even
// when their bounding boxes overlap (a coin lying beside a tile that tilts).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "physics_test_support.h"

namespace engine {
namespace {

using namespace physics_test;

// The resting box: a 0.5 cube on the floor at the origin.
constexpr float kHalf = 0.25f;
// A thin wall turned 45 degrees about y, its face towards the box: its bounding box reaches far over the
// box's, while the wall itself stays `gap` away from the box's nearest edge.
constexpr float kWallHalfThickness = 0.05f;
const Vec3 kNormal{std::sqrt(0.5f), 0, std::sqrt(0.5f)};

Vec3 WallCentre(float gap) {
    // The box reaches kHalf * (|nx| + |nz|) along the wall's normal.
    const float along = kHalf * (kNormal.x + kNormal.z) + kWallHalfThickness + gap;
    return Vec3{kNormal.x * along, 0.5f, kNormal.z * along};
}

struct WakeCase {
    const char* what;
    float wallGapAfter;  // the wall's gap once moved; < 0: the wall stays, the floor sinks instead
    bool wakes;
};

class PhysicsWake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(PhysicsWake, AMovedStaticColliderWakesOnlyWhatItCanTouch) {
    const WakeCase& c = GetParam();
    World w;
    GameObject& floor = Floor(w);
    GameObject& box = DynamicBox(w, "box", {0, kHalf, 0}, {2 * kHalf, 2 * kHalf, 2 * kHalf});
    GameObject& wall = StaticBox(w, "wall", WallCentre(0.2f), {2, 1, 2 * kWallHalfThickness});
    wall.transform().SetEulerAngles({0, 45, 0});
    Simulate(w, 4);
    auto* body = box.GetComponent<Rigidbody>();
    ASSERT_TRUE(body->IsSleeping()) << "the box has come to rest";

    if (c.wallGapAfter >= 0)
        wall.transform().SetPosition(WallCentre(c.wallGapAfter));
    else
        floor.transform().SetPosition({0, -0.3f, 0});
    w.Step(w.time().fixedDeltaTime);
    EXPECT_EQ(!body->IsSleeping(), c.wakes) << c.what;

    // Whatever woke it, the box never ends up inside the wall.
    Simulate(w, 2);
    EXPECT_LT(Vec3::Dot(box.transform().position(), kNormal), Vec3::Dot(WallCentre(0), kNormal)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWake,
                         ::testing::Values(WakeCase{"a wall moving but staying well clear", 0.15f, false},
                                           WakeCase{"a wall moving to within contact distance", 0.01f, true},
                                           WakeCase{"a wall moving against the box", 0.0f, true},
                                           WakeCase{"the floor the box rests on sinking", -1, true}));


// Steps in which everything sleeps change nothing: a box pushed after a long sleep moves exactly, bit for
// bit, as one pushed in the first step after it fell asleep.
TEST(PhysicsSleep, ALongSleepChangesNothing) {
    auto pushedAfter = [](int sleptSteps) {
        World w;
        Floor(w);
        GameObject& box = DynamicBox(w, "box", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f});
        auto* body = box.GetComponent<Rigidbody>();
        int steps = 0;
        while (!body->IsSleeping() && steps < 1000) w.Step(w.time().fixedDeltaTime), ++steps;
        EXPECT_TRUE(body->IsSleeping());
        for (int i = 0; i < sleptSteps; ++i) w.Step(w.time().fixedDeltaTime);
        EXPECT_TRUE(body->IsSleeping());
        body->AddForce({3, 0, 1}, ForceMode::VelocityChange);
        Simulate(w, 1);
        return std::pair{box.transform().position(), box.transform().rotation()};
    };
    const auto [shortPosition, shortRotation] = pushedAfter(1);
    const auto [longPosition, longRotation] = pushedAfter(300);
    EXPECT_GT(shortPosition.x, 0.5f) << "the push moved the box";
    EXPECT_EQ(std::memcmp(&shortPosition, &longPosition, sizeof(Vec3)), 0);
    EXPECT_EQ(std::memcmp(&shortRotation, &longRotation, sizeof(Quat)), 0);
}

}  // namespace
}  // namespace engine
