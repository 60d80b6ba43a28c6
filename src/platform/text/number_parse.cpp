/*
 * Wraps std::from_chars, which ignores the locale and does not throw, and turns its partial or
 * failed reads into nullopt.
 */
#include "platform/text/number_parse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "12abc" parses as 12 with ptr at the 'a', so comparing ptr with end is what enforces the
    // whole-text rule.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;  // "nan", "inf", "infinity"
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace engine
