// Trigger and collision notifications: enter once, stay every step while
// overlapping, exit once; who gets them, and what ends a pair silently.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_support.h"
#include "platform/physics/character_controller.h"

namespace engine {
namespace {

using namespace physics_test;

// Records every notification with the fixed step it came in.
class ContactLog : public Component {
    ENGINE_COMPONENT(ContactLog)
public:
    struct Entry {
        int64_t step;
        std::string what;  // "enter", "stay", "exit", "collide" + " " + other object's name
    };
    std::vector<Entry> entries;
    // Both switches act inside OnTriggerEnter, while the notification is still being delivered.
    bool destroyOtherOnEnter = false;
    bool destroyBothAtOnce = false;

    void OnTriggerEnter(Collider& o) override {
        // Recorded before anything is destroyed, because the entry needs the other object's name.
        Note("enter", o);
        if (destroyOtherOnEnter) world().Destroy(&o.gameObject());
        if (destroyBothAtOnce) {
            world().DestroyImmediate(&o.gameObject());
            // Destroys the object that owns this component, so it has to come last: nothing after
            // it may touch a member.
            world().DestroyImmediate(&gameObject());
        }
    }
    void OnTriggerStay(Collider& o) override { Note("stay", o); }
    void OnTriggerExit(Collider& o) override { Note("exit", o); }
    void OnCollisionEnter(Collider& o) override { Note("collide", o); }

    // Compares the whole string, so the other object's name must match exactly.
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    // Enter, then a stay in every following step, then exit, and nothing else.
    void ExpectOneVisit(const std::string& other, int minStays) const {
        // Guards front(), back() and the size() - 2 below. ASSERT returns only from this helper;
        // the calling test goes on.
        ASSERT_GE(entries.size(), 2u) << gameObject().name();
        EXPECT_EQ(entries.front().what, "enter " + other);
        EXPECT_EQ(entries.back().what, "exit " + other);
        // Skips the first and last entries. For an enter at step 10, stays at 11 and 12 and an
        // exit at 13, it checks the two stays, and the line after the loop checks 13 == 12 + 1.
        for (size_t i = 1; i + 1 < entries.size(); ++i) {
            EXPECT_EQ(entries[i].what, "stay " + other);
            EXPECT_EQ(entries[i].step, entries[i - 1].step + 1) << "a stay in every step";
        }
        EXPECT_EQ(entries.back().step, entries[entries.size() - 2].step + 1);
        EXPECT_GE(Count("stay " + other), minStays);
    }

private:
    void Note(const char* what, Collider& o) {
        entries.push_back({world().time().fixedStepCount, std::string(what) + " " + o.gameObject().name()});
    }
};

// A 1 m trigger zone at the origin and a 0.5 m ball that flies through it
// along +X at 2 m/s (gravity off): it overlaps for 1.5 m, about 37 steps.
class PhysicsTrigger : public ::testing::Test {
protected:
    // Only the ball gets a Rigidbody; the zone is static. Their surfaces meet when the ball's
    // centre is at x = -0.75, after about 0.63 s, and part at x = 0.75, after about 1.38 s.
    void SetUp() override {
        GameObject& z = StaticBox(world, "zone", {0, 0, 0}, {1, 1, 1});
        z.GetComponent<BoxCollider>()->isTrigger = true;
        zone = &z.AddComponent<ContactLog>();
        GameObject& b = world.CreateObject("ball");
        b.transform().SetPosition({-2, 0, 0});
        b.AddComponent<SphereCollider>().radius = 0.25f;
        auto& rb = b.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.SetVelocity({2, 0, 0});
        ball = &b.AddComponent<ContactLog>();
    }
    World world;
    ContactLog* zone = nullptr;
    ContactLog* ball = nullptr;
};

TEST_F(PhysicsTrigger, EnterOnceStayWhileInsideExitOnceOnBothObjects) {
    // Long enough for the ball to reach x = 3, well clear of the zone, so the exit is recorded
    // too. The limits of 33 and 39 stays leave room around the expected 37.
    Simulate(world, 2.5f);
    zone->ExpectOneVisit("ball", 33);
    ball->ExpectOneVisit("zone", 33);
    EXPECT_EQ(zone->entries.front().step, ball->entries.front().step);
    EXPECT_LE(zone->Count("stay ball"), 39);
}

TEST_F(PhysicsTrigger, DisabledComponentsStillHearTheirContacts) {
    // Disables only the log component; the zone's collider stays active.
    zone->SetEnabled(false);
    Simulate(world, 2.5f);
    zone->ExpectOneVisit("ball", 33);
}

TEST_F(PhysicsTrigger, TwoStaticCollidersNeverReport) {
    // Without an enabled body the ball counts as static. It is then put in the middle of the zone,
    // so the empty logs cannot come from a missed overlap.
    world.Find("ball")->GetComponent<Rigidbody>()->SetEnabled(false);
    world.Find("ball")->transform().SetPosition({0, 0, 0});
    Simulate(world, 0.2f);
    EXPECT_TRUE(zone->entries.empty());
    EXPECT_TRUE(ball->entries.empty());
}

// Two colliders of objects without a body overlap silently; the moment one
// of them gains a body (or a controller) they are a pair, from where they
// already lie, and losing it again ends the pair with an exit.
struct GainCase {
    const char* name;
    bool controller;
    // The ball's colliders that meet the zone: its sphere, and a controller's own capsule.
    int enters;
};

class PhysicsTriggerGainsABody : public PhysicsTrigger, public ::testing::WithParamInterface<GainCase> {};

TEST_P(PhysicsTriggerGainsABody, EntersWhereItLiesAndExitsWhenItLosesIt) {
    GameObject& ball = *world.Find("ball");
    ball.GetComponent<Rigidbody>()->SetEnabled(false);
    ball.transform().SetPosition({0.2f, 0, 0});
    Simulate(world, 0.2f);
    ASSERT_TRUE(zone->entries.empty());
    Component* body = nullptr;
    if (GetParam().controller) {
        auto& cc = ball.AddComponent<CharacterController>();
        cc.radius = 0.25f;
        cc.height = 0.5f;
        body = &cc;
    } else {
        auto& rb = ball.AddComponent<Rigidbody>();
        rb.useGravity = false;
        body = &rb;
    }
    Simulate(world, 0.1f);
    EXPECT_EQ(zone->Count("enter ball"), GetParam().enters);
    EXPECT_EQ(ball.GetComponent<ContactLog>()->Count("enter zone"), GetParam().enters);
    EXPECT_GE(zone->Count("stay ball"), 3);
    // The disabled controller's capsule leaves silently; the sphere, now without a body, exits.
    body->SetEnabled(false);
    Simulate(world, 0.1f);
    EXPECT_EQ(zone->Count("exit ball"), 1);
    const size_t seen = zone->entries.size();
    Simulate(world, 0.2f);
    EXPECT_EQ(zone->entries.size(), seen) << "no body, no pair";
}

INSTANTIATE_TEST_SUITE_P(Body, PhysicsTriggerGainsABody,
                         ::testing::Values(GainCase{"Rigidbody", false, 1}, GainCase{"CharacterController", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTrigger, DisablingEndsThePairWithoutExitAndReenablingEntersAgain) {
    // After 1 s the ball is at x = 0.
    Simulate(world, 1.0f);  // the ball is inside
    ASSERT_EQ(zone->Count("enter ball"), 1);
    BoxCollider& trigger = *world.Find("zone")->GetComponent<BoxCollider>();
    trigger.SetEnabled(false);
    // The ball drifts on to about x = 0.2, still within the zone's bounds. Enabling the trigger
    // again therefore gives a second enter, and the one exit comes when the ball finally leaves.
    Simulate(world, 0.1f);
    EXPECT_EQ(zone->Count("exit ball"), 0);
    EXPECT_EQ(ball->Count("exit zone"), 0);
    trigger.SetEnabled(true);
    Simulate(world, 1.5f);
    EXPECT_EQ(zone->Count("enter ball"), 2);
    EXPECT_EQ(zone->Count("exit ball"), 1);
}

// A pair that holds still is tested again at every step; whatever changes
// between two steps (the ball or the zone moved, turned, resized, replaced)
// is seen at the next one, as if the pair had never been tested before. The
// ball rests at the zone's +X face, overlapping it by a few centimetres, or
// lies two millimetres outside it, where Bullet still keeps a contact point
// for the pair (so that it is tested afresh at every step).
TEST(PhysicsTriggerAgain, APairTestedAgainSeesEveryChangeSinceTheLastStep) {
    struct Case {
        const char* what;
        float startX;  // the ball's centre; the zone's face is at x = 0.5 and the ball's radius 0.25
        void (*change)(World&);
        std::vector<std::string> next;  // what the zone hears in the two steps after the change
    };
    const Case cases[] = {
        {"the ball moved out by a hair", 0.72f, [](World& w) { w.Find("ball")->transform().SetPosition({0.752f, 0, 0}); },
         {"exit ball"}},
        {"the ball moved in", 0.752f, [](World& w) { w.Find("ball")->transform().SetPosition({0.72f, 0, 0}); },
         {"enter ball", "stay ball"}},
        {"the ball shrunk", 0.72f, [](World& w) { w.Find("ball")->GetComponent<SphereCollider>()->radius = 0.2f; },
         {"exit ball"}},
        {"the zone shrunk", 0.72f, [](World& w) { w.Find("zone")->GetComponent<BoxCollider>()->size = {0.9f, 1, 1}; },
         {"exit ball"}},
        {"the zone turned its corner to the ball", 0.752f,
         [](World& w) { w.Find("zone")->transform().SetRotation(Quat::Euler(0, 0, 45)); },
         {"enter ball", "stay ball"}},
        // The old ball's pair ends without an exit (it is gone); the new one lies clear.
        {"the ball replaced by a smaller one", 0.72f,
         [](World& w) {
             w.DestroyImmediate(w.Find("ball"));
             GameObject& b = w.CreateObject("ball");
             b.transform().SetPosition({0.72f, 0, 0});
             b.AddComponent<SphereCollider>().radius = 0.2f;
             b.AddComponent<Rigidbody>().useGravity = false;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject& z = StaticBox(w, "zone", {0, 0, 0}, {1, 1, 1});
        z.GetComponent<BoxCollider>()->isTrigger = true;
        auto& log = z.AddComponent<ContactLog>();
        GameObject& b = w.CreateObject("ball");
        b.transform().SetPosition({c.startX, 0, 0});
        b.AddComponent<SphereCollider>().radius = 0.25f;
        b.AddComponent<Rigidbody>().useGravity = false;
        Simulate(w, 0.1f);
        ASSERT_EQ(log.Count("enter ball"), c.startX < 0.75f ? 1 : 0);
        ASSERT_EQ(b.transform().position().x, c.startX) << "the ball holds still";
        c.change(w);
        const size_t seen = log.entries.size();
        w.Step(w.time().fixedDeltaTime);
        w.Step(w.time().fixedDeltaTime);
        std::vector<std::string> next;
        for (size_t i = seen; i < log.entries.size(); ++i) next.push_back(log.entries[i].what);
        EXPECT_EQ(next, c.next);
    }
}

TEST_F(PhysicsTrigger, HandlerMayDestroyTheOtherObject) {
    zone->destroyOtherOnEnter = true;
    Simulate(world, 2.5f);
    EXPECT_EQ(world.Find("ball"), nullptr);
    EXPECT_EQ(zone->Count("enter ball"), 1);
    EXPECT_EQ(zone->Count("exit ball"), 0);
}

// Both the receiver and the other object vanish in the middle of a notification. The zone and ball
// pointers dangle afterwards, so the checks go through the world instead.
TEST_F(PhysicsTrigger, HandlerMayDestroyBothObjectsAtOnce) {
    zone->destroyBothAtOnce = true;
    Simulate(world, 1.0f);
    EXPECT_EQ(world.Find("ball"), nullptr);
    EXPECT_EQ(world.Find("zone"), nullptr);
    // The ray runs along the ball's path through the zone, so a collider left behind in the
    // physics world would be hit.
    EXPECT_FALSE(Physics(world).Raycast({-5, 0, 0}, {1, 0, 0}, 10));
}

TEST_F(PhysicsTrigger, CharacterControllerWalkingThroughCounts) {
    // Leaves the player as the only visitor, as ExpectOneVisit requires of the log.
    world.Destroy(world.Find("ball"));
    Floor(world);
    GameObject& p = world.CreateObject("player");
    p.transform().SetPosition({-2, -0.5f, 0});
    auto& cc = p.AddComponent<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1;
    cc.center = {0, 0.5f, 0};
    for (int i = 0; i < 120; ++i) {
        // 120 moves of 2/60 m carry the player from x = -2 to x = 2, right through the zone. It
        // has no Rigidbody, yet its contacts are reported.
        cc.Move({2.0f / 60, -0.01f, 0});
        world.Step(1.0f / 60);
    }
    zone->ExpectOneVisit("player", 20);
}

// A body with a trigger skin resting on the floor: it hears the ground every
// step, also once the body has gone to sleep.
TEST(PhysicsTriggerOnBody, StaysWhileResting) {
    World w;
    GameObject& floor = Floor(w);
    floor.SetTag("Ground");
    GameObject& box = DynamicBox(w, "box", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f});
    auto& skin = box.AddComponent<BoxCollider>();
    skin.isTrigger = true;
    // Reaches (0.6 - 0.5) / 2 = 0.05 m past the solid box on each side, so it still overlaps the
    // floor when the box rests on it.
    skin.size = {0.6f, 0.6f, 0.6f};
    auto& log = box.AddComponent<ContactLog>();
    Simulate(w, 4);
    EXPECT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(log.Count("enter floor"), 1);
    EXPECT_EQ(log.Count("exit floor"), 0);
    int64_t lastStep = w.time().fixedStepCount;
    // The newest entry belongs to the last step run, so the stays did not stop when the body fell
    // asleep.
    EXPECT_EQ(log.entries.back().step, lastStep);
    EXPECT_GT(log.Count("stay floor"), 150);
}

TEST(PhysicsCollision, EnterOnceWhenABodyLands) {
    World w;
    auto& floorLog = Floor(w).AddComponent<ContactLog>();
    GameObject& box = DynamicBox(w, "box", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    auto& boxLog = box.AddComponent<ContactLog>();
    // Its underside is at 0.5 - 0.5 = 0, level with the floor's top, so two static colliders touch
    // while the box lands elsewhere.
    GameObject& shelf = StaticBox(w, "shelf", {3, 0.5f, 0}, {1, 1, 1});
    shelf.AddComponent<ContactLog>();
    Simulate(w, 2);
    EXPECT_EQ(boxLog.Count("collide floor"), 1);
    EXPECT_EQ(floorLog.Count("collide box"), 1);
    EXPECT_EQ(floorLog.entries.size(), 1u) << "static against static reports nothing";
    // A single entry also shows that a solid contact sends no trigger notifications.
    EXPECT_EQ(boxLog.entries.size(), 1u);
}

// A box lying in the floor as a plain collider becomes a body where it lies:
// it touches the floor at once and is pushed out of it.
TEST(PhysicsCollision, AColliderThatGainsABodyTouchesWhatItAlreadyOverlaps) {
    World w;
    auto& floorLog = Floor(w).AddComponent<ContactLog>();
    GameObject& box = StaticBox(w, "box", {0, 0.2f, 0}, {0.5f, 0.5f, 0.5f});
    Simulate(w, 0.5f);
    EXPECT_TRUE(floorLog.entries.empty());
    box.AddComponent<Rigidbody>();
    Simulate(w, 1);
    EXPECT_EQ(floorLog.Count("collide box"), 1);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace engine
