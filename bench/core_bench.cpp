// Costs of the engine's per-frame work: routine resumption, a frame of many
// waiting routines, and a frame of a scene with many objects.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "platform/core/world.h"

namespace {

using namespace engine;

class Idle : public Component {
    ENGINE_COMPONENT(Idle)
};

class Spinner : public Component {
    ENGINE_COMPONENT(Spinner)
public:
    void Update() override { transform().Rotate(Vec3{0, 1, 0}, 90 * world().time().deltaTime); }
};

// The floor: resuming a bare coroutine that suspends again at once.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

BareTask BareLoop() {
    for (;;) co_await std::suspend_always{};
}

// Both resume benchmarks resume a batch of 1,000 coroutines per iteration, so
// that the figure per item compares like with like: the bare loop walks a
// vector of handles, the scheduler walks its start order.
constexpr int kBatch = 1000;

void BM_BareCoroutineResume(benchmark::State& state) {
    std::vector<BareTask> tasks;
    for (int i = 0; i < kBatch; ++i) tasks.push_back(BareLoop());
    for (auto _ : state)
        for (auto& t : tasks) t.h.resume();
    for (auto& t : tasks) t.h.destroy();
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareCoroutineResume);

Routine EveryFrame() {
    for (;;) co_await Wait::NextFrame();
}

// Routines resumed by the scheduler's pass, without the rest of a frame.
void BM_RoutineResume(benchmark::State& state) {
    World world;
    auto& host = world.CreateObject("host").AddComponent<Idle>();
    for (int i = 0; i < kBatch; ++i) host.StartRoutine(EveryFrame());
    Time& t = world.time();
    for (auto _ : state) {
        ++t.frameCount;
        world.scheduler().RunRoutines();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RoutineResume);

Routine LongWait() {
    for (;;) co_await Wait::Seconds(1000.0f);
}

// A whole frame while 1,000 routines wait (none due).
void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
    World world;
    auto& host = world.CreateObject("host").AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(LongWait());
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

// A whole frame of a scene with 500 objects, a quarter of them updating.
void BM_FrameWith500Objects(benchmark::State& state) {
    World world;
    Transform* parent = nullptr;
    for (int i = 0; i < 500; ++i) {
        GameObject& go = world.CreateObject("o" + std::to_string(i), i % 5 == 0 ? nullptr : parent);
        if (i % 5 == 0) parent = &go.transform();
        if (i % 4 == 0)
            go.AddComponent<Spinner>();
        else
            go.AddComponent<Idle>();
    }
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
