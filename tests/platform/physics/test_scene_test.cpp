// The "physics-test" scene: it registers, loads, settles, and its objects can
// be found, tapped and walked around.

#include "platform/physics/test_scene.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_picker.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

// Registers the scene, loads it by name, and checks its objects, their rest after a second, a pick
// through the main camera and the navigation mesh. Registration has to come before the load, which
// looks the scene up by its name.
TEST(PhysicsTestScene, LoadsSettlesAndAnswersTaps) {
    World w;
    RegisterPhysicsTestScene(w.sceneRegistry());
    ASSERT_TRUE(w.LoadSceneNow("physics-test"));
    for (const char* name : {"floor", "obstacleA", "obstacleB", "wall", "usableBox", "coin", "Main Camera"})
        EXPECT_NE(w.Find(name), nullptr) << name;
    EXPECT_EQ(w.Find("usableBox")->layer(), 9);
    EXPECT_EQ(w.FindWithTag("coin"), w.Find("coin"));
    EXPECT_EQ(w.FindWithTag("Wall"), w.Find("wall"));
    ASSERT_NE(Camera::main(w), nullptr);

    // Time must pass before the heights are read, so that they show where the bodies rest and not
    // just where they were placed.
    w.RunFor(1);
    GameObject& box = *w.Find("usableBox");
    GameObject& coin = *w.Find("coin");
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.01f) << "nothing moves at rest";
    EXPECT_NEAR(coin.transform().position().y, 0.015f, 0.005f);
    EXPECT_LT(coin.GetComponent<Rigidbody>()->velocity().Length(), 0.01f);

    Camera& cam = *Camera::main(w);
    Vec3 s = cam.WorldToScreenPoint(box.transform().position());
    // The box's centre is projected to the screen and cast back, so the pick succeeds only if no
    // other collider covers the box on that line.
    EXPECT_EQ(w.GetSystem<PhysicsSystem>().picker().Pick({s.x, s.y}), &box);
    EXPECT_TRUE(w.GetSystem<NavigationSystem>().hasNavMesh());
}

}  // namespace
}  // namespace engine
