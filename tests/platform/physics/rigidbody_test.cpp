// Rigid bodies: falling and resting, forces and torques, the angular speed
// limit, transforms in both directions, and bodies carried by a parent.

#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace engine {
namespace {

using namespace physics_test;

// Builds a small world for each case, sets bodies in motion through Rigidbody or Transform, steps,
// and compares the resulting pose and velocity. Simulate turns seconds into whole fixed steps,
// while direct calls to Step are used where the result of one exact step matters. Changes are made
// between steps and read back after the next one, so the order of write, step and read is part of
// what is tested. Later tests add parents, child colliders and repeated runs.
TEST(PhysicsRigidbody, DroppedBoxComesToRestOnTheFloor) {
    World w;
    Floor(w);
    GameObject& box = DynamicBox(w, "box", {0.3f, 2, -0.2f}, {0.5f, 0.5f, 0.5f});
    Simulate(w, 0.4f);
    EXPECT_LT(box.transform().position().y, 1.5f) << "gravity pulls it down";
    Simulate(w, 1.6f);
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    // The floor's top is at 0 and the box is 0.5 high, so its centre rests at 0.25.
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
    EXPECT_LT(rb.velocity().Length(), 0.05f);
    EXPECT_NEAR(box.transform().position().x, 0.3f, 1e-3f) << "a straight drop does not drift";
}

TEST(PhysicsRigidbody, BodyWithoutGravityFloats) {
    World w;
    GameObject& box = DynamicBox(w, "box", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    box.GetComponent<Rigidbody>()->useGravity = false;
    Simulate(w, 0.5f);
    // The comparison is exact: with no force at all, not even rounding may move the body.
    EXPECT_EQ(box.transform().position().y, 2);
    // The body has hung still for half a second. Gravity must take hold again even if the body was
    // put to sleep in the meantime.
    box.GetComponent<Rigidbody>()->useGravity = true;
    Simulate(w, 0.5f);
    EXPECT_LT(box.transform().position().y, 1.0f);
}

// The change of velocity one step after each force mode, for masses 1 and 4.
TEST(PhysicsRigidbody, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        float mass;
        float dv;  // for a push of 10 along +X over one 0.02 s step
    };
    // Force gives push x step / mass: 10 x 0.02 / 4 = 0.05. Acceleration leaves out the mass: 10 x
    // 0.02 = 0.2. Impulse leaves out the step: 10 / 4 = 2.5. VelocityChange leaves out both and
    // gives 10.
    for (Case c : {Case{ForceMode::Force, 1, 0.2f}, Case{ForceMode::Force, 4, 0.05f},
                   Case{ForceMode::Acceleration, 4, 0.2f}, Case{ForceMode::Impulse, 1, 10},
                   Case{ForceMode::Impulse, 4, 2.5f}, Case{ForceMode::VelocityChange, 4, 10}}) {
        // Joins mode and mass into one number, so a failure tells which case it came from.
        SCOPED_TRACE(int(c.mode) * 10 + int(c.mass));
        World w;
        GameObject& box = DynamicBox(w, "box", {0, 5, 0}, {1, 1, 1}, c.mass);
        Rigidbody& rb = *box.GetComponent<Rigidbody>();
        rb.useGravity = false;
        rb.AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(rb.velocity().x, 0) << "forces act at the next step";
        w.Step(0.02f);
        EXPECT_NEAR(rb.velocity().x, c.dv, 1e-4f);
        // Nothing is added before this step, so a force that was not cleared would raise the speed
        // again.
        w.Step(0.02f);
        EXPECT_NEAR(rb.velocity().x, c.dv, 1e-4f) << "a force lasts one step";
    }
}

TEST(PhysicsRigidbody, AngularSpeedIsLimitedEveryStep) {
    World w;
    GameObject& box = DynamicBox(w, "box", {0, 5, 0}, {1, 1, 1});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.useGravity = false;
    // Without drag the speed read after a step is set by the limit alone.
    rb.angularDrag = 0;
    // VelocityChange asks for 2000 rad/s whatever the inertia, far above either limit in this
    // test.
    rb.AddTorque({0, 0, 2000}, ForceMode::VelocityChange);
    w.Step(0.02f);
    EXPECT_NEAR(rb.angularVelocity().Length(), 7, 1e-3f) << "the default limit";
    rb.maxAngularVelocity = 30;
    // The new limit applies to the next step: the spin of 7 plus another 2000 is cut to 30.
    rb.AddTorque({0, 0, 2000}, ForceMode::VelocityChange);
    w.Step(0.02f);
    EXPECT_NEAR(rb.angularVelocity().z, 30, 1e-3f);
    rb.SetAngularVelocity({0, 1, 0});
    w.Step(0.02f);
    EXPECT_NEAR(rb.angularVelocity().y, 1, 1e-3f) << "slow spins are untouched";
    // The transform turns with the body: 1 rad/s for one step.
    float before = box.transform().eulerAngles().y;
    w.Step(0.02f);
    // The turn is 0.02 rad, about 1.15 degrees. Repeat360 keeps the difference right if the angle
    // wraps past 360 between the two readings.
    EXPECT_NEAR(Repeat360(box.transform().eulerAngles().y - before), 0.02f * kRad2Deg, 0.01f);
}

TEST(PhysicsRigidbody, TransformWriteTeleportsAndKeepsVelocity) {
    World w;
    GameObject& box = DynamicBox(w, "box", {0, 5, 0}, {1, 1, 1});
    Rigidbody& rb = *box.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.SetVelocity({1, 0, 0});
    Simulate(w, 0.2f);
    EXPECT_NEAR(box.transform().position().x, 0.2f, 1e-4f);
    box.transform().SetPosition({-3, 1, 2});
    w.Step(0.02f);
    // The body continues from the written position and covers 1 x 0.02 in the step. The jump
    // itself must not be turned into velocity, which the last check confirms.
    EXPECT_NEAR(box.transform().position().x, -3 + 0.02f, 1e-4f);
    EXPECT_EQ(box.transform().position().y, 1);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-4f);
}

TEST(PhysicsRigidbody, KinematicMovePushesADynamicBody) {
    World w;
    Floor(w);
    GameObject& pusher = DynamicBox(w, "pusher", {-1, 0.5f, 0}, {1, 1, 1});
    pusher.GetComponent<Rigidbody>()->isKinematic = true;
    GameObject& crate = DynamicBox(w, "crate", {0.6f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    // Lets the crate settle on the floor before the push begins.
    Simulate(w, 0.2f);
    for (int i = 1; i <= 50; ++i) {
        // Moves 0.02 per step, from x = -1 to 0 over 50 steps. The pusher's front face goes from
        // -0.5 to 0.5 and meets the crate's side at 0.35 on the way. The crate's centre must then
        // end near 0.75 or beyond, hence the bound of 0.7.
        pusher.GetComponent<Rigidbody>()->MovePosition({-1 + 0.02f * i, 0.5f, 0});
        w.Step(0.02f);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4f) << "the transform follows MovePosition";
    EXPECT_GT(crate.transform().position().x, 0.7f) << "the crate was pushed";
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f) << "nothing pushes a kinematic body";
}

// A box held in front of a moving carrier: it must follow exactly, neither
// falling nor drifting nor spinning.
TEST(PhysicsRigidbody, CarriedBodyFollowsItsParent) {
    // Three ways to hold a body: not simulated by forces at all, simulated without gravity, and
    // the same with its collider off as well. The parent must carry it in each.
    enum class Hold { Kinematic, NoGravity, NoGravityNoCollider };
    for (Hold hold : {Hold::Kinematic, Hold::NoGravity, Hold::NoGravityNoCollider}) {
        SCOPED_TRACE(int(hold));
        World w;
        Floor(w);
        GameObject& carrier = w.CreateObject("carrier");
        carrier.transform().SetPosition({0, 1, 0});
        GameObject& box = DynamicBox(w, "box", {3, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        Simulate(w, 0.5f);
        Rigidbody& rb = *box.GetComponent<Rigidbody>();
        // Pick it up.
        if (hold == Hold::Kinematic) rb.isKinematic = true;
        // These bodies are still dynamic, so gravity or leftover velocity would carry them away
        // from the parent.
        if (hold != Hold::Kinematic) {
            rb.useGravity = false;
            rb.SetVelocity({});
            rb.SetAngularVelocity({});
        }
        if (hold == Hold::NoGravityNoCollider) box.GetComponent<BoxCollider>()->SetEnabled(false);
        // False keeps the local values instead of the world pose; the next two lines then place
        // the box in front of the carrier.
        box.transform().SetParent(&carrier.transform(), false);
        box.transform().SetLocalPosition({0, 0.5f, 1});
        box.transform().SetLocalRotation({});
        for (int i = 0; i < 100; ++i) {
            // The carrier moves and turns one degree before every step, 100 degrees in all. An
            // error in following would build up over the loop and show in the local pose.
            carrier.transform().SetPosition({0.03f * i, 1, 0.01f * i});
            carrier.transform().Rotate({0, 1, 0});
            w.Step(1.0f / 60);
        }
        Vec3 local = box.transform().localPosition();
        EXPECT_NEAR(local.x, 0, 1e-4f);
        EXPECT_NEAR(local.y, 0.5f, 1e-4f);
        EXPECT_NEAR(local.z, 1, 1e-4f);
        EXPECT_LT(Quat::Angle(box.transform().localRotation(), {}), 0.01f);
        // Put it down: unparented with gravity it falls and lands.
        box.transform().SetParent(nullptr, true);
        // All three settings are restored whichever hold was used; those that were not changed are
        // simply written again.
        rb.isKinematic = false;
        rb.useGravity = true;
        box.GetComponent<BoxCollider>()->SetEnabled(true);
        Simulate(w, 1.5f);
        // The box is released with its centre at 1.5 and must land at half its height.
        EXPECT_NEAR(box.transform().position().y, 0.25f, 0.03f);
    }
}

// Goods inside a box have colliders of their own (for taps); they must not
// push the box that holds them, whether they were there first or put in later.
TEST(PhysicsRigidbody, CollidersOfChildObjectsDoNotPushTheBody) {
    World w;
    Floor(w);
    GameObject& box = DynamicBox(w, "box", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    // The item's 0.3 cube lies wholly inside the 0.5 box. If the two collided, the solver would
    // try to separate them and the box would not stay at rest.
    GameObject& item = w.CreateObject("item", &box.transform());
    item.AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    GameObject& loose = StaticBox(w, "loose", {2, 0.25f, 0}, {0.3f, 0.3f, 0.3f});
    Simulate(w, 1);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.01f);
    EXPECT_NEAR(box.transform().position().x, 0, 1e-3f);
    // Another box lands around a loose item, which is then put into it.
    GameObject& second = DynamicBox(w, "second", {2, 0.26f, 0}, {0.5f, 0.5f, 0.5f});
    // True keeps the item where it is in the world. It is parented before any step runs, so its
    // overlap with the second box is never simulated as one between separate objects.
    loose.transform().SetParent(&second.transform(), true);
    Simulate(w, 1);
    EXPECT_NEAR(second.transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(second.transform().position().y, 0.25f, 0.01f);
    EXPECT_LT(second.GetComponent<Rigidbody>()->velocity().Length(), 0.01f);
    // The box slides freely with its goods, and rays still find them.
    second.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Simulate(w, 0.3f);
    // Without friction 0.3 s at speed 1 would give 0.3; the bound of 0.1 leaves room for the floor
    // to slow the box.
    EXPECT_GT(second.transform().position().x, 2.1f);
    EXPECT_NEAR(second.transform().position().y, 0.25f, 0.01f);
    auto hits = Physics(w).RaycastAll({{second.transform().position().x, 2, 0}, {0, -1, 0}}, 5);
    // The ray comes from above and meets the box's top near 0.5, then the item's top near 0.4. The
    // floor may follow, so at least two hits are required.
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &second);
    EXPECT_EQ(hits[1].gameObject, &loose);
}

TEST(PhysicsRigidbody, SameInputsGiveTheSameMotion) {
    auto run = [] {
        World w;
        Floor(w);
        // Each box is 0.55 above the last and shifted sideways, leaving gaps of 0.05. The pile
        // falls into many contacts, where a difference in solving order would soon show.
        for (int i = 0; i < 6; ++i)
            DynamicBox(w, "b", {0.1f * i, 0.6f + 0.55f * i, 0.05f * i}, {0.5f, 0.5f, 0.5f});
        Simulate(w, 1.5f);
        std::vector<float> out;
        for (GameObject* g : w.FindAllByName("b")) {
            Vec3 p = g->transform().position();
            Quat q = g->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    // Compares all positions and rotations bit for value, with no tolerance, between two separate
    // worlds.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
