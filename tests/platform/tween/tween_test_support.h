#pragma once
// Shared pieces of the tween tests: a component with a plain value to tween,
// and counters for the callbacks of one tween.

#include <functional>

#include "platform/core/world.h"
#include "platform/tween/tween_system.h"

namespace engine::tween_test {

constexpr float kFrame = 1.0f / 60.0f;

// A component holding a value, tweened through To() as game code would tween
// any field of its own.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    float value = 0;
};

// Declare recorders before the World: its teardown kills live tweens, whose
// OnKill callbacks then still write to them.
struct Calls {
    int complete = 0;
    int kill = 0;
    int update = 0;
};

// Counts the callbacks of `h` into `calls` (which must outlive the tween).
template <class H>
H Count(H h, Calls& calls) {
    return h.OnComplete([&calls] { ++calls.complete; }).OnKill([&calls] { ++calls.kill; }).OnUpdate([&calls] {
        ++calls.update;
    });
}

inline TweenHandle TweenValue(World& world, Probe& p, float end, float duration) {
    Probe* q = &p;
    return Tweens(world).To(
        q, [q] { return q->value; }, [q](float v) { q->value = v; }, end, duration);
}

}  // namespace engine::tween_test
