#pragma once
// Locale-free number texts shown to the player and written into saved
// snapshots. None of these depend on the C or C++ locale, so a device set to a
// language with decimal commas still writes "9.88".

#include <string>

namespace engine {

// Exactly two decimals, rounded like Round2 (ties to the even hundredth on the
// float's exact value), e.g. 0.125f -> "0.12", 2.675f -> "2.67", 1234.5f ->
// "1234.50". A value that rounds to zero prints "0.00", never "-0.00".
// Non-finite values print "NaN", "Infinity" and "-Infinity".
std::string FormatF2(float value);

// The shortest text that reads back as the same 32-bit float, laid out in plain
// decimal notation without an exponent: 100000 -> "100000", 9.88f -> "9.88",
// 1e-7f -> "0.0000001", 1e10f -> "10000000000", 3 -> "3". -0 prints "0".
// Non-finite values print as FormatF2 does.
std::string FormatShortest(float value);

// An integer with at least two digits, the sign in front of the padding:
// 5 -> "05", 123 -> "123", -5 -> "-05". Used for clock-style texts ("9:05").
std::string FormatTwoDigits(int value);

}  // namespace engine
