// Costs of physics and navigation per frame: one fixed step of a room with
// 100 boxes at rest, and one frame of 20 agents walking the physics test room.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_bake_cache.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/test_scene.h"

namespace {

using namespace engine;

// 100 half-metre boxes in a 10 x 10 grid on a floor, settled. Arg 0: they are
// left to fall asleep (the usual resting shop); arg 1: they are woken every
// step, so that every resting contact is solved.
void BM_PhysicsFixedStep100RestingBodies(benchmark::State& state) {
    const bool awake = state.range(0) != 0;
    World w;
    GameObject& floor = w.CreateObject("floor");
    auto& fb = floor.AddComponent<BoxCollider>();
    fb.center = {0, -0.5f, 0};
    fb.size = {20, 1, 20};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 100; ++i) {
        GameObject& box = w.CreateObject("box");
        box.transform().SetPosition({-4.5f + float(i % 10), 0.25f, -4.5f + float(i / 10)});
        box.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        bodies.push_back(&box.AddComponent<Rigidbody>());
    }
    const float step = w.time().fixedDeltaTime;
    for (int i = 0; i < 150; ++i) w.Step(step);
    uint64_t allocations = bench::AllocationCount();
    for (auto _ : state) {
        if (awake)
            for (Rigidbody* rb : bodies) rb->WakeUp();
        w.Step(step);
    }
    state.counters["allocs/step"] =
        double(bench::AllocationCount() - allocations) / double(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PhysicsFixedStep100RestingBodies)->Arg(0)->Arg(1);

// Walks back and forth between two points.
class PingPong : public Component {
    ENGINE_COMPONENT(PingPong)
public:
    Vec3 a, b;
    bool towardsB = true;
    void Update() override {
        auto* agent = gameObject().GetComponent<NavMeshAgent>();
        if (agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 0)) return;
        towardsB = !towardsB;
        agent->SetDestination(towardsB ? b : a);
    }
};

// One 60 Hz frame of the physics test room with 20 agents walking around
// its obstacles (the frame includes the room's fixed steps).
void BM_NavFrame20WalkingAgents(benchmark::State& state) {
    World w;
    RegisterPhysicsTestScene(w.sceneRegistry());
    w.LoadSceneNow("physics-test");
    for (int i = 0; i < 20; ++i) {
        GameObject& go = w.CreateObject("walker");
        float x = -8 + 0.8f * float(i);
        go.transform().SetPosition({x, 0, -7});
        go.AddComponent<NavMeshAgent>();
        auto& p = go.AddComponent<PingPong>();
        p.a = {x, 0, -7};
        p.b = {-x * 0.8f, 0, 6};
    }
    for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);
    for (auto _ : state) w.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_NavFrame20WalkingAgents);

// A full re-bake of the test room, as when a shelf is bought (with the remembered bakes forgotten first,
// or the bake would be a copy of the last one).
void BM_NavRebakeTestRoom(benchmark::State& state) {
    World w;
    RegisterPhysicsTestScene(w.sceneRegistry());
    w.LoadSceneNow("physics-test");
    NavigationSystem& nav = w.GetSystem<NavigationSystem>();
    for (auto _ : state) {
        state.PauseTiming();
        NavBakeCache::Shared().Clear();
        state.ResumeTiming();
        nav.RequestRebake();
        nav.EnsureBaked();
    }
}
BENCHMARK(BM_NavRebakeTestRoom)->Unit(benchmark::kMillisecond);

}  // namespace
