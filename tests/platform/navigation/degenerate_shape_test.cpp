// A walkable floor given a size the libraries cannot work with (zero, NaN,
// infinite, near the float limit): the bake, the physics step and the queries
// go on without it, with a warning, until its size is sound again.

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/test_scene.h"

namespace engine {
namespace {

int Warnings(Log& log, std::string_view part) {
    int n = 0;
    for (const LogLine& line : log.Drain())
        if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos) ++n;
    return n;
}

TEST(DegenerateShape, AFloorOfUnusableSizeIsLeftOutUntilItIsSoundAgain) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec3 scale;
        bool leftOutOfPhysics;  // a zero size is a tiny box to the physics, not a fault
    };
    const Case cases[] = {
        {"zero", {0, 0, 0}, false},
        {"flat to a line", {0, 1, 1}, false},
        {"NaN", {nan, 1, 1}, true},
        {"infinite", {1, inf, 1}, true},
        {"near the float limit", {3e38f, 3e38f, 3e38f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        RegisterPhysicsTestScene(world.sceneRegistry());
        ASSERT_TRUE(world.LoadSceneNow("physics-test"));
        auto& nav = world.GetSystem<NavigationSystem>();
        ASSERT_TRUE(nav.hasNavMesh());
        world.log().Drain();
        GameObject& floor = *world.FindByPath("floor");

        floor.transform().SetLocalScale(c.scale);
        nav.RequestRebake();
        world.Frames(300);
        EXPECT_FALSE(nav.hasNavMesh()) << "the floor was the only walkable ground";
        EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 5));
        EXPECT_TRUE(nav.CalculatePath({0, 0, -5}, {0, 0, 5}).empty());
        if (c.leftOutOfPhysics) {
            EXPECT_FALSE(world.GetSystem<PhysicsSystem>().Raycast({0, 5, -6}, {0, -1, 0})) << "no query hits it";
        }
        EXPECT_EQ(Warnings(world.log(), "\"floor\" is left out"), c.leftOutOfPhysics ? 2 : 1)
            << "navigation, and physics when it cannot use the size";
        nav.RequestRebake();
        world.Frames(2);
        EXPECT_EQ(Warnings(world.log(), "left out"), 0) << "said once while it stays so";

        floor.transform().SetLocalScale({1, 1, 1});
        nav.RequestRebake();
        world.Frames(2);
        EXPECT_TRUE(nav.hasNavMesh());
        EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 1));
        EXPECT_TRUE(world.GetSystem<PhysicsSystem>().Raycast({0, 5, -6}, {0, -1, 0}));
    }
}

}  // namespace
}  // namespace engine
