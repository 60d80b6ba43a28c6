#include "platform/text/round2.h"

#include <cmath>

namespace engine {

namespace {
// 2^23: from here on every float is an integer, so there is nothing to round.
constexpr float kIntegralFrom = 8388608.0f;
}  // namespace

namespace text_detail {

long long RoundedHundredths(float value) {
    // A float has a 24-bit significand and 100 needs 7 bits, so the product
    // fits a double's 53 bits: this multiplication is exact, and so are the
    // floor and the difference below. Ties are therefore decided on the
    // float's true value, not on a rounded image of it.
    const double scaled = static_cast<double>(value) * 100.0;
    const double low = std::floor(scaled);
    const double fraction = scaled - low;
    auto n = static_cast<long long>(low);
    if (fraction > 0.5 || (fraction == 0.5 && (n % 2 != 0))) ++n;
    return n;
}

}  // namespace text_detail

float Round2(float value) {
    if (!std::isfinite(value)) return value;
    if (std::fabs(value) >= kIntegralFrom) return value;
    const long long n = text_detail::RoundedHundredths(value);
    if (n == 0) return 0.0f;
    // n / 100 is correctly rounded to double and then to float. With |n| below
    // 2^30 the double can only sit on a float rounding boundary if the decimal
    // value itself does, so the two roundings give the float nearest n / 100.
    return static_cast<float>(static_cast<double>(n) / 100.0);
}

}  // namespace engine
