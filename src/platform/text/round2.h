#pragma once
// Money rounding. Money, prices, change and experience are 32-bit floats kept
// at two decimals; every write goes through Round2 so that exact comparisons
// (amount typed == amount due) agree everywhere.

namespace engine {

// Rounds to the nearest hundredth, ties to the even hundredth, deciding on the
// float's exact binary value: 2.675f is really 2.67499995... and gives 2.67,
// while 0.125f is an exact tie and gives 0.12. The result is the float nearest
// to that hundredth. Never returns -0 (a negative value that rounds to zero
// gives +0). NaN and infinities are returned unchanged.
float Round2(float value);

namespace text_detail {
// The hundredths count behind Round2, for values below 2^23 in magnitude (all
// larger floats are integers). Shared with FormatF2 so text and value agree.
long long RoundedHundredths(float value);
}  // namespace text_detail

}  // namespace engine
