/*
 * Fixes which texts the float and integer parsers accept and which they refuse. Each parser gets a
 * table of good inputs with expected values and a list of bad inputs that must give an empty
 * result. Success is asserted before a result is dereferenced, since reading an empty optional is
 * undefined.
 */
#include "platform/text/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

namespace engine {
namespace {

TEST(ParseFloat, AcceptsDecimalTexts) {
    const struct {
        std::string_view in;
        float out;
    } cases[] = {
        {"0", 0.0f},
        {"9.88", 9.88f},
        {"-2.5", -2.5f},
        {"100000", 100000.0f},
        {"0.0000001", 1e-7f},
        {"1e5", 100000.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"007.25", 7.25f},
        {"340282350000000000000000000000000000000", std::numeric_limits<float>::max()},
        {"1e-45", std::numeric_limits<float>::denorm_min()},
    };
    for (const auto& c : cases) {
        const auto v = ParseFloat(c.in);
        ASSERT_TRUE(v.has_value()) << c.in;
        EXPECT_EQ(*v, c.out) << c.in;
    }
}

TEST(ParseFloat, RejectsAnythingButAWholeFiniteNumber) {
    // Spaces, a leading plus and trailing characters are refused rather than skipped. "1e39" and
    // "1e-50" lie outside the float range and are refused too, instead of turning into infinity or
    // zero.
    for (std::string_view bad : {"",         " 1",   "1 ",    "+1",    "1,5",         "1.2.3", "abc", "1e",
                                 "-",        ".",    "0x10",  "nan",   "NaN",         "-nan",  "inf", "-inf",
                                 "Infinity", "1e39", "-1e39", "1e-50", "\xef\xbc\x91" /* fullwidth one */}) {
        EXPECT_FALSE(ParseFloat(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(ParseFloat, NegativeZeroKeepsItsSign) {
    const auto v = ParseFloat("-0");
    ASSERT_TRUE(v.has_value());
    // Negative zero compares equal to zero, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(*v));
}

TEST(ParseInt, AcceptsDecimalIntegers) {
    // The smallest int is spelled as a subtraction because 2147483648 does not fit in an int
    // literal.
    const struct {
        std::string_view in;
        int out;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"42", 42},
        {"-42", -42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        const auto v = ParseInt(c.in);
        ASSERT_TRUE(v.has_value()) << c.in;
        EXPECT_EQ(*v, c.out) << c.in;
    }
}

TEST(ParseInt, RejectsAnythingButAWholeInRangeInteger) {
    // The list goes one past each end of the int range, and its last entry overflows 64 bits as
    // well.
    for (std::string_view bad : {"", " 1", "1 ", "+1", "-", "abc", "12a", "1.0", "1e3", "0x1", "2147483648",
                                 "-2147483649", "99999999999999999999"}) {
        EXPECT_FALSE(ParseInt(bad).has_value()) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace engine
