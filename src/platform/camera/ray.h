#pragma once
// A half-line in world space: where a camera looks through a screen point, and
// what the physics queries cast.

#include "platform/math/vec.h"

namespace engine {

struct Ray {
    Vec3 origin;
    // Unit length when made by the engine; queries normalise it anyway.
    Vec3 direction{0, 0, 1};

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
