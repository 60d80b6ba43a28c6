// Bakes remembered by their exact input: a second world that loads the same scene takes the mesh baked by
// the first instead of baking, and its paths are exactly those of a fresh bake; any change of the input
// (geometry or settings) bakes afresh.

#include "platform/navigation/nav_bake_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/test_scene.h"

namespace engine {
namespace {

struct Room {
    World world;
    NavigationSystem* nav = nullptr;
    Room() {
        RegisterPhysicsTestScene(world.sceneRegistry());
        world.LoadSceneNow("physics-test");
        nav = &world.GetSystem<NavigationSystem>();
    }
    // A route around both obstacles of the test room.
    std::vector<Vec3> Route() { return nav->CalculatePath({-6, 0, -4}, {6, 0, 6}); }
};

TEST(NavBakeCache, TheSameInputReusesTheMeshWithTheSamePaths) {
    NavBakeCache& cache = NavBakeCache::Shared();
    cache.Clear();
    std::vector<Vec3> fresh;
    {
        Room first;
        ASSERT_TRUE(first.nav->hasNavMesh());
        fresh = first.Route();
        ASSERT_GT(fresh.size(), 2u);
    }
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(cache.hits(), 0u);

    Room second;
    ASSERT_TRUE(second.nav->hasNavMesh());
    EXPECT_EQ(cache.hits(), 1u) << "the second world's bake comes from memory";
    EXPECT_EQ(cache.misses(), 1u);
    const std::vector<Vec3> cached = second.Route();
    ASSERT_EQ(cached.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_TRUE(cached[i] == fresh[i]) << "corner " << i;

    // Other settings are another input.
    second.nav->settings.agentRadius = 0.3f;
    second.nav->RequestRebake();
    second.nav->EnsureBaked();
    EXPECT_EQ(cache.misses(), 2u);
}

TEST(NavBakeCache, TheKeyCoversEveryNumberOfTheInput) {
    NavBakeInput a;
    a.verts = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    a.tris = {0, 2, 1};
    a.obstacles.push_back({{0.2f, 0, 0.2f, 0.4f, 0, 0.2f, 0.2f, 0, 0.4f}, 0, 1});
    const NavMeshBuildSettings s;
    const uint64_t base = NavBakeCache::Hash(a, s);
    EXPECT_EQ(NavBakeCache::Hash(a, s), base);

    NavBakeInput moved = a;
    moved.verts[3] = 1.0001f;
    NavBakeInput rewound = a;
    rewound.tris = {0, 1, 2};
    NavBakeInput taller = a;
    taller.obstacles[0].ymax = 2;
    NavBakeInput noObstacle = a;
    noObstacle.obstacles.clear();
    NavMeshBuildSettings climb;
    climb.agentClimb = 0.5f;
    for (const NavBakeInput* changed : {&moved, &rewound, &taller, &noObstacle})
        EXPECT_NE(NavBakeCache::Hash(*changed, s), base);
    EXPECT_NE(NavBakeCache::Hash(a, climb), base);
}

}  // namespace
}  // namespace engine
