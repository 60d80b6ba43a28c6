#include "platform/physics/hull_shape.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "platform/math/rough_angle.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

HullShape::HullShape(const std::vector<btVector3>& points) {
    for (const btVector3& p : points) addPoint(p, false);
    recalcLocalAabb();
    m_shapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;
    const int n = getNumPoints();
    xs_.resize(size_t(n));
    ys_.resize(size_t(n));
    zs_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const btVector3& p = getUnscaledPoints()[i];
        xs_[size_t(i)] = p.x();
        ys_[size_t(i)] = p.y();
        zs_[size_t(i)] = p.z();
    }
    if (!FindRings()) rings_ = segments_ = 0;
}

namespace {
// How far a ring's points may sit from their ideal angle (radians) and radius (relative).
constexpr double kAngleSlack = 1e-4;
constexpr double kRadiusSlack = 1e-4;
// A float dot product of three terms is within about 2e-7 of the sum of the terms' sizes; the ring path
// is taken only when the front pair's lead is fifty times any two such errors.
constexpr double kRoundingBound = 1e-5;
constexpr int kMinSegments = 8;
constexpr double kLargestCoordinate = 1e6;
constexpr float kLargestDirection = 1e18f;
// Below these, products could fall into the denormals, whose rounding is not relative.
constexpr double kSmallestDirection = 1e-15;
constexpr double kSmallestRadius = 1e-6;

}  // namespace

bool HullShape::FindRings() {
    const int n = int(xs_.size());
    int segments = 0;
    while (segments < n && ys_[size_t(segments)] == ys_[0]) ++segments;
    if (segments < kMinSegments || n % segments != 0 || n / segments > kMaxRings) return false;
    const double step = 2 * std::numbers::pi / segments;
    const double phase = std::atan2(double(zs_[0]), double(xs_[0]));
    double lead = HUGE_VAL, maxAbsY = 0, maxRadius = 0;
    std::vector<Ring> bounds;
    for (int ring = 0; ring < n / segments; ++ring) {
        const size_t first = size_t(ring * segments);
        double lo = HUGE_VAL, hi = 0;
        for (int k = 0; k < segments; ++k) {
            const size_t i = first + size_t(k);
            const double x = xs_[i], y = ys_[i], z = zs_[i];
            if (ys_[i] != ys_[first] || !(std::abs(x) < kLargestCoordinate) ||
                !(std::abs(y) < kLargestCoordinate) || !(std::abs(z) < kLargestCoordinate))
                return false;
            const double radius = std::hypot(x, z);
            const double off = std::remainder(std::atan2(z, x) - phase - k * step, 2 * std::numbers::pi);
            if (!(radius > kSmallestRadius) || !(std::abs(off) <= kAngleSlack)) return false;
            lo = std::min(lo, radius);
            hi = std::max(hi, radius);
            maxAbsY = std::max(maxAbsY, std::abs(y));
        }
        if (hi > lo * (1 + kRadiusSlack)) return false;
        // The nearest point lies within half a step of the direction's angle, every point but it and its
        // two neighbours at least a step away (both give or take the slack).
        lead = std::min(lead, lo * std::cos(step / 2 + kAngleSlack) - hi * std::cos(step - kAngleSlack));
        maxRadius = std::max(maxRadius, hi);
        bounds.push_back({double(ys_[first]), lo * std::cos(step / 2 + kAngleSlack), hi});
    }
    if (!(lead > 0)) return false;
    rings_ = n / segments;
    segments_ = segments;
    phase_ = phase;
    step_ = step;
    lead_ = lead;
    maxAbsY_ = maxAbsY;
    maxRadius_ = maxRadius;
    ringBounds_ = std::move(bounds);
    return true;
}

btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& direction) const {
    const btVector3 v = direction * getLocalScaling();
    const float vx = v.x(), vy = v.y(), vz = v.z();
    if (rings_ > 0 && std::abs(vx) < kLargestDirection && std::abs(vy) < kLargestDirection &&
        std::abs(vz) < kLargestDirection) {
        const double sideways = std::sqrt(double(vx) * vx + double(vz) * vz);
        const double up = std::abs(double(vy));
        if (std::max(sideways, up) > kSmallestDirection) {
            // Fifty times what rounding can move any point's dot product.
            const double margin = kRoundingBound * (maxAbsY_ * up + 2 * maxRadius_ * sideways);
            // The same products in the same order as the scan; of equal dot products the lowest index,
            // as the scan keeps the first.
            float best = -FLT_MAX;
            int index = -1;
            auto consider = [&](int i) {
                const float dot = (ys_[size_t(i)] * vy + xs_[size_t(i)] * vx) + zs_[size_t(i)] * vz;
                if (dot > best || (dot == best && i < index)) {
                    best = dot;
                    index = i;
                }
            };
            // A ring is left out when all its points fall short of what another ring's nearest point to
            // the direction's angle (within half a step of it) surely reaches.
            double height[kMaxRings];
            double reached = -HUGE_VAL;
            for (int ring = 0; ring < rings_; ++ring) {
                const Ring& r = ringBounds_[size_t(ring)];
                height[ring] = r.y * vy;
                reached = std::max(reached, height[ring] + r.nearLo * sideways);
            }
            reached -= margin;
            // Away from the axis, of each ring kept only the nearest point and its two neighbours: the
            // angle is estimated to within a hundredth of a radian, so one of the three is the nearest,
            // and every point left out lies a whole step or more away. Near the axis a ring's points
            // almost tie, and all of them are looked at.
            const bool nearest = lead_ * sideways > margin;
            int mid = 0, before = 0, after = 0;
            if (nearest) {
                mid = int(std::floor((RoughAtan2(vz, vx) - phase_) / step_ + 0.5)) % segments_;
                if (mid < 0) mid += segments_;
                before = mid == 0 ? segments_ - 1 : mid - 1;
                after = mid + 1 == segments_ ? 0 : mid + 1;
            }
            for (int ring = 0; ring < rings_; ++ring) {
                if (height[ring] + ringBounds_[size_t(ring)].hi * sideways + margin < reached) continue;
                const int first = ring * segments_;
                if (nearest) {
                    consider(first + before);
                    consider(first + mid);
                    consider(first + after);
                } else {
                    for (int k = first; k < first + segments_; ++k) consider(k);
                }
            }
            if (index >= 0) return getUnscaledPoints()[index] * getLocalScaling();
        }
    }
    return Scanned(vx, vy, vz);
}

btVector3 HullShape::Scanned(float vx, float vy, float vz) const {
    const int n = int(xs_.size());
    // Bullet's scan: dot = (y * vy + x * vx) + z * vz (the sum of the first
    // two is the same either way round), kept when strictly larger.
    float best = -FLT_MAX;
    int index = -1;
    int i = 0;
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128 mx = _mm_set1_ps(vx), my = _mm_set1_ps(vy), mz = _mm_set1_ps(vz);
        __m128 laneBest = _mm_set1_ps(-FLT_MAX);
        __m128i laneIndex = _mm_set1_epi32(-1);
        __m128i at = _mm_setr_epi32(0, 1, 2, 3);
        const __m128i four = _mm_set1_epi32(4);
        for (; i + 4 <= n; i += 4) {
            const __m128 yy = _mm_mul_ps(_mm_loadu_ps(&ys_[size_t(i)]), my);
            const __m128 xx = _mm_mul_ps(_mm_loadu_ps(&xs_[size_t(i)]), mx);
            const __m128 zz = _mm_mul_ps(_mm_loadu_ps(&zs_[size_t(i)]), mz);
            const __m128 dot = _mm_add_ps(_mm_add_ps(yy, xx), zz);
            const __m128 larger = _mm_cmpgt_ps(dot, laneBest);
            laneBest = _mm_or_ps(_mm_and_ps(larger, dot), _mm_andnot_ps(larger, laneBest));
            const __m128i take = _mm_castps_si128(larger);
            laneIndex = _mm_or_si128(_mm_and_si128(take, at), _mm_andnot_si128(take, laneIndex));
            at = _mm_add_epi32(at, four);
        }
        // Each lane holds the first of its largest; across lanes the largest
        // wins and, among equals, the lowest index: the scan's first maximum.
        alignas(16) float values[4];
        alignas(16) int indices[4];
        _mm_store_ps(values, laneBest);
        _mm_store_si128(reinterpret_cast<__m128i*>(indices), laneIndex);
        for (int lane = 0; lane < 4; ++lane) {
            if (indices[lane] < 0) continue;
            if (values[lane] > best || (values[lane] == best && indices[lane] < index)) {
                best = values[lane];
                index = indices[lane];
            }
        }
    }
#endif
    for (; i < n; ++i) {
        const float dot = (ys_[size_t(i)] * vy + xs_[size_t(i)] * vx) + zs_[size_t(i)] * vz;
        if (dot > best) {
            best = dot;
            index = i;
        }
    }
    if (index < 0) index = 0;
    return getUnscaledPoints()[index] * getLocalScaling();
}

}  // namespace engine::physics_detail
