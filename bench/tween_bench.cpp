// Cost of the tween phase: a frame of a world with 200 running tweens (moves
// and scales on 200 objects), the tween phase alone, and making a fresh pair
// of tweens every frame. Each reports heap allocations per frame, which must
// be 0 for running tweens.

#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "platform/core/world.h"
#include "platform/tween/transform_tweens.h"

namespace {

using namespace engine;

constexpr int kObjects = 200;
constexpr float kFrame = 1.0f / 60.0f;

// 200 objects, each with one endless tween: moves on even ones, scales on odd
// ones, with spread durations and eases so that loops turn on different frames.
struct TweenScene {
    TweenScene() {
        for (int i = 0; i < kObjects; ++i) {
            Transform& t = world.CreateObject("o").transform();
            float d = 0.5f + 0.01f * float(i % 50);
            if (i % 2 == 0)
                tween::Move(t, {float(i), 2, 0}, d)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetEase(Ease(i % kEaseCount));
            else
                tween::Scale(t, 1.5f, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        }
        world.Frames(120);  // past the first loops, free lists and vectors at their size
    }
    World world;
};

void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}

void BM_TweenFrame200(benchmark::State& state) {
    TweenScene scene;
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) scene.world.Step(kFrame);
    ReportAllocations(state, before);
    state.counters["tweens"] = Tweens(scene.world).ActiveCount();
}
BENCHMARK(BM_TweenFrame200);

// The same world without tweens: what the frame costs anyway.
void BM_FrameWithoutTweens200(benchmark::State& state) {
    World world;
    for (int i = 0; i < kObjects; ++i) world.CreateObject("o");
    world.Frames(120);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_FrameWithoutTweens200);

// The tween phase alone, per tween.
void BM_TweenPhase200(benchmark::State& state) {
    TweenScene scene;
    TweenSystem& tweens = Tweens(scene.world);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) tweens.OnUpdate();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TweenPhase200);

// A new pair of short tweens every frame on one transform (a marker that
// follows a target by retweening): making tweens allocates; this is its cost.
void BM_TweenPairPerFrame(benchmark::State& state) {
    World world;
    Transform& t = world.CreateObject("marker").transform();
    world.Frames(1);
    uint64_t before = bench::AllocationCount();
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        tween::Move(t, {x, 0, 0}, 0.1f);
        tween::Scale(t, 1 + x, 0.1f);
        world.Step(kFrame);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TweenPairPerFrame);

}  // namespace
