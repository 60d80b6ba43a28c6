#pragma once
// Whether values are fit to hand to the physics and navigation libraries. A
// NaN, an infinity or a number near the float limit (a scale of 3e38, a
// vertex a product of two large numbers away) breaks their arithmetic: an
// object with such a size is left out of them, with a warning, until its size
// is sound again.

#include <cmath>

#include "platform/math/vec.h"

namespace engine {

// The largest scale factor a collider or a navigation source may have.
inline constexpr float kMaxShapeScale = 1e6f;
// The largest distance from the origin a navigation source's point may have
// (the bake lays a grid over the bounds of all sources).
inline constexpr float kMaxNavCoordinate = 1e5f;

// Every component finite and within [-limit, limit].
inline bool Bounded(Vec3 v, float limit) {
    auto ok = [limit](float c) { return std::isfinite(c) && std::fabs(c) <= limit; };
    return ok(v.x) && ok(v.y) && ok(v.z);
}

}  // namespace engine
