#include "platform/prefs/pref_counter.h"

#include <algorithm>
#include <limits>

namespace engine {

std::int32_t SaturatingSum(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // b is clamped first so that the 64-bit sum itself cannot overflow.
    const std::int64_t sum = std::int64_t{a} + std::clamp(b, lo - hi, hi - lo);
    return static_cast<std::int32_t>(std::clamp(sum, lo, hi));
}

std::int32_t AddSaturating(PrefStore& prefs, std::string_view key, std::int64_t amount) {
    const std::int32_t value = SaturatingSum(prefs.GetInt(key), amount);
    prefs.SetInt(key, value);
    return value;
}

}  // namespace engine
