// While every body sleeps, static colliders may move (tiles tilting beside a coin at rest): such steps
// change nothing for the sleepers, and what they must still do, they do. A box that is pushed after many
// steps of a wall moving beside it moves as one pushed straight away, and a static collider hung under a
// sleeping body loses its contact with that body at once, as in a step in which something is awake.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "physics_test_support.h"

namespace engine {
namespace {

using namespace physics_test;

class EnterCount : public Component {
    ENGINE_COMPONENT(EnterCount)
public:
    int enters = 0;
    std::string with;
    void OnCollisionEnter(Collider& other) override { enters += other.gameObject().name() == with; }
};

// A box asleep on a slab, and a wall well clear of it.
struct SleepingBox {
    World w;
    GameObject& slab = StaticBox(w, "slab", {0, -0.05f, 0}, {6, 0.1f, 6});
    GameObject& box = DynamicBox(w, "box", {0, 0.26f, 0}, {0.5f, 0.5f, 0.5f});
    GameObject& wall = StaticBox(w, "wall", {2, 0.5f, 0}, {0.1f, 1, 1});
    Rigidbody& body = *box.GetComponent<Rigidbody>();

    SleepingBox() {
        int steps = 0;
        while (!body.IsSleeping() && steps++ < 1000) Step();
    }
    void Step() { w.Step(w.time().fixedDeltaTime); }
    // A step in which the wall moves a little, staying far from the box.
    void StepMovingTheWall(int i) {
        wall.transform().SetPosition({2, 0.5f, 0.001f * float(i % 7)});
        Step();
    }
};

TEST(PhysicsSleepingWorld, AWallMovingBesideASleepingBoxChangesNothing) {
    auto pushedAfter = [](int wallSteps) {
        SleepingBox s;
        EXPECT_TRUE(s.body.IsSleeping());
        for (int i = 0; i < wallSteps; ++i) s.StepMovingTheWall(i);
        EXPECT_TRUE(s.body.IsSleeping()) << "the wall never comes near";
        // Back where it stood, so that both worlds push the box past the same wall.
        s.wall.transform().SetPosition({2, 0.5f, 0});
        s.Step();
        s.body.AddForce({-3, 0, 1}, ForceMode::VelocityChange);
        Simulate(s.w, 1);
        return std::pair{s.box.transform().position(), s.box.transform().rotation()};
    };
    const auto [soonPosition, soonRotation] = pushedAfter(0);
    const auto [latePosition, lateRotation] = pushedAfter(200);
    EXPECT_LT(soonPosition.x, -0.5f) << "the push moved the box";
    EXPECT_EQ(std::memcmp(&soonPosition, &latePosition, sizeof(Vec3)), 0);
    EXPECT_EQ(std::memcmp(&soonRotation, &lateRotation, sizeof(Quat)), 0);
}

// A weightless ball floats a hair above a slab: touching (their contact is reported), never pushed, so it
// falls asleep where it was put, and every pose below is exact: hanging the slab under the ball and taking
// it off again leaves the slab's pose as it was, to the bit, and wakes nothing.
TEST(PhysicsSleepingWorld, AStaticColliderHungUnderASleepingBodyLosesItsContactAtOnce) {
    World w;
    GameObject& box = w.CreateObject("ball");
    box.transform().SetPosition({0, 1, 0});
    box.AddComponent<SphereCollider>().radius = 0.25f;
    box.AddComponent<Rigidbody>();
    GameObject& slab = StaticBox(w, "slab", {0, 0.695f, 0}, {2, 0.1f, 2});
    GameObject& wall = StaticBox(w, "wall", {3, 0.5f, 0}, {0.1f, 1, 1});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.useGravity = false;
    auto& count = box.AddComponent<EnterCount>();
    count.with = "slab";
    int i = 0;
    // Every step from here on, the wall moves a little, far from the box.
    auto step = [&] {
        wall.transform().SetPosition({3, 0.5f, 0.001f * float(i++ % 7)});
        w.Step(w.time().fixedDeltaTime);
    };
    while (!body.IsSleeping() && i < 1000) step();
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_EQ(count.enters, 1) << "the two touch";
    for (int k = 0; k < 3; ++k) step();
    // Objects above or below one another never touch: their contact goes in the next step.
    slab.transform().SetParent(&box.transform(), true);
    for (int k = 0; k < 3; ++k) step();
    slab.transform().SetParent(nullptr, true);
    step();
    ASSERT_TRUE(body.IsSleeping());
    EXPECT_EQ(slab.transform().position().y, 0.695f);
    // Woken, the ball touches the slab again: a new contact, reported as such.
    body.AddForce({0.1f, 0, 0}, ForceMode::VelocityChange);
    for (int k = 0; k < 10; ++k) step();
    EXPECT_EQ(count.enters, 2);
}

}  // namespace
}  // namespace engine
