#include "platform/text/number_format.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/text/round2.h"

namespace engine {

namespace {

constexpr float kIntegralFrom = 8388608.0f;  // 2^23, see Round2

std::string NonFinite(float value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string FormatF2(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (std::fabs(value) >= kIntegralFrom) {
        // An integer: its decimal expansion is exact, no rounding involved.
        std::array<char, 64> buf{};
        auto res = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<double>(value),
                                 std::chars_format::fixed, 0);
        return std::string(buf.data(), res.ptr) + ".00";
    }
    const long long n = text_detail::RoundedHundredths(value);
    if (n == 0) return "0.00";
    const long long magnitude = std::llabs(n);
    return fmt::format("{}{}.{:02}", n < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

std::string FormatShortest(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0.0f) return "0";

    // Scientific form gives the shortest round-trip digits with one digit
    // before the point: "-9.88e+00", "1e-07".
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));

    std::string out;
    if (sci.front() == '-') {
        out.push_back('-');
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    // Digits d1 d2 ... dk stand for d1.d2...dk x 10^exponent, so the decimal
    // point goes after the first (exponent + 1) digits.
    const int point = exponent + 1;
    const int count = static_cast<int>(digits.size());
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (point >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(point - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(point));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(point));
    }
    return out;
}

std::string FormatTwoDigits(int value) {
    // Clocks and dates ask for this on every frame: the common case without the formatter.
    if (value >= 0 && value < 100) return {char('0' + value / 10), char('0' + value % 10)};
    const long long wide = value;  // INT_MIN has no int magnitude
    return fmt::format("{}{:02}", wide < 0 ? "-" : "", wide < 0 ? -wide : wide);
}

}  // namespace engine
