/*
 * Stores log lines in order, optionally echoing them to stderr, and lets callers search or take
 * what has gathered.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    // The precision bounds the print because a string_view need not end in a null character.
    if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), int(text.size()), text.data());
}

std::vector<LogLine> Log::Drain() {
    std::vector<LogLine> out;
    // The swap hands over the lines without copying and leaves the log empty.
    out.swap(lines_);
    return out;
}

bool Log::Contains(std::string_view needle) const {
    for (const auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
