/*
 * Checks the text made from floats and ints against literal tables, and against the two functions
 * that must agree with it. ParseFloat reads formatted text back, so a sweep can compare the result
 * with Round2 or with the original bits instead of needing expected strings. The tables pin the
 * special cases: ties, negative zero, non-finite values and the limits of each type.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/text/number_parse.h"
#include "platform/text/round2.h"

namespace engine {
namespace {

struct FormatCase {
    float in;
    const char* out;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A result that rounds to zero loses its sign, so -0.004f gives "0.00". 0.125f is an exact tie and
// goes to the even 12, while 2.675f is stored slightly below the tie and gives "2.67".
TEST(FormatF2, TwoDecimalsHalfEvenOnTheExactValue) {
    const FormatCase cases[] = {
        {0.0f, "0.00"},
        {-0.0f, "0.00"},
        {-0.004f, "0.00"},
        {0.125f, "0.12"},
        {0.375f, "0.38"},
        {2.675f, "2.67"},
        {8.345f, "8.35"},
        {1.005f, "1.00"},
        {9.88f, "9.88"},
        {-1.5f, "-1.50"},
        {-2.675f, "-2.67"},
        {1234.5f, "1234.50"},
        {100000.125f, "100000.12"},
        {16777216.0f, "16777216.00"},
        {1e10f, "10000000000.00"},
        {-1e10f, "-10000000000.00"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.00"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatF2(c.in), c.out) << "input " << c.in;
}

// The text shown and the value stored must agree: reading the text back gives
// exactly what Round2 stores.
TEST(FormatF2, AgreesWithRound2) {
    // The step of 0.00731 is smaller than a hundredth, so the sweep over about -1462 to 1462 skips
    // no two-decimal result in between.
    for (int i = -200'000; i <= 200'000; ++i) {
        const float v = static_cast<float>(i) * 0.00731f;
        const auto back = ParseFloat(FormatF2(v));
        ASSERT_TRUE(back.has_value()) << v;
        ASSERT_EQ(*back, Round2(v)) << "value " << v << " text " << FormatF2(v);
    }
}

TEST(FormatShortest, PlainDecimalWithoutExponent) {
    const FormatCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {3.0f, "3"},
        {2.5f, "2.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {9.88f, "9.88"},
        {1.0000001f, "1.0000001"},
        {100000.0f, "100000"},
        {1e10f, "10000000000"},
        {123456789.0f, "123456790"},  // the float is 123456792; fewer digits suffice
        {1e-7f, "0.0000001"},
        {-0.00012f, "-0.00012"},
        {std::numeric_limits<float>::max(), "340282350000000000000000000000000000000"},
        {std::numeric_limits<float>::denorm_min(), "0.000000000000000000000000000000000000000000001"},
        {kNaN, "NaN"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatShortest(c.in), c.out) << "input " << c.in;
}

// Round trip over floats of every exponent: the text reads back bit for bit
// and never carries an exponent.
TEST(FormatShortest, RoundTripsEveryMagnitude) {
    // Starting at 1 leaves out zero, because -0.0f prints as "0" and would lose its sign bit. The
    // bound is the bit pattern of infinity, so each value is finite. The stride of 1037389 is
    // about an eighth of the 2^23 patterns that share an exponent.
    for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 7919u * 131u) {
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            const std::uint32_t pattern = static_cast<std::uint32_t>(bits) | sign;
            float v;
            std::memcpy(&v, &pattern, sizeof v);
            const std::string text = FormatShortest(v);
            ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
            const auto back = ParseFloat(text);
            ASSERT_TRUE(back.has_value()) << text;
            std::uint32_t backBits;
            std::memcpy(&backBits, &*back, sizeof backBits);
            ASSERT_EQ(backBits, pattern) << text;
        }
    }
}

// The width is a minimum: 123 stays whole, and the sign is not counted, so -5 gives "-05". INT_MIN
// is included because its magnitude does not fit in an int.
TEST(FormatTwoDigits, PadsToTwoDigitsAfterTheSign) {
    const struct {
        int in;
        const char* out;
    } cases[] = {
        {0, "00"},     {5, "05"},   {10, "10"},   {59, "59"},   {99, "99"},
        {100, "100"}, {123, "123"}, {-5, "-05"}, {-123, "-123"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTwoDigits(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
