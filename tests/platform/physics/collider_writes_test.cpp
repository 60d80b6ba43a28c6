// The physics world learns of collider writes as they are made (it no longer compares every collider each
// step): every kind of write, made after the collider's shape was built, shows in the next query, and the
// same goes for a write that arrives through the field reflection, a layer change, a new mesh, a collider
// carried by a body, and a collider whose shape could not be built before.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "physics_test_support.h"
#include "platform/core/reflect.h"

namespace engine {
namespace {

using physics_test::Physics;
using physics_test::StaticBox;

struct WriteCase {
    const char* name;
    // Builds the object 2 m ahead on +Z (a box of 0.2 m unless the case says otherwise).
    std::function<GameObject&(World&)> build;
    std::function<void(GameObject&, World&)> write;
    // The nearest hit of a ray from the origin along +Z (through layer mask 1 << 0, no triggers), before
    // and after the write: the distance, or nothing for a miss.
    std::optional<float> before, after;
};

GameObject& Box(World& w) {
    return StaticBox(w, "box", {0, 0, 2}, {0.2f, 0.2f, 0.2f});
}

std::optional<float> Cast(World& w) {
    auto hit = Physics(w).Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerBit(0), QueryTriggerInteraction::Ignore);
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
}

TEST(PhysicsColliderWrites, EveryWriteShowsInTheNextQuery) {
    const WriteCase cases[] = {
        {"box size", Box, [](GameObject& g, World&) { g.GetComponent<BoxCollider>()->size = {1, 1, 1}; }, 1.9f,
         1.5f},
        {"box centre", Box, [](GameObject& g, World&) { g.GetComponent<BoxCollider>()->center = {0, 0, -1}; },
         1.9f, 0.9f},
        {"box moved off the ray", Box,
         [](GameObject& g, World&) { g.GetComponent<BoxCollider>()->center = {0, 3, 0}; }, 1.9f, std::nullopt},
        {"made a trigger", Box, [](GameObject& g, World&) { g.GetComponent<BoxCollider>()->isTrigger = true; },
         1.9f, std::nullopt},
        {"trigger made solid",
         [](World& w) -> GameObject& {
             GameObject& g = Box(w);
             g.GetComponent<BoxCollider>()->isTrigger = true;
             return g;
         },
         [](GameObject& g, World&) { g.GetComponent<BoxCollider>()->isTrigger = false; }, std::nullopt, 1.9f},
        {"layer", Box, [](GameObject& g, World&) { g.SetLayer(3); }, 1.9f, std::nullopt},
        {"size through the reflection", Box,
         [](GameObject& g, World& w) {
             std::string error;
             ASSERT_TRUE(FieldsOf(*g.GetComponent<BoxCollider>()).Set("size", Json::array({1, 1, 1}), w, error))
                 << error;
         },
         1.9f, 1.5f},
        {"sphere radius",
         [](World& w) -> GameObject& {
             GameObject& g = w.CreateObject("sphere");
             g.transform().SetPosition({0, 0, 2});
             g.AddComponent<SphereCollider>().radius = 0.25f;
             return g;
         },
         [](GameObject& g, World&) { g.GetComponent<SphereCollider>()->radius = 1; }, 1.75f, 1.0f},
        {"capsule turned along the ray",
         [](World& w) -> GameObject& {
             GameObject& g = w.CreateObject("capsule");
             g.transform().SetPosition({0, 0, 2});
             auto& c = g.AddComponent<CapsuleCollider>();
             c.radius = 0.1f;
             c.height = 2;
             return g;
         },
         [](GameObject& g, World&) { g.GetComponent<CapsuleCollider>()->direction = 2; }, 1.9f, 1.0f},
        {"collider carried by a body",
         [](World& w) -> GameObject& {
             GameObject& g = Box(w);
             auto& body = g.AddComponent<Rigidbody>();
             body.useGravity = false;
             return g;
         },
         [](GameObject& g, World&) { g.GetComponent<BoxCollider>()->size = {1, 1, 1}; }, 1.9f, 1.5f},
        {"a new mesh",
         [](World& w) -> GameObject& {
             GameObject& g = w.CreateObject("mesh");
             g.transform().SetPosition({0, 0, 2});
             g.AddComponent<MeshCollider>();  // no triangles yet: nothing to hit
             return g;
         },
         [](GameObject& g, World&) {
             // A square across the ray, 0.5 m before the object.
             g.GetComponent<MeshCollider>()->SetMesh({{-1, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -0.5f}, {-1, 1, -0.5f}},
                                                     {0, 1, 2, 0, 2, 3});
         },
         std::nullopt, 1.5f},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& go = c.build(world);
        physics_test::Simulate(world, 0.1f);
        EXPECT_EQ(Cast(world).has_value(), c.before.has_value());
        if (c.before && Cast(world)) {
            EXPECT_NEAR(*Cast(world), *c.before, 1e-3f);
        }
        c.write(go, world);
        const std::optional<float> after = Cast(world);
        EXPECT_EQ(after.has_value(), c.after.has_value());
        if (c.after && after) {
            EXPECT_NEAR(*after, *c.after, 1e-3f);
        }
    }
}

// A write counts on the component, also when the value does not change; a copy starts its own count and
// its writes are its own.
TEST(PhysicsColliderWrites, WritesCountOnTheirOwnComponent) {
    World world;
    GameObject& go = Box(world);
    auto& box = *go.GetComponent<BoxCollider>();
    const uint32_t before = box.fieldWrites();
    box.size = box.size;
    box.center = {0, 0, 0};
    EXPECT_EQ(box.fieldWrites(), before + 2);
    GameObject& copy = world.Instantiate(go);
    auto& copied = *copy.GetComponent<BoxCollider>();
    copied.isTrigger = true;
    EXPECT_EQ(box.fieldWrites(), before + 2);
    EXPECT_EQ(copied.fieldWrites(), 1u);
    EXPECT_FALSE(box.isTrigger);
}

}  // namespace
}  // namespace engine
