// A frame of a busy scene: 1,000 routines waiting and
// 200 tweens running at once.

#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"

namespace {

using namespace engine;

class Holder : public Component {
    ENGINE_COMPONENT(Holder)
};

Routine Waiting() {
    for (;;) co_await Wait::Seconds(1000.0f);
}

void BM_FrameWith1000RoutinesAnd200Tweens(benchmark::State& state) {
    World world;
    auto& host = world.CreateObject("host").AddComponent<Holder>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(Waiting());
    for (int i = 0; i < 200; ++i) {
        Transform& t = world.CreateObject("t" + std::to_string(i)).transform();
        // Long, looping tweens so that all 200 run for the whole benchmark.
        tween::Move(t, {float(i), 1, 0}, 1000.0f).SetLoops(-1, LoopType::Yoyo);
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith1000RoutinesAnd200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
