/*
 * Builds the matrices that take a column vector from object space through the world and the camera
 * to clip space. Each starts from all zeros, so only the non-zero elements are written, and they
 * combine as projection * view * pose.
 */
#include "platform/render/gl/mat4.h"

#include <cmath>

namespace engine::gl {

Mat4 Mat4::Identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
    return r;
}

Mat4 Mat4::Pose(Vec3 p, Quat q, Vec3 s) {
    Mat4 r;
    Vec3 axes[3] = {q * Vec3{1, 0, 0} * s.x, q * Vec3{0, 1, 0} * s.y, q * Vec3{0, 0, 1} * s.z};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = p.x, r.at(1, 3) = p.y, r.at(2, 3) = p.z, r.at(3, 3) = 1;
    return r;
}

// Unlike Pose, the translation is rotated too, so that the camera's own position lands on the
// origin.
Mat4 Mat4::View(Vec3 p, Quat q) {
    // The inverse of the camera's pose: rotation transposed, then the position undone.
    Quat inv = q.Inverse();
    Mat4 r;
    Vec3 axes[3] = {inv * Vec3{1, 0, 0}, inv * Vec3{0, 1, 0}, inv * Vec3{0, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    Vec3 t = -(inv * p);
    r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z, r.at(3, 3) = 1;
    return r;
}

// The bottom row copies z into w, so the divide shrinks distant things. With n = 1 and f = 3, z =
// 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1. n and f must differ.
Mat4 Mat4::Perspective(float fov, float aspect, float n, float f) {
    float t = std::tan(fov * 0.5f * kDeg2Rad);
    Mat4 r;
    r.at(0, 0) = 1 / (t * aspect);
    r.at(1, 1) = 1 / t;
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = 1;
    return r;
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 1 / (halfHeight * aspect);
    r.at(1, 1) = 1 / halfHeight;
    r.at(2, 2) = 2 / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    r.at(3, 3) = 1;
    return r;
}

// The right-hand matrix is applied to a point first.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

}  // namespace engine::gl
