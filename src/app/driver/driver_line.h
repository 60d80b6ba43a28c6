#pragma once
// What a request line may be before it is parsed. The JSON reader and the
// echo of values are recursive, so a line nested some ten thousand levels deep
// would overflow the stack; it is refused by a flat scan first, as are lines
// beyond a size bound and lines holding a NUL byte (text after a NUL would
// otherwise be cut off by C-string readers and answered as if absent).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

namespace limits {
// Bytes in one request line, its newline not counted.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;
// Arrays and objects open at once; the request object itself is level 1.
inline constexpr int kMaxNesting = 64;
}  // namespace limits

// The error message for a line that must not be parsed, or nothing.
std::optional<std::string> ScreenLine(std::string_view line);

}  // namespace app
