#include "platform/random/random.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::uint32_t kFloatSteps = 1u << 24;  // a float's significand width
}  // namespace

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + bits_.Below(span));
}

float Random::Range(float min, float max) {
    const std::uint32_t k = bits_.Below(kFloatSteps + 1);
    if (k == 0) return min;
    if (k == kFloatSteps) return max;
    // Interpolate in double so that wide ranges (even -FLT_MAX..FLT_MAX)
    // neither overflow nor lose the small steps; k / 2^24 is exact.
    const double t = static_cast<double>(k) / kFloatSteps;
    const auto v = static_cast<float>(static_cast<double>(min) * (1.0 - t) + static_cast<double>(max) * t);
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

}  // namespace engine
