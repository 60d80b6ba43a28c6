// Agents on the baked mesh: routes around obstacles, the pending-path rule,
// arrival, unreachable targets, re-baking, pooling and pausing.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/test_scene.h"

namespace engine {
namespace {

float PathLength(const std::vector<Vec3>& corners) {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += Vec3::Distance(corners[i - 1], corners[i]);
    return sum;
}

float Flat(Vec3 a, Vec3 b) {
    return Vec3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// The physics test room: obstacleA spans x -5..-3, z -1..1; obstacleB spans
// x 3..5, z 0..4; the wall spans x -8..8, z 7.75..8.25.
class NavAgent : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTestScene(world.sceneRegistry());
        ASSERT_TRUE(world.LoadSceneNow("physics-test"));
        nav = &world.GetSystem<NavigationSystem>();
    }
    NavMeshAgent& Spawn(Vec3 at, const char* name = "walker") {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
    // Frames until the agent stops with its path done, at most `seconds`.
    bool WalkUntilArrived(NavMeshAgent& a, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            world.Frames(1);
            if (!a.pathPending() && a.hasPath() && a.remainingDistance() <= a.stoppingDistance &&
                a.velocity().SqrLength() == 0)
                return true;
        }
        return false;
    }
    World world;
    NavigationSystem* nav = nullptr;
};

TEST_F(NavAgent, SceneLoadBakesAMeshAndPlacesAgents) {
    EXPECT_TRUE(nav->hasNavMesh());
    NavMeshAgent& a = Spawn({0, 0.7f, -5});
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(a.transform().position().y, 0, 0.2f) << "snapped down onto the floor";
    EXPECT_FALSE(Spawn({0, 0, 40}, "far").isOnNavMesh());
    // The floor edges and the obstacles keep the agent radius (the mesh lies
    // within a voxel of the floor's top).
    auto onMesh = [&](Vec3 p) {
        auto at = nav->SamplePosition(p, 0.25f);
        return at && Flat(*at, p) < 0.01f;
    };
    EXPECT_TRUE(onMesh({0, 0, -5}));
    EXPECT_FALSE(onMesh({-4, 0, 0})) << "inside obstacleA";
    EXPECT_FALSE(onMesh({-4, 0, 1.2f})) << "closer to obstacleA than the radius";
    EXPECT_TRUE(onMesh({-4, 0, 1.8f}));
    EXPECT_FALSE(onMesh({9.8f, 0, -5})) << "at the floor's edge";
    EXPECT_FALSE(nav->SamplePosition({0, 0, 40}, 5)) << "nothing within reach";
}

// A scene's mesh is there when its first component wakes, even one that
// wakes before the floor's source does.
TEST_F(NavAgent, ReloadedSceneIsBakedBeforeItsAgentsWake) {
    struct Walker : Component {
        ENGINE_COMPONENT(Walker)
        bool placedOnAwake = false;
        void Awake() override {
            placedOnAwake =
                world().GetSystem<NavigationSystem>().SamplePosition({0, 0, -5}, 0.3f).has_value();
        }
    };
    world.sceneRegistry().Register("walker-room", [](World& w) {
        w.CreateObject("walker").AddComponent<Walker>();  // wakes before the floor
        BuildPhysicsTestScene(w);
    });
    ASSERT_TRUE(world.LoadSceneNow("walker-room"));
    EXPECT_TRUE(world.Find("walker")->GetComponent<Walker>()->placedOnAwake);
    NavMeshAgent& a = Spawn({-4, 0, -3});
    a.SetDestination({-4, 0, 3});
    ASSERT_TRUE(WalkUntilArrived(a, 6));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavAgent, PathIsPendingUntilTheNextFrame) {
    NavMeshAgent& a = Spawn({-4, 0, -3});
    world.Frames(1);
    EXPECT_TRUE(a.SetDestination({-4, 0, 3}));
    EXPECT_TRUE(a.pathPending());
    EXPECT_FALSE(a.hasPath());
    world.Frames(1);
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(a.remainingDistance(), 6);
}

// A request made during a frame's Update is computed in the following frame,
// so that code which waits "until not pending and arrived" cannot see a
// stale arrival in the frame of its request.
TEST_F(NavAgent, RequestDuringUpdateIsNotComputedInThatFrame) {
    struct Requester : Component {
        ENGINE_COMPONENT(Requester)
        NavMeshAgent* agent = nullptr;
        int64_t requestAt = -1;
        bool pendingSeenInFrame = false;
        void Update() override {
            if (world().time().frameCount == requestAt) agent->SetDestination({3, 0, -6});
        }
        void LateUpdate() override {
            if (world().time().frameCount == requestAt) pendingSeenInFrame = agent->pathPending();
        }
    };
    NavMeshAgent& a = Spawn({0, 0, -6});
    auto& r = a.gameObject().AddComponent<Requester>();
    r.agent = &a;
    r.requestAt = world.time().frameCount + 2;
    world.Frames(2);
    EXPECT_TRUE(r.pendingSeenInFrame);
    EXPECT_TRUE(a.pathPending());
    world.Frames(1);
    EXPECT_FALSE(a.pathPending());
}

TEST_F(NavAgent, WalksAroundAnObstacleAndArrivesExactly) {
    Vec3 start{-4, 0, -3}, goal{-4, 0, 3};  // obstacleA lies between
    NavMeshAgent& a = Spawn(start);
    ASSERT_TRUE(a.SetDestination(goal));
    world.Frames(1);
    ASSERT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_GT(PathLength(a.pathCorners()), Flat(start, goal) + 0.5f);
    EXPECT_GE(a.pathCorners().size(), 3u);
    float closest = 1e9f;
    float rest = a.remainingDistance();
    for (int i = 0; i < 600 && !(a.remainingDistance() == 0 && a.velocity().SqrLength() == 0); ++i) {
        world.Frames(1);
        Vec3 p = a.transform().position();
        // Distance to obstacleA's footprint (x -5..-3, z -1..1).
        float dx = std::max({-5 - p.x, 0.0f, p.x + 3}), dz = std::max({-1 - p.z, 0.0f, p.z - 1});
        closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
        EXPECT_LE(a.remainingDistance(), rest + 1e-3f) << "it only gets closer";
        rest = a.remainingDistance();
    }
    EXPECT_EQ(a.remainingDistance(), 0);
    EXPECT_EQ(Flat(a.transform().position(), goal), 0);
    // Corners of the eroded outline are simplified by up to about a voxel.
    EXPECT_GT(closest, 0.25f) << "kept about its radius from the obstacle";
    // It faces the way it went: the last leg heads along +Z or sideways, never back.
    EXPECT_GT(Vec3::Dot(a.transform().forward(), {0, 0, 1}), -0.1f);
    EXPECT_TRUE(a.hasPath());
    EXPECT_FALSE(a.pathPending());
}

TEST_F(NavAgent, StopsWithinTheStoppingDistance) {
    NavMeshAgent& a = Spawn({0, 0, -6});
    a.stoppingDistance = 1.5f;
    a.SetDestination({0, 0, 2});
    ASSERT_TRUE(WalkUntilArrived(a, 6));
    EXPECT_LE(a.remainingDistance(), 1.5f);
    EXPECT_GT(a.remainingDistance(), 1.4f) << "it does not walk on past the stopping distance";
    EXPECT_NEAR(Flat(a.transform().position(), {0, 0, 2}), 1.5f, 0.1f);
}

TEST_F(NavAgent, TenAgentsAllArrive) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        NavMeshAgent& a = Spawn({-8 + 1.6f * i, 0, -6});
        a.speed = 3 + 0.2f * i;
        a.SetDestination({7 - 1.5f * i, 0, 6});
        agents.push_back(&a);
    }
    world.RunFor(12);
    for (NavMeshAgent* a : agents) {
        SCOPED_TRACE(a->speed);
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
        EXPECT_EQ(a->remainingDistance(), 0);
        EXPECT_EQ(Flat(a->transform().position(), a->destination()), 0);
        EXPECT_LT(Flat(a->destination(), a->destination()), 1e-4f);
    }
}

TEST_F(NavAgent, UnreachableTargetsEndAtTheNearestReachablePoint) {
    struct Case {
        const char* what;
        Vec3 target;
        Vec3 expectedNear;  // where the agent should end up, roughly
        float tolerance;
    };
    for (Case c : {Case{"inside obstacleA", {-4, 1, 0.5f}, {-4, 0, 1.5f}, 0.3f},
                   Case{"off the floor", {0, 0, -40}, {0, 0, -9.5f}, 0.3f},
                   Case{"far above the floor", {2, 30, -5}, {2, 0, -5}, 0.1f}}) {
        SCOPED_TRACE(c.what);
        NavMeshAgent& a = Spawn({2, 0, -2});
        ASSERT_TRUE(a.SetDestination(c.target));
        ASSERT_TRUE(WalkUntilArrived(a, 10));
        EXPECT_LT(Flat(a.transform().position(), c.expectedNear), c.tolerance);
        world.Destroy(&a.gameObject());
        world.Frames(1);
    }
}

TEST_F(NavAgent, WalledOffTargetGivesAPartialPathThatStillArrives) {
    // A closed pen of four walls around (-6, -6): inside is an island that
    // the agent cannot reach.
    auto wall = [&](Vec3 at, Vec3 size) {
        GameObject& g = world.CreateObject("pen");
        g.transform().SetPosition(at);
        g.AddComponent<BoxCollider>().size = size;
        g.AddComponent<NavMeshSource>().kind = NavMeshSourceKind::Obstacle;
    };
    wall({-6, 1, -3.5f}, {5.4f, 2, 0.4f});
    wall({-6, 1, -8.5f}, {5.4f, 2, 0.4f});
    wall({-3.5f, 1, -6}, {0.4f, 2, 5.4f});
    wall({-8.5f, 1, -6}, {0.4f, 2, 5.4f});
    NavMeshAgent& a = Spawn({0, 0, -6});
    world.Frames(1);
    ASSERT_TRUE(nav->SamplePosition({-6, 0, -6}, 0.1f)) << "the island is on the mesh";
    a.SetDestination({-6, 0, -6});
    ASSERT_TRUE(WalkUntilArrived(a, 10));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial);
    Vec3 p = a.transform().position();
    bool inPen = p.x > -8.3f && p.x < -3.7f && p.z > -8.3f && p.z < -3.7f;
    EXPECT_FALSE(inPen);
    // The reachable points nearest the target lie a radius outside the
    // middle of a wall: 2.5 + 0.2 + 0.5 away.
    EXPECT_NEAR(Flat(p, {-6, 0, -6}), 3.2f, 0.15f);
}

TEST_F(NavAgent, ActivatingAnObstacleRebakesAndReroutes) {
    GameObject& shelf = world.CreateObject("shelf");
    shelf.SetActive(false);
    shelf.transform().SetPosition({0, 1, -2});
    shelf.AddComponent<BoxCollider>().size = {6, 2, 1};
    shelf.AddComponent<NavMeshSource>().kind = NavMeshSourceKind::Obstacle;
    std::vector<Vec3> before = nav->CalculatePath({0, 0, -5}, {0, 0, 1});
    ASSERT_EQ(before.size(), 2u) << "a straight line while the shelf is away";

    NavMeshAgent& a = Spawn({0, 0, -5});
    a.SetDestination({0, 0, 1});
    world.Frames(1);
    ASSERT_EQ(a.pathCorners().size(), 2u);
    shelf.SetActive(true);  // bought: it appears in front of the agent
    world.Frames(1);
    std::vector<Vec3> after = nav->CalculatePath({0, 0, -5}, {0, 0, 1});
    EXPECT_GT(after.size(), 2u);
    EXPECT_GT(PathLength(after), PathLength(before) + 1);
    EXPECT_GT(a.pathCorners().size(), 2u) << "the walking agent replanned";
    ASSERT_TRUE(WalkUntilArrived(a, 8));
    EXPECT_EQ(Flat(a.transform().position(), {0, 0, 1}), 0);
    shelf.SetActive(false);
    world.Frames(1);
    EXPECT_EQ(nav->CalculatePath({0, 0, -5}, {0, 0, 1}).size(), 2u) << "gone again";
}

TEST_F(NavAgent, PooledAgentReattachesWhereItIsPlaced) {
    NavMeshAgent& a = Spawn({-6, 0, -6});
    a.SetDestination({6, 0, -6});
    world.RunFor(1);
    // Back to the pool, moved while inactive, then taken out again.
    a.gameObject().SetActive(false);
    EXPECT_FALSE(a.isOnNavMesh());
    a.transform().SetPosition({6, 0.5f, 5});
    a.gameObject().SetActive(true);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath());
    EXPECT_LT(Flat(a.transform().position(), {6, 0, 5}), 1e-4f);
    // Moved by other code while active: taken as a warp, and walks from there.
    a.transform().SetPosition({-7, 0, 5});
    world.Frames(1);
    a.SetDestination({-7, 0, 3});
    world.Frames(1);
    ASSERT_FALSE(a.pathCorners().empty());
    EXPECT_LT(Flat(a.pathCorners().front(), {-7, 0, 5}), 1e-4f);
    ASSERT_TRUE(WalkUntilArrived(a, 3));
    EXPECT_LT(Flat(a.transform().position(), {-7, 0, 3}), 1e-4f);
    EXPECT_TRUE(a.Warp({2, 0, -7}));
    EXPECT_LT(Flat(a.transform().position(), {2, 0, -7}), 1e-4f);
    EXPECT_FALSE(a.Warp({50, 0, 50}));
}

TEST_F(NavAgent, FollowsGameTimeAndIsStopped) {
    NavMeshAgent& a = Spawn({0, 0, -6});
    a.SetDestination({0, 0, 6});
    world.Frames(2);
    world.time().timeScale = 0;
    Vec3 held = a.transform().position();
    world.Frames(30);
    EXPECT_EQ(a.transform().position(), held) << "paused";
    world.time().timeScale = 1;
    a.isStopped = true;
    world.Frames(30);
    EXPECT_EQ(a.transform().position(), held);
    EXPECT_TRUE(a.hasPath());
    a.isStopped = false;
    world.RunFor(0.5f);
    EXPECT_GT(a.transform().position().z, held.z + 0.5f);
    EXPECT_LE(a.velocity().Length(), a.speed + 1e-4f);
}

// Walking straight, an agent faces its direction of travel frame after frame; another writer turning it
// (as a customer turns to face the till) is turned back from: the agent does not take its facing for
// granted.
TEST_F(NavAgent, TurnsBackAfterAnotherWriterTurnsIt) {
    NavMeshAgent& a = Spawn({0, 0, -6});
    a.SetDestination({0, 0, 6});
    world.RunFor(1);
    auto facing = [&] { return Vec3::Dot(a.transform().forward(), a.velocity().Normalized()); };
    ASSERT_GT(a.velocity().SqrLength(), 0.25f);
    ASSERT_GT(facing(), 0.99999f);
    // Less than a frame's turn: faced back at once.
    a.transform().SetRotation(Quat::AngleAxis(1, Vec3{0, 1, 0}) * a.transform().rotation());
    ASSERT_LT(facing(), 0.99999f);
    world.Frames(1);
    EXPECT_GT(facing(), 0.99999f);
    // More: turned back at 2 degrees a frame.
    a.transform().SetRotation(Quat::AngleAxis(40, Vec3{0, 1, 0}) * a.transform().rotation());
    world.Frames(1);
    EXPECT_LT(facing(), 0.9999f);
    EXPECT_GT(facing(), std::cos(40 * kDeg2Rad) + 1e-4f) << "it turned back a little";
    world.RunFor(0.5f);
    EXPECT_GT(facing(), 0.99999f);
}

TEST_F(NavAgent, SetDestinationFailsOffTheMesh) {
    NavMeshAgent& a = Spawn({0, 0, 40});
    world.log().Drain();
    EXPECT_FALSE(a.SetDestination({0, 0, 0}));
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(world.log().Contains("not on a navigation mesh"));
}

TEST_F(NavAgent, SameSceneSameWalk) {
    auto run = [] {
        World w;
        RegisterPhysicsTestScene(w.sceneRegistry());
        w.LoadSceneNow("physics-test");
        GameObject& go = w.CreateObject("walker");
        go.transform().SetPosition({-4, 0, -3});
        auto& a = go.AddComponent<NavMeshAgent>();
        a.SetDestination({4.5f, 0, 6});
        w.RunFor(1.5f);
        return go.transform().position();
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
