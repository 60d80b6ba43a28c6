#pragma once
// The engine's log: levelled lines that tests and the scripted driver capture.
// Game code logs through this and never writes to stdout or stderr itself; the
// telling lines are observable behaviour, so they are kept in order, verbatim.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

// One sink per world. Lines are kept until drained; `echo` mirrors them to
// stderr for interactive runs (off by default so that runs stay quiet).
class Log {
public:
    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    // Every line written since the last drain, oldest first.
    std::vector<LogLine> Drain();
    const std::vector<LogLine>& Pending() const { return lines_; }
    // True if any undrained line contains `needle`.
    bool Contains(std::string_view needle) const;
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

}  // namespace engine
