// The physics world mirrors only transforms that changed since it last looked
// (at them or at anything above them), and shares convex shapes between
// proxies and scene loads: neither may change what the simulation sees.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_test_support.h"
#include "platform/core/reflect.h"
#include "platform/physics/test_scene.h"

namespace engine {
namespace {

using namespace physics_test;

// Distance from a point 10 above (x, z) straight down to the first hit.
float DropDistance(World& world, float x, float z) {
    auto hit = Physics(world).Raycast({x, 10, z}, {0, -1, 0}, 20);
    return hit ? hit->distance : -1;
}

TEST(PhysicsTransformSync, StaticCollidersFollowEveryChangeAboveThem) {
    // A unit box under two levels of plain objects; each case changes
    // something above it and says where the box's top then is.
    struct Case {
        const char* name;
        std::function<void(GameObject& top, GameObject& middle, GameObject& other)> change;
        float x, topY;  // a point of the box's top after the change
    } cases[] = {
        {"top moved",
         [](GameObject& t, GameObject&, GameObject&) {
             t.transform().SetPosition({3, 1, 0});
         },
         3, 1.5f},
        {"middle moved locally",
         [](GameObject&, GameObject& m, GameObject&) {
             m.transform().SetLocalPosition({0, 2, 0});
         },
         0, 2.5f},
        {"top scaled",
         [](GameObject& t, GameObject&, GameObject&) {
             t.transform().SetLocalScale({1, 3, 1});
         },
         0, 1.5f},
        {"middle turned on its side",
         [](GameObject&, GameObject& m, GameObject&) {
             m.transform().SetLocalScale({1, 1, 4});
             m.transform().SetLocalEulerAngles({90, 0, 0});
         },
         0, 2},
        {"middle reparented",
         [](GameObject&, GameObject& m, GameObject& o) { m.transform().SetParent(&o.transform(), false); },
         -4, 0.5f},
        {"top written by field",
         [](GameObject& t, GameObject&, GameObject&) {
             std::string error;
             FieldList f = FieldsOf(t.transform());
             EXPECT_TRUE(f.Set("localPosition", Json::array({0, 4, 0}), t.world(), error)) << error;
         },
         0, 4.5f},
    };
    for (const Case& c : cases) {
        for (bool stepped : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (stepped ? ", after a step" : ", by a query"));
            World world;
            GameObject& top = world.CreateObject("top");
            GameObject& middle = world.CreateObject("middle", &top.transform());
            GameObject& box = world.CreateObject("box", &middle.transform());
            box.AddComponent<BoxCollider>();
            GameObject& other = world.CreateObject("other");
            other.transform().SetPosition({-4, 0, 0});
            world.Frames(3);
            ASSERT_FLOAT_EQ(DropDistance(world, 0, 0), 9.5f);
            c.change(top, middle, other);
            if (stepped) world.Frames(3);
            EXPECT_NEAR(DropDistance(world, c.x, 0), 10 - c.topY, 1e-4f);
            // Looking again changes nothing.
            world.Frames(2);
            EXPECT_NEAR(DropDistance(world, c.x, 0), 10 - c.topY, 1e-4f);
        }
    }
}

TEST(PhysicsTransformSync, OnlyWhatMovedIsLookedAtAndFreedObjectsAreNotAmongIt) {
    // Two boxes under one parent, a third on its own, a fourth that moves and
    // is freed before the physics looks: the changes of one frame reach
    // every box below them, nested changes once, and the freed one is gone.
    for (bool freedNow : {true, false}) {
        SCOPED_TRACE(freedNow ? "freed at once" : "destroyed at the end of the frame");
        World world;
        GameObject& parent = world.CreateObject("parent");
        GameObject& left = world.CreateObject("left", &parent.transform());
        left.transform().SetLocalPosition({-2, 0, 0});
        left.AddComponent<BoxCollider>();
        GameObject& right = world.CreateObject("right", &parent.transform());
        right.transform().SetLocalPosition({2, 0, 0});
        right.AddComponent<BoxCollider>();
        GameObject& alone = StaticBox(world, "alone", {6, 0, 0}, {1, 1, 1});
        GameObject& gone = StaticBox(world, "gone", {-6, 0, 0}, {1, 1, 1});
        world.Frames(2);
        ASSERT_FLOAT_EQ(DropDistance(world, -6, 0), 9.5f);

        parent.transform().SetPosition({0, 1, 0});
        left.transform().SetLocalPosition({-2, 2, 0});  // and below it, in the same frame
        gone.transform().SetPosition({-6, 3, 0});
        if (freedNow) {
            world.DestroyImmediate(&gone);
        } else {
            world.Destroy(&gone);
            world.Frames(1);
        }
        EXPECT_NEAR(DropDistance(world, -2, 0), 10 - 3.5f, 1e-4f) << "left: 1 from the parent, 2 of its own";
        EXPECT_NEAR(DropDistance(world, 2, 0), 10 - 1.5f, 1e-4f) << "right follows its parent";
        EXPECT_NEAR(DropDistance(world, 6, 0), 9.5f, 1e-4f) << "alone did not move";
        EXPECT_FLOAT_EQ(DropDistance(world, -6, 0), -1) << "the freed box is gone";
        // Only the one that moves afterwards is looked at again; the others stay where they were.
        alone.transform().SetPosition({6, 2, 0});
        world.Frames(2);
        EXPECT_NEAR(DropDistance(world, 6, 0), 10 - 2.5f, 1e-4f);
        EXPECT_NEAR(DropDistance(world, -2, 0), 10 - 3.5f, 1e-4f);
    }
}

// A floor and two coins with the same hull, one of them twice as thick
// through its scale, dropped with a spin.
void BuildCoins(World& w) {
    GameObject& floor = w.CreateObject("floor");
    auto& box = floor.AddComponent<BoxCollider>();
    box.center = {0, -0.5f, 0};
    box.size = {20, 1, 20};
    for (int k = 0; k < 2; ++k) {
        GameObject& coin = w.CreateObject(k == 0 ? "thin" : "thick");
        coin.transform().SetPosition({k * 1.0f, 0.5f, 0});
        coin.transform().SetLocalScale({1, k == 0 ? 1.0f : 2.0f, 1});
        auto& mesh = coin.AddComponent<MeshCollider>();
        mesh.convex = true;
        mesh.SetMesh(CoinHull(0.15f, 0.03f), {});
        auto& rb = coin.AddComponent<Rigidbody>();
        rb.angularDrag = 4;
        rb.AddTorque({3, 0, 5}, ForceMode::VelocityChange);
    }
}

TEST(PhysicsShapeSharing, ReloadedScenesSimulateAsTheFirstAndScalesStayApart) {
    World world;
    world.sceneRegistry().Register("coins", BuildCoins);
    auto run = [&] {
        world.LoadSceneNow("coins");
        Simulate(world, 3);
        std::vector<float> pose;
        for (const char* name : {"thin", "thick"}) {
            const Transform& t = world.Find(name)->transform();
            for (float v : {t.position().x, t.position().y, t.position().z, t.rotation().x, t.rotation().y,
                            t.rotation().z, t.rotation().w})
                pose.push_back(v);
        }
        return pose;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(run(), first) << "a reload builds nothing that moves differently";
    EXPECT_EQ(run(), first);
    // Each coin lies flat on its own thickness (half of 0.03 and of 0.06,
    // less what the hull's faceted rim gives away).
    EXPECT_NEAR(first[1], 0.015f, 3e-3f) << "the thin coin";
    EXPECT_NEAR(first[8], 0.03f, 3e-3f) << "the thick coin";
    EXPECT_GT(first[8], first[1] * 1.8f);
}

}  // namespace
}  // namespace engine
