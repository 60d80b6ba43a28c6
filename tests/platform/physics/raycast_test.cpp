// Ray queries: nearest and all hits, reach, layer masks, triggers, and taps
// through the main camera.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "physics_test_support.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics_picker.h"
#include "platform/ui/event_system.h"

namespace engine {
namespace {

using namespace physics_test;

// Casts rays through small worlds of boxes whose faces lie at known distances, and checks which
// colliders come back, in what order and how far away. The first fixture shares one three-box
// scene along +Z, and tests that need other geometry build a World of their own. One test compares
// a world that has already cast a ray with a freshly built one, bit for bit, after the same change
// to both. The last fixture turns screen points into picks through a tagged camera, then follows a
// queued touch through the event system to a component's OnTap.
constexpr LayerMask kInteractable = 512;  // layer 9

// Two 0.2 m boxes on the +Z axis: "near" 1.0 ahead on layer 9, "far" 2.5
// ahead on layer 3, and a "trigger" volume 4.0 ahead on layer 9.
class PhysicsRaycast : public ::testing::Test {
protected:
    // Positions are box centres, so each near face lies 0.1 closer: at 0.9, 2.4 and 3.9 from the
    // origin. The distances in the tests below depend on that.
    void SetUp() override {
        StaticBox(world, "near", {0, 0, 1.0f}, {0.2f, 0.2f, 0.2f}, 9);
        StaticBox(world, "far", {0, 0, 2.5f}, {0.2f, 0.2f, 0.2f}, 3);
        GameObject& t = StaticBox(world, "trigger", {0, 0, 4.0f}, {0.2f, 0.2f, 0.2f}, 9);
        t.GetComponent<BoxCollider>()->isTrigger = true;
    }
    // Casts from the origin along the axis the boxes stand on. UseGlobal leaves the choice about
    // triggers to the system's queriesHitTriggers, while Ignore and Collide override it for this
    // one call.
    std::optional<RaycastHit> Cast(float reach, LayerMask mask = kAllLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        return Physics(world).Raycast({0, 0, 0}, {0, 0, 1}, reach, mask, q);
    }
    World world;
};

TEST_F(PhysicsRaycast, NearestHitCarriesColliderPointNormalAndDistance) {
    auto hit = Cast(10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "near");
    EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<BoxCollider>());
    // StaticBox adds a collider and no Rigidbody, so there is no body to report.
    EXPECT_EQ(hit->rigidbody, nullptr);
    // The centre at 1.0 less half the 0.2 depth gives 0.9. The ray starts at the origin and runs
    // straight along Z, so the distance and the point's z agree.
    EXPECT_NEAR(hit->distance, 0.9f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 0.9f, 1e-3f);
    // The normal points out of the face that was hit, back towards the ray's origin.
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
}

// The layer 3 mask takes "near" out of the way, so reach alone decides: 2.39 stops 0.01 short of
// the face and 2.41 ends 0.01 inside the box.
TEST_F(PhysicsRaycast, ReachIsMeasuredFromTheOrigin) {
    // The near face of "far" lies 2.4 from the origin.
    EXPECT_EQ(Cast(2.39f, LayerBit(3)), std::nullopt);
    EXPECT_TRUE(Cast(2.41f, LayerBit(3)));
}

TEST_F(PhysicsRaycast, ObjectBeyondReachIsNotHit) {
    // The selection case: reach 1.6, an object whose face is 1.7 away.
    World w;
    StaticBox(w, "shelf", {0, 0, 1.8f}, {0.2f, 0.2f, 0.2f}, 9);
    EXPECT_EQ(Physics(w).Raycast({0, 0, 0}, {0, 0, 1}, 1.6f, kInteractable), std::nullopt);
    EXPECT_TRUE(Physics(w).Raycast({0, 0, 0}, {0, 0, 1}, 1.8f, kInteractable));
}

TEST_F(PhysicsRaycast, LayerMaskSelectsLayers) {
    struct Case {
        LayerMask mask;
        const char* nearest;  // null: no hit
    };
    // A collider outside the mask does not block the ray either: with layer 3 alone, "far" is
    // found straight through "near". With both layers the nearer box wins, and an empty mask finds
    // nothing.
    for (Case c : {Case{kAllLayers, "near"}, Case{kInteractable, "near"}, Case{LayerBit(3), "far"},
                   Case{LayerBit(3) | LayerBit(9), "near"}, Case{LayerBit(0), nullptr}, Case{0, nullptr}}) {
        SCOPED_TRACE(c.mask);
        auto hit = Cast(10, c.mask);
        if (!c.nearest) {
            EXPECT_EQ(hit, std::nullopt);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->gameObject->name(), c.nearest);
        }
    }
}

// A signed 32-bit mask holding only bit 31 is negative, so a test such as mask > 0 would lose this
// layer. The complement keeps the other 31 bits and must miss the box.
TEST_F(PhysicsRaycast, TopLayerIsTheSignBit) {
    World w;
    StaticBox(w, "top", {0, 0, 1}, {0.2f, 0.2f, 0.2f}, 31);
    EXPECT_TRUE(Physics(w).Raycast({0, 0, 0}, {0, 0, 1}, 5, LayerBit(31)));
    EXPECT_EQ(Physics(w).Raycast({0, 0, 0}, {0, 0, 1}, 5, ~LayerBit(31)), std::nullopt);
}

TEST_F(PhysicsRaycast, AllHitsAreSortedNearestFirst) {
    // Created far to near, so that sorting is not an accident of creation order.
    World w;
    for (float z : {5.0f, 2.0f, 3.5f, 1.0f}) StaticBox(w, "b", {0, 0, z}, {0.2f, 0.2f, 0.2f});
    auto hits = Physics(w).RaycastAll({{0, 0, 0}, {0, 0, 1}}, 10);
    // Must stop the test on a wrong count, because the loop below indexes the four expected values
    // by hit number.
    ASSERT_EQ(hits.size(), 4u);
    // The sorted centres 1.0, 2.0, 3.5 and 5.0, each less the half depth of 0.1.
    float expected[] = {0.9f, 1.9f, 3.4f, 4.9f};
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, expected[i], 1e-3f);
}

TEST_F(PhysicsRaycast, TriggersAreHitUnlessExcluded) {
    // The mask drops "far", which leaves "near" at 0.9 and the trigger at 3.9, in that order.
    auto all = Physics(world).RaycastAll({{0, 0, 0}, {0, 0, 1}}, 10, kInteractable);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject->name(), "trigger");
    auto solid =
        Physics(world).RaycastAll({{0, 0, 0}, {0, 0, 1}}, 10, kInteractable, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(solid.size(), 1u);
    // From here the default mode skips triggers, while an explicit Collide still finds both. The
    // flag is set on the fixture's own world, so it does not carry over into other tests.
    Physics(world).queriesHitTriggers = false;
    EXPECT_EQ(Physics(world).RaycastAll({{0, 0, 0}, {0, 0, 1}}, 10, kInteractable).size(), 1u);
    EXPECT_EQ(Physics(world)
                  .RaycastAll({{0, 0, 0}, {0, 0, 1}}, 10, kInteractable, QueryTriggerInteraction::Collide)
                  .size(),
              2u);
}

TEST_F(PhysicsRaycast, RayStartingInsideAColliderDoesNotHitIt) {
    // The origin is the exact centre of "near", so its far face lies ahead of the ray and must not
    // count as a hit.
    auto hit = Physics(world).Raycast({0, 0, 1.0f}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "far");
}

// A ray from inside a round shape (a camera in the player's capsule) neither hits it nor stops at it:
// the nearest hit is what lies beyond, as among all hits.
TEST_F(PhysicsRaycast, AShapeTheRayStartsInHidesNothingBehindIt) {
    struct Case {
        const char* shape;
        void (*add)(GameObject&);
    };
    const Case cases[] = {
        {"box", [](GameObject& go) { go.AddComponent<BoxCollider>().size = Vec3{0.6f, 2, 0.6f}; }},
        {"sphere", [](GameObject& go) { go.AddComponent<SphereCollider>().radius = 0.4f; }},
        {"capsule",
         [](GameObject& go) {
             auto& capsule = go.AddComponent<CapsuleCollider>();
             capsule.radius = 0.4f;
             capsule.height = 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        World w;
        StaticBox(w, "goods", {0, 0, 1.5f}, {0.2f, 0.2f, 0.2f}, 9);
        GameObject& body = w.CreateObject("body");
        c.add(body);
        // The ray starts 0.2 up, inside each of the three shapes, and sinks 0.1 for each unit of
        // z. At the goods' front face, z = 1.4, it is at y = 0.06, within the box's half height of
        // 0.1.
        auto all = Physics(w).RaycastAll({{0, 0.2f, 0}, {0, -0.1f, 1}}, 10);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].gameObject->name(), "goods");
        auto nearest = Physics(w).Raycast({0, 0.2f, 0}, {0, -0.1f, 1}, 10);
        ASSERT_TRUE(nearest);
        EXPECT_EQ(nearest->gameObject->name(), "goods");
        // The direction is slightly longer than one, so the two queries are compared with each
        // other and not with a hand-written distance.
        EXPECT_NEAR(nearest->distance, all[0].distance, 1e-4f);
    }
}

// Moves and disabling are queried at once, with no frame between; only the removal is given a
// frame. Moved to z = 2, "near" has its face at 1.9, still ahead of "far" at 2.4. Once both boxes
// are gone, the trigger is the nearest hit.
TEST_F(PhysicsRaycast, SeesMovesDisablingAndRemovalWithoutAStep) {
    GameObject* nearObj = world.Find("near");
    nearObj->transform().SetPosition({0, 5, 1});
    EXPECT_EQ(Cast(10)->gameObject->name(), "far");
    nearObj->transform().SetPosition({0, 0, 2});
    EXPECT_EQ(Cast(10)->gameObject->name(), "near");
    nearObj->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Cast(10)->gameObject->name(), "far");
    world.Destroy(world.Find("far"));
    world.Frames(1);
    EXPECT_EQ(Cast(10)->gameObject->name(), "trigger");
}

// A ray cast again remembers the exact test of each object it met (the camera's ray repeats while the
// player stands still): whatever changed in between, the hits are those of a world that never saw the ray
// before, to the bit.
TEST(PhysicsRaycastAgain, AnswersAsAWorldThatNeverCastIt) {
    // Builds the same objects in the same order each time, so two worlds differ only in whether
    // the ray was cast before the change.
    auto build = [](World& w) {
        StaticBox(w, "a", {0, 0, 1}, {0.4f, 0.4f, 0.4f}, 9);
        StaticBox(w, "b", {0.05f, 0, 2}, {0.5f, 0.3f, 0.2f}, 9).transform().SetRotation(Quat::Euler({0, 30, 10}));
        GameObject& ball = w.CreateObject("ball");
        ball.SetLayer(9);
        ball.transform().SetPosition({0, 0.1f, 3});
        ball.AddComponent<SphereCollider>().radius = 0.3f;
        // A body of two boxes: which child was hit is part of the answer.
        GameObject& pair = StaticBox(w, "pair", {0, 0, 4}, {0.3f, 0.3f, 0.3f}, 9);
        pair.AddComponent<BoxCollider>().center = Vec3{0.1f, 0, 0.6f};
        pair.AddComponent<Rigidbody>().isKinematic = true;
        StaticBox(w, "screen", {0, 0, 6}, {2, 2, 0.1f}, 9).GetComponent<BoxCollider>()->isTrigger = true;
    };
    struct Case {
        const char* name;
        void (*change)(World&);
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    };
    const Case cases[] = {
        {"nothing changes", [](World&) {}},
        {"a box moves along the ray", [](World& w) { w.Find("a")->transform().SetPosition({0, 0, 1.5f}); }},
        {"a box turns in place", [](World& w) { w.Find("b")->transform().SetRotation(Quat::Euler({0, 75, 10})); }},
        {"a box is resized", [](World& w) { w.Find("a")->GetComponent<BoxCollider>()->size = Vec3{0.8f, 0.4f, 0.4f}; }},
        {"a collider is switched off", [](World& w) { w.Find("ball")->GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"an object goes and a larger one takes its place",
         [](World& w) {
             // The new box's front face is at 0.7 where the old one's was at 0.8, so a remembered
             // answer would show in the distance.
             w.DestroyImmediate(w.Find("a"));
             StaticBox(w, "a", {0, 0, 1}, {0.6f, 0.6f, 0.6f}, 9);
         }},
        {"an object goes and the same one comes back",
         [](World& w) {
             // The new object may be given the address of the one just destroyed, so an address
             // alone cannot tell them apart. Here the right answer is the same as before.
             w.DestroyImmediate(w.Find("a"));
             StaticBox(w, "a", {0, 0, 1}, {0.4f, 0.4f, 0.4f}, 9);
         }},
        {"a layer leaves the mask", [](World& w) { w.Find("b")->SetLayer(3); }},
        {"a child collider of the body moves",
         [](World& w) { w.Find("pair")->GetComponents<BoxCollider>()[1]->center = Vec3{-0.05f, 0, 0.5f}; }},
        {"a collider becomes a trigger that the ray ignores",
         [](World& w) { w.Find("ball")->GetComponent<SphereCollider>()->isTrigger = true; },
         QueryTriggerInteraction::Ignore},
    };
    // Slightly off centre and sloped, so the ray meets the ball and the turned box obliquely.
    const Ray ray{{0.02f, 0.01f, 0}, {0, 0.01f, 1}};
    auto cast = [&](World& w, QueryTriggerInteraction triggers) {
        // Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as different.
        // Objects are told apart by name, since pointers differ between worlds.
        std::vector<std::tuple<std::string, uint32_t, uint32_t, uint32_t, uint32_t, uint64_t>> out;
        for (const RaycastHit& h : Physics(w).RaycastAll(ray, 10, kInteractable, triggers)) {
            // The hit collider's index among its object's colliders, which can be compared across
            // worlds and tells the pair's two boxes apart.
            size_t child = 0;
            const auto colliders = h.gameObject->GetComponents<Collider>();
            while (child < colliders.size() && colliders[child] != h.collider) ++child;
            out.emplace_back(h.gameObject->name(), std::bit_cast<uint32_t>(h.distance),
                             std::bit_cast<uint32_t>(h.normal.x), std::bit_cast<uint32_t>(h.normal.y),
                             std::bit_cast<uint32_t>(h.normal.z), child);
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World seen;
        build(seen);
        // This cast must come before the change, so that the world has something to remember.
        const auto before = cast(seen, c.triggers);
        // a, b, ball, both boxes of the pair, and the trigger screen unless triggers are ignored.
        ASSERT_EQ(before.size(), c.triggers == QueryTriggerInteraction::Ignore ? 5u : 6u);
        EXPECT_EQ(cast(seen, c.triggers), before) << "cast again at once";
        c.change(seen);
        World fresh;
        build(fresh);
        c.change(fresh);
        EXPECT_EQ(cast(seen, c.triggers), cast(fresh, c.triggers));
    }
}

// A zero direction has no length to normalise by, and a reach of zero or less covers no distance.
// Each must give an empty result even though boxes stand ahead.
TEST_F(PhysicsRaycast, DegenerateRaysHitNothing) {
    EXPECT_EQ(Physics(world).Raycast({0, 0, 0}, {0, 0, 0}, 10), std::nullopt);
    EXPECT_EQ(Cast(0), std::nullopt);
    EXPECT_EQ(Cast(-1), std::nullopt);
}

// Taps: the picker casts from the main camera through the screen point.
class PhysicsPickerTest : public ::testing::Test {
protected:
    // The camera is left at its default pose, and "center" stands in the middle of the 1000 x 500
    // screen. "bare" has no collider, so it can be aimed at but not picked.
    void SetUp() override {
        world.SetScreenSize({1000, 500});
        GameObject& cam = world.CreateObject("cam");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        StaticBox(world, "center", {0, 0, 5}, {1, 1, 1});
        StaticBox(world, "left", {-3, 0, 5}, {1, 1, 1}, 9);
        world.CreateObject("bare").transform().SetPosition({3, 0, 5});
    }
    PhysicsPicker& picker() { return Physics(world).picker(); }
    // Projects a world point to its pixel first, so the tests need no figures for the field of
    // view.
    GameObject* PickAt(Vec3 p) {
        Vec3 s = camera->WorldToScreenPoint(p);
        return picker().Pick({s.x, s.y});
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(PhysicsPickerTest, PicksTheObjectUnderTheScreenPoint) {
    EXPECT_EQ(picker().Pick({500, 250}), world.Find("center"));
    EXPECT_EQ(PickAt({-3, 0, 4.5f}), world.Find("left"));
    EXPECT_EQ(PickAt({3, 0, 5}), nullptr);
    EXPECT_EQ(picker().Pick({999, 499}), nullptr);
}

TEST_F(PhysicsPickerTest, LayerMaskAndReachLimitPicks) {
    picker().layerMask = LayerBit(9);
    EXPECT_EQ(picker().Pick({500, 250}), nullptr);
    EXPECT_EQ(PickAt({-3, 0, 4.5f}), world.Find("left"));
    // The mask is restored so that only the far plane can cause the miss: the face of "center" is
    // at 4.5, beyond 4.
    picker().layerMask = kAllLayers;
    camera->farClipPlane = 4;
    EXPECT_EQ(picker().Pick({500, 250}), nullptr);
}

TEST_F(PhysicsPickerTest, NothingIsPickedWithoutAMainCamera) {
    camera->gameObject().SetTag("Untagged");
    EXPECT_EQ(picker().Pick({500, 250}), nullptr);
}

// A finger tap that misses the interface reaches the object's OnTap.
TEST_F(PhysicsPickerTest, FingerTapReachesTheObjectUnderIt) {
    struct TapCount : Component {
        ENGINE_COMPONENT(TapCount)
        int taps = 0;
        void OnTap() override { ++taps; }
    };
    auto& center = world.Find("center")->AddComponent<TapCount>();
    auto& left = world.Find("left")->AddComponent<TapCount>();
    // The event system already uses the physics picker without the test connecting them.
    ASSERT_EQ(world.GetSystem<EventSystem>().picker(), &picker());
    Input& input = world.GetSystem<Input>();
    // Press and release fall on the same pixel, so the touch does not move between them.
    input.QueueTouch(0, TouchPhase::Began, {500, 250});
    input.QueueTouch(0, TouchPhase::Ended, {500, 250});
    world.Frames(3);
    EXPECT_EQ(center.taps, 1);
    EXPECT_EQ(left.taps, 0);
    // TapObject names its target instead of a screen point. It reaches "left", which the finger
    // missed, and reports failure for "bare", which has neither a collider nor a TapCount.
    EXPECT_TRUE(world.GetSystem<EventSystem>().TapObject(*world.Find("left")).ok);
    EXPECT_EQ(left.taps, 1);
    EXPECT_FALSE(world.GetSystem<EventSystem>().TapObject(*world.Find("bare")).ok);
}

// IsTappable and Pick must agree: once the collider is disabled, the object is refused by both.
TEST_F(PhysicsPickerTest, TappableMeansAnActiveEnabledCollider) {
    GameObject& center = *world.Find("center");
    EXPECT_TRUE(picker().IsTappable(center));
    EXPECT_FALSE(picker().IsTappable(*world.Find("bare")));
    center.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(picker().IsTappable(center));
    EXPECT_EQ(picker().Pick({500, 250}), nullptr);
}

}  // namespace
}  // namespace engine
