#pragma once
// Stored counters that only move by grants (coins, games played, wins). Adding
// to a value at the 32-bit limit would overflow (and is undefined); the sum is
// held at the limit instead, so a counter that must never fall never wraps to
// a negative value.

#include <cstdint>
#include <string_view>

#include "platform/prefs/pref_store.h"

namespace engine {

// Adds `amount` to the int under `key` (0 when missing), saturating at the
// bounds of a 32-bit signed integer; returns the value written.
std::int32_t AddSaturating(PrefStore& prefs, std::string_view key, std::int64_t amount);

// a + b held within the 32-bit signed range.
std::int32_t SaturatingSum(std::int32_t a, std::int64_t b);

}  // namespace engine
