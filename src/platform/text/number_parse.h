#pragma once
// Locale-free, whole-string number parsers for texts read back from the
// preference store, data assets and the player's key pad. A failed parse is a
// normal outcome (nothing), never an exception.

#include <optional>
#include <string_view>

namespace engine {

// Decimal float as written by FormatShortest or FormatF2; an exponent ("1e5")
// and forms such as ".5" or "5." are accepted. The whole text must be the
// number: no leading or trailing spaces, no leading "+", no hexadecimal.
// Rejected: empty text, "nan", "inf" and "infinity" in any spelling, and
// values too large or too small in magnitude for a float (a non-zero text that
// would read as zero). Subnormal floats are accepted.
std::optional<float> ParseFloat(std::string_view text);

// Decimal 32-bit signed integer, optionally with a leading "-"; leading zeros
// are allowed. Same whole-text rules as ParseFloat; out-of-range values are
// rejected rather than clamped.
std::optional<int> ParseInt(std::string_view text);

}  // namespace engine
