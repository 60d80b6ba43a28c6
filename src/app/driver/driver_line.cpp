/*
 * Scans a raw request line once, without recursion, and returns the first reason to refuse it, or
 * nothing. The only state is a bracket depth and two flags for strings and escapes, so brackets
 * inside a string are not counted. Syntax is not judged: a line that passes may still be malformed
 * JSON.
 */
#include "app/driver/driver_line.h"

#include <fmt/format.h>

namespace app {

std::optional<std::string> ScreenLine(std::string_view line) {
    if (line.size() > limits::kMaxLineBytes)
        return fmt::format("line too long ({} bytes; at most {})", line.size(), limits::kMaxLineBytes);
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\0') return fmt::format("a NUL byte at offset {}", i);
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counted before comparing: the 64th open bracket passes, the 65th is refused.
            if (++depth > limits::kMaxNesting)
                return fmt::format("nested deeper than {} levels", limits::kMaxNesting);
        } else if (c == ']' || c == '}') {
            --depth;  // unbalanced brackets are the parser's to report
        }
    }
    return std::nullopt;
}

}  // namespace app
