#pragma once
// One fuzz input for the driver: lines handed to Driver::HandleLine one by
// one, each response checked to be one JSON object with "ok" (and an "error"
// when it is false). Shared by the fuzz target and the test that replays the
// committed corpus through the ordinary build.
//
// A few lines are skipped before they reach the driver, because they are slow
// or touch the machine rather than because they are wrong: a file store (it
// would create files wherever the path points) and more than a few frames of
// stepping (the driver allows ten million per line; the fuzzer needs many
// executions a second). The driver's own checks are all still exercised on
// those arguments by the lines that pass.

#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/driver/driver_line.h"

namespace fuzzing {

inline bool TooCostly(const nlohmann::json& r) {
    if (!r.is_object()) return false;
    if (auto s = r.find("store"); s != r.end() && *s != "memory") return true;
    auto number = [&](const char* key, double fallback) {
        auto it = r.find(key);
        return it != r.end() && it->is_number() ? it->get<double>() : fallback;
    };
    auto cmd = r.find("cmd");
    if (cmd == r.end() || !cmd->is_string()) return false;
    if (*cmd == "boot") return number("frame", 1.0 / 60) < 0.01;
    if (*cmd == "step") return number("frames", 0) > 120 || number("seconds", 0) > 2;
    if (*cmd == "until") return number("timeout", 60) > 2;
    if (*cmd == "drag") return number("frames", 10) > 120;
    return false;
}

inline void CheckResponse(const std::string& response) {
    const auto r = nlohmann::json::parse(response, nullptr, false);
    if (r.is_discarded() || !r.is_object() || !r.contains("ok") || !r["ok"].is_boolean()) std::abort();
    if (!r["ok"].get<bool>() && !(r.contains("error") && r["error"].is_string())) std::abort();
}

// Every line of `input` (split at newlines) through `driver`.
inline void RunDriverInput(app::Driver& driver, std::string_view input) {
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        // Lines the driver refuses unparsed go straight in; the rest are parsed
        // here only to look for the costly ones.
        if (!app::ScreenLine(line)) {
            const auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_discarded() && TooCostly(parsed)) continue;
        }
        CheckResponse(driver.HandleLine(line));
    }
}

}  // namespace fuzzing
