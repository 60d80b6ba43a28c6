#include "platform/physics/hull_shape.h"

#include <cfloat>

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
}

btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& direction) const {
    const btVector3 v = direction * getLocalScaling();
    const float vx = v.x(), vy = v.y(), vz = v.z();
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
