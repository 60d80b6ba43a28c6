#pragma once
// Easing curves: pure functions that shape a tween's progress.
//
// Evaluate(ease, t) maps the linear progress t in [0, 1] to eased progress.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1 (so a tween
// lands on its end value bit for bit); inputs outside [0, 1] are clamped.
// Between the ends some curves leave [0, 1] on purpose: Back overshoots
// (overshoot 1.70158, about 10 %), Elastic rings; Bounce stays inside.
//
// The formulas are the classic In/Out/InOut families: In accelerates from
// rest, Out decelerates to rest, InOut does both, each half taking half the
// time. The default ease of every tween is OutQuad (kDefaultEase): a gentle
// deceleration that reads as natural motion for interface and object moves.

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;
// Overshoot of the Back curves (the classic value: about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for linear progress `t` (clamped to [0, 1]).
[[nodiscard]] float Evaluate(Ease ease, float t);

// Identifiers as written in scene content and driver scripts ("OutBack");
// value k has name k. Found by argument-dependent lookup for reflection.
std::span<const std::string_view> EnumNames(Ease);

}  // namespace engine
