// The character mover: walls stop it and it slides along them, it stands on
// floors under the caller's gravity, climbs low steps and not high ones.

#include "platform/physics/character_controller.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "physics_test_support.h"

namespace engine {
namespace {

using namespace physics_test;

constexpr float kFrame = 1.0f / 60;

// A floor (top at 0) and a wall whose face is the plane z = 3.
class PhysicsCharacterController : public ::testing::Test {
protected:
    void SetUp() override {
        Floor(world);
        StaticBox(world, "wall", {0, 1.5f, 3.25f}, {20, 3, 0.5f});
        GameObject& go = world.CreateObject("player");
        go.transform().SetPosition({0, 0.2f, 0});
        cc = &go.AddComponent<CharacterController>();
        cc->center = {0, 1, 0};
    }
    // Walks with a horizontal velocity and the shop's constant fall speed.
    void Walk(Vec3 velocity, float seconds, float fallSpeed = 0.5f) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            cc->Move(Vec3{velocity.x, -fallSpeed, velocity.z} * kFrame);
            world.Step(kFrame);
        }
    }
    Vec3 pos() const { return cc->transform().position(); }
    World world;
    CharacterController* cc = nullptr;
};

TEST_F(PhysicsCharacterController, StopsAtAWallKeepingItsSkin) {
    Walk({0, 0, 5}, 1.5f);
    EXPECT_NEAR(pos().z, 3 - 0.5f - cc->skinWidth, 0.01f);
    EXPECT_TRUE(cc->collisionFlags() & kCollidedSides);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(pos().x, 0, 1e-4f) << "a head-on push does not slide";
}

TEST_F(PhysicsCharacterController, SlidesAlongAWallKeepingTheParallelPart) {
    struct Case {
        Vec3 velocity;
        float expectedX;  // after 1 s
    };
    for (Case c : {Case{{3, 0, 3}, 3}, Case{{-1, 0, 6}, -1}, Case{{4, 0, 0.5f}, 4}}) {
        SCOPED_TRACE(c.velocity.x);
        cc->transform().SetPosition({0, 0.08f, 2});
        Walk(c.velocity, 1);
        EXPECT_NEAR(pos().z, 3 - 0.5f - cc->skinWidth, 0.01f);
        EXPECT_NEAR(pos().x, c.expectedX, 0.02f);
    }
}

TEST_F(PhysicsCharacterController, StopsInACorner) {
    StaticBox(world, "side", {2.25f, 1.5f, 0}, {0.5f, 3, 10});  // face at x = 2
    Walk({4, 0, 4}, 1.5f);
    EXPECT_NEAR(pos().x, 2 - 0.5f - cc->skinWidth, 0.01f);
    EXPECT_NEAR(pos().z, 3 - 0.5f - cc->skinWidth, 0.01f);
}

TEST_F(PhysicsCharacterController, StandsOnTheFloorUnderGravity) {
    // The shop's constant fall speed, and an accelerating fall from a height.
    Walk({0, 0, 0}, 1);
    EXPECT_NEAR(pos().y, cc->skinWidth, 0.005f);
    EXPECT_TRUE(cc->isGrounded());
    cc->transform().SetPosition({0, 3, 0});
    float vy = 0;
    for (int i = 0; i < 120; ++i) {
        vy = cc->isGrounded() ? -1 : vy - 9.81f * kFrame;
        cc->Move({0, vy * kFrame, 0});
        world.Step(kFrame);
    }
    EXPECT_NEAR(pos().y, cc->skinWidth, 0.005f);
    EXPECT_TRUE(cc->isGrounded());
    // One huge step down does not tunnel through.
    cc->Move({0, -100, 0});
    EXPECT_NEAR(pos().y, cc->skinWidth, 0.005f);
    EXPECT_EQ(cc->collisionFlags(), kCollidedBelow);
}

TEST_F(PhysicsCharacterController, ClimbsStepsNoHigherThanStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.45f, false}}) {
        SCOPED_TRACE(c.height);
        World w;
        Floor(w);
        StaticBox(w, "step", {0, c.height / 2, 2}, {4, c.height, 2});  // from z = 1 to 3
        GameObject& go = w.CreateObject("player");
        go.transform().SetPosition({0, 0.08f, 0});
        auto& ctl = go.AddComponent<CharacterController>();
        ctl.center = {0, 1, 0};
        for (int i = 0; i < 90; ++i) {
            ctl.Move(Vec3{0, -0.5f, 2} * kFrame);
            w.Step(kFrame);
        }
        Vec3 p = go.transform().position();
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.height + ctl.skinWidth, 0.01f);
            EXPECT_GT(p.z, 2.5f);
            EXPECT_TRUE(ctl.isGrounded());
        } else {
            // Stopped on the floor where its round bottom meets the step's edge.
            EXPECT_NEAR(p.y, ctl.skinWidth, 0.01f);
            EXPECT_GT(p.z, 1 - 0.5f - ctl.skinWidth - 0.01f);
            EXPECT_LT(p.z, 1 - 0.4f);
        }
    }
}

TEST_F(PhysicsCharacterController, IsHitByRaysButIgnoresTriggers) {
    GameObject& zone = StaticBox(world, "zone", {0, 1, 1.5f}, {4, 2, 1});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Walk({0, 0, 3}, 1);
    EXPECT_NEAR(pos().z, 3 - 0.5f - cc->skinWidth, 0.01f) << "walked through the trigger";
    auto hit = Physics(world).Raycast({0, 1, -5}, {0, 0, 1}, 20, kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, cc);
}

TEST_F(PhysicsCharacterController, TeleportsWithItsTransformAndRefusesWhileDisabled) {
    cc->transform().SetPosition({5, 0.08f, -5});
    cc->Move({0, -0.1f, 0});
    EXPECT_NEAR(pos().x, 5, 1e-5f);
    EXPECT_NEAR(pos().z, -5, 1e-5f);
    cc->SetEnabled(false);
    world.log().Drain();
    EXPECT_EQ(cc->Move({1, 0, 0}), kCollidedNone);
    EXPECT_NEAR(pos().x, 5, 1e-5f);
    EXPECT_TRUE(world.log().Contains("not active and enabled"));
}

// A player at `at`, standing still: it only falls by gravity each frame.
CharacterController& StandingPlayer(World& w, Vec3 at) {
    GameObject& go = w.CreateObject("player");
    go.transform().SetPosition(at);
    auto& cc = go.AddComponent<CharacterController>();
    cc.center = {0, 1, 0};
    return cc;
}

void Stand(World& w, CharacterController& cc, int frames) {
    for (int i = 0; i < frames; ++i) {
        cc.Move({0, -0.5f * kFrame, 0});
        w.Step(kFrame);
    }
}

void ExpectSameBits(Vec3 a, Vec3 b) {
    EXPECT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(b.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.y));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.z), std::bit_cast<uint32_t>(b.z));
}

// A player standing still sweeps the same way frame after frame; whatever
// changes under it between two frames (the floor lowered, turned, made
// thinner, replaced) moves it as in a world that never swept before: the
// same position, to the bit, after the same moves from the same place.
TEST(PhysicsCharacterControllerAgain, AMoveAfterAChangeUnderItIsAsInAFreshWorld) {
    struct Case {
        const char* what;
        void (*change)(World&);
        // The floor of a fresh world, as the change leaves it.
        void (*build)(World&);
    };
    auto lowered = [](World& w) { Floor(w).transform().SetPosition({0, -0.01f, 0}); };
    auto tilted = [](World& w) { Floor(w).transform().SetRotation(Quat::Euler(0, 0, -2)); };
    auto thinner = [](World& w) {
        GameObject& f = Floor(w);
        f.GetComponent<BoxCollider>()->size = {20, 0.98f, 20};
    };
    const Case cases[] = {
        {"the floor lowered by a centimetre", [](World& w) { w.Find("floor")->transform().SetPosition({0, -0.01f, 0}); },
         lowered},
        {"the floor tilted", [](World& w) { w.Find("floor")->transform().SetRotation(Quat::Euler(0, 0, -2)); }, tilted},
        {"the floor made thinner from the top",
         [](World& w) { w.Find("floor")->GetComponent<BoxCollider>()->size = {20, 0.98f, 20}; }, thinner},
        {"the floor replaced by a lower one",
         [](World& w) {
             w.DestroyImmediate(w.Find("floor"));
             Floor(w).transform().SetPosition({0, -0.01f, 0});
         },
         lowered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World played;
        Floor(played);
        CharacterController& a = StandingPlayer(played, {2, 0.2f, 1});
        Stand(played, a, 30);
        const Vec3 at = a.transform().position();
        c.change(played);
        World fresh;
        c.build(fresh);
        CharacterController& b = StandingPlayer(fresh, at);
        Stand(played, a, 10);
        Stand(fresh, b, 10);
        const Vec3 pa = a.transform().position(), pb = b.transform().position();
        EXPECT_LT(pa.y, at.y - 0.005f) << "it followed the floor down";
        ExpectSameBits(pa, pb);
    }
}

// The same for something moved into a standing player: the next move digs
// it out as in a fresh world. The box stands a centimetre off its side first,
// near enough to be looked at by every move.
TEST(PhysicsCharacterControllerAgain, ABoxMovedIntoAStandingPlayerPushesItOutAsInAFreshWorld) {
    auto build = [](World& w, float boxX, Vec3 at) -> CharacterController& {
        Floor(w);
        StaticBox(w, "box", {boxX, 1, 1}, {1, 2, 1});
        return StandingPlayer(w, at);
    };
    World played;
    CharacterController& a = build(played, 3.01f, {2, 0.2f, 1});
    Stand(played, a, 30);
    const Vec3 at = a.transform().position();
    ASSERT_EQ(at.x, 2.0f) << "the box stood clear";
    played.Find("box")->transform().SetPosition({2.98f, 1, 1});
    World fresh;
    CharacterController& b = build(fresh, 2.98f, at);
    Stand(played, a, 5);
    Stand(fresh, b, 5);
    const Vec3 pa = a.transform().position(), pb = b.transform().position();
    EXPECT_LT(pa.x, 1.99f) << "pushed out of the box";
    ExpectSameBits(pa, pb);
}

}  // namespace
}  // namespace engine
