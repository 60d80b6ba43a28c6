/*
 * Holds the vector, angle and quaternion functions that are not defined inline in the header.
 * Euler composes three AngleAxis turns, and EulerAngles undoes that by reading angles from
 * rotation matrix entries. Normalized results and clamped arguments keep rounding from pushing
 * values outside what the trigonometric functions accept.
 */
#include "platform/math/vec.h"

#include <algorithm>

namespace engine {

Vec3 Vec3::MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float dist = d.Length();
    // The zero test matters when maxStep is negative: the first test then fails, and the division
    // below would be by zero.
    if (dist <= maxStep || dist == 0.0f) return to;
    return from + d / dist * maxStep;
}

float Repeat360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a value just below 0 can round to exactly 360 after the add.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz (column vectors), computed in
    // double so that flat poses (a coin lying face down) read back exactly.
    double qx = x, qy = y, qz = z, qw = w;
    double m02 = 2 * (qx * qz + qw * qy);
    double m12 = 2 * (qy * qz - qw * qx);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    double m10 = 2 * (qx * qy + qw * qz);
    double m11 = 1 - 2 * (qx * qx + qz * qz);
    double m00 = 1 - 2 * (qy * qy + qz * qz);
    double m20 = 2 * (qx * qz - qw * qy);
    // Rounding can carry the entry slightly past 1, where asin would give NaN.
    double sx = std::clamp(-m12, -1.0, 1.0);
    double ex = std::asin(sx), ey, ez;
    if (std::abs(sx) < 0.9999999) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // gimbal lock: fold z into y
        // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
        // is defined. Euler (90, 30, 10) is the same rotation as (90, 20, 0).
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    constexpr double r2d = 57.29577951308232;
    return {Repeat360(float(ex * r2d)), Repeat360(float(ey * r2d)), Repeat360(float(ez * r2d))};
}

float Quat::EulerAngleZ() const {
    // The same entries and the same branch as EulerAngles, without x and y.
    double qx = x, qy = y, qz = z, qw = w;
    double m12 = 2 * (qy * qz - qw * qx);
    double m10 = 2 * (qx * qy + qw * qz);
    double m11 = 1 - 2 * (qx * qx + qz * qz);
    double sx = std::clamp(-m12, -1.0, 1.0);
    // The threshold must stay equal to the one in EulerAngles, or the two would disagree near
    // gimbal lock.
    double ez = std::abs(sx) < 0.9999999 ? std::atan2(m10, m11) : 0;
    constexpr double r2d = 57.29577951308232;
    return Repeat360(float(ez * r2d));
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // When up is parallel to forward, their cross product vanishes and another reference axis is
    // needed. Forward and up both (0,1,0) give r = (-1,0,0), so the rotated up is +Z.
    if (r.SqrLength() == 0)
        r = Vec3::Cross(Vec3{0, 0, 1} == f ? Vec3{1, 0, 0} : Vec3{0, 0, 1}, f).Normalized();
    Vec3 u = Vec3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch solves first for a component that is not near zero, since s is four times that
    // component and divides the others. No rotation has trace 3, s = 4 and w = 1; a half turn
    // about Y has trace -1 and takes the m11 branch with y = 1.
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping b takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and renormalized.
    if (d > 0.9995f) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::abs(Dot(a, b)), 1.0f);
    // Close to 1 the float dot product is too coarse for acos, so angles below about 0.16 degrees
    // read as exactly 0.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

}  // namespace engine
