#pragma once
// Robust UTF-8 decoding for text measurement: any byte sequence decodes, and
// every malformed sequence (stray continuation bytes, truncated or overlong
// forms, surrogates, values above U+10FFFF) yields one U+FFFD per offending
// byte, so that broken text still measures and never reads out of bounds.

#include <cstddef>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it.
// Precondition: pos < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// True for characters drawn one em wide that a line may break around without
// a space (CJK ideographs and punctuation, kana, hangul, full-width forms).
bool IsWideChar(char32_t c);

}  // namespace engine
