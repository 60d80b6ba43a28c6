/*
 * Picks the file for stored progress from the environment, with the word memory as fallback, and
 * formats the system clock as UTC text.
 */
#include "app/play/user_store.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app::play {

std::string DefaultUserStore() {
    namespace fs = std::filesystem;
    fs::path base;
    // A variable that is set but empty counts as unset, since an empty base would make the path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return "memory";
    fs::path folder = base / "duopack";
    std::error_code ec;
    // The error_code form does not report a folder that already exists as an error.
    fs::create_directories(folder, ec);
    if (ec) return "memory";
    return (folder / "store.db").string();
}

}  // namespace app::play

#include <chrono>

#include "platform/clock/date_text.h"

namespace app::play {

std::string NowUtc() {
    auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return engine::FormatIsoUtc(engine::UtcTime(now.time_since_epoch()));
}

}  // namespace app::play
