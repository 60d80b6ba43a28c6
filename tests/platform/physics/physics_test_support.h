#pragma once
// Small builders shared by the physics tests.

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_test {

// A static box collider centred at `position`.
inline GameObject& StaticBox(World& world, const char* name, Vec3 position, Vec3 size, int layer = 0) {
    GameObject& go = world.CreateObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().size = size;
    return go;
}

// A 20 x 20 floor whose top is at y = 0.
inline GameObject& Floor(World& world) {
    GameObject& go = world.CreateObject("floor");
    auto& box = go.AddComponent<BoxCollider>();
    box.center = {0, -0.5f, 0};
    box.size = {20, 1, 20};
    return go;
}

inline GameObject& DynamicBox(World& world, const char* name, Vec3 position, Vec3 size, float mass = 1) {
    GameObject& go = StaticBox(world, name, position, size);
    go.AddComponent<Rigidbody>().mass = mass;
    return go;
}

// Steps whole fixed steps of simulated time.
inline void Simulate(World& world, float seconds) {
    int steps = int(seconds / world.time().fixedDeltaTime + 0.5f);
    for (int i = 0; i < steps; ++i) world.Step(world.time().fixedDeltaTime);
}

inline PhysicsSystem& Physics(World& world) {
    return world.GetSystem<PhysicsSystem>();
}

}  // namespace engine::physics_test
