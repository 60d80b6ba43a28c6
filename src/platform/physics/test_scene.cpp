#include "platform/physics/test_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

GameObject& Block(World& world, const char* name, Vec3 position, Vec3 size, NavMeshSourceKind kind) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().size = size;
    go.AddComponent<NavMeshSource>().kind = kind;
    return go;
}

}  // namespace

std::vector<Vec3> CoinHull(float radius, float thickness) {
    // Rings of points around the local Y axis whose profile is a half circle
    // across the thickness: a flat face on each side and a round rim, so that
    // the coin cannot come to rest standing on its edge. Bullet's hull margin
    // (5 mm) lies outside the points; the rings leave room for it.
    constexpr int kSegments = 16;
    constexpr float kMargin = 0.001f;
    float rim = std::max(thickness * 0.5f - kMargin, 1e-4f);
    std::vector<Vec3> points;
    for (float deg : {-90.0f, -45.0f, 0.0f, 45.0f, 90.0f}) {
        float a = deg * kDeg2Rad;
        float ringRadius = radius - kMargin - rim + rim * std::cos(a);
        float y = rim * std::sin(a);
        for (int k = 0; k < kSegments; ++k) {
            float t = float(k) * 2 * 3.14159265f / kSegments;
            points.push_back({ringRadius * std::cos(t), y, ringRadius * std::sin(t)});
        }
    }
    return points;
}

void BuildPhysicsTestScene(World& world) {
    GameObject& floor = world.CreateObject("floor");
    floor.SetTag("Ground");
    auto& floorBox = floor.AddComponent<BoxCollider>();
    floorBox.center = {0, -0.5f, 0};
    floorBox.size = {20, 1, 20};
    floor.AddComponent<NavMeshSource>().kind = NavMeshSourceKind::Walkable;

    Block(world, "obstacleA", {-4, 1, 0}, {2, 2, 2}, NavMeshSourceKind::Obstacle);
    Block(world, "obstacleB", {4, 1, 2}, {2, 2, 4}, NavMeshSourceKind::Obstacle);
    Block(world, "wall", {0, 1.5f, 8}, {16, 3, 0.5f}, NavMeshSourceKind::Obstacle).SetTag("Wall");

    GameObject& box = world.CreateObject("usableBox");
    box.SetLayer(9);
    box.transform().SetPosition({0, 0.25f, -3});
    box.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    box.AddComponent<Rigidbody>().mass = 2;

    GameObject& coin = world.CreateObject("coin");
    coin.SetTag("coin");
    coin.transform().SetPosition({2, 0.015f, -3});
    auto& disc = coin.AddComponent<MeshCollider>();
    disc.convex = true;
    disc.SetMesh(CoinHull(0.15f, 0.03f), {});
    coin.AddComponent<Rigidbody>().angularDrag = 4;

    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 1.6f, -10});
    camera.AddComponent<Camera>();
}

void RegisterPhysicsTestScene(SceneRegistry& registry) {
    registry.Register("physics-test", BuildPhysicsTestScene);
}

}  // namespace engine
