#pragma once
// A 4x4 matrix in OpenGL's column-major layout, with the few constructions
// drawing needs (object poses, camera views and projections). The world is
// left-handed as the engine's is: +X right, +Y up, +Z forward.

#include <array>

#include "platform/math/vec.h"

namespace engine::gl {

struct Mat4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    static Mat4 Identity();
    // Translation, rotation and scale applied scale first.
    static Mat4 Pose(Vec3 position, Quat rotation, Vec3 scale);
    // The view of a camera at `position` turned by `rotation` (scale ignored).
    static Mat4 View(Vec3 position, Quat rotation);
    // Looking along +Z, depth -1..1 from `nearZ` to `farZ`.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float halfHeight, float aspect, float nearZ, float farZ);

    Mat4 operator*(const Mat4& o) const;
    float& at(int row, int col) { return m[size_t(col * 4 + row)]; }
    float at(int row, int col) const { return m[size_t(col * 4 + row)]; }
};

}  // namespace engine::gl
