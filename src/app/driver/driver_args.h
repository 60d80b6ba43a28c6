#pragma once
// Argument reading shared by the driver's command files. A bad argument is a
// DriverError, which the driver turns into an error response.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/driver/driver.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/reflect.h"

namespace app {

// A request that cannot be carried out; becomes the response's "error".
struct DriverError {
    std::string message;
};

[[noreturn]] inline void Fail(std::string message) {
    throw DriverError{std::move(message)};
}

// A bound as the shortest text that reads back (1e-06, 1, 1000000).
inline std::string FormatBound(double bound) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, bound).ptr;
    return std::string(buf, end);
}

inline const OrderedJson* Member(const OrderedJson& r, const char* key) {
    auto it = r.find(key);
    return it == r.end() ? nullptr : &*it;
}

inline std::string StringArg(const OrderedJson& r, const char* key,
                             std::optional<std::string> fallback = {}) {
    const OrderedJson* v = Member(r, key);
    if (!v) {
        if (fallback) return *fallback;
        Fail(std::string("missing argument \"") + key + "\"");
    }
    if (!v->is_string()) Fail(std::string("argument \"") + key + "\" must be a string");
    return v->get<std::string>();
}

// What the engine can do, and so the bounds of the driver's numbers. Every
// number is checked against its bound as it comes (a double before it is
// converted), so nothing out of range reaches the engine.
namespace limits {
// Frames one step, until or drag may advance.
inline constexpr int64_t kMaxFrames = 10'000'000;
// Seconds per frame: below this a 32-bit frame length loses its precision.
inline constexpr double kMinFrame = 1e-6;
inline constexpr double kMaxFrame = 1.0;
// Screen and gesture coordinates, in pixels.
inline constexpr double kMaxCoordinate = 1e6;
// Object tree depth asked of `tree` (-1: the whole tree).
inline constexpr int64_t kMaxTreeDepth = 100'000;
// Boot's wall-clock start. The clock counts nanoseconds in 64 bits (it would
// overflow in 2262); the latest start leaves decades for a run to advance.
inline constexpr engine::UtcTime kEarliestClock{std::chrono::sys_days{std::chrono::year{1970} / 1 / 1}};
inline constexpr engine::UtcTime kLatestClock{std::chrono::sys_days{std::chrono::year{2200} / 1 / 1} -
                                              std::chrono::seconds{1}};
}  // namespace limits

namespace detail {
inline std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}
}  // namespace detail

// An integer argument within [lo, hi]. Unsigned JSON numbers beyond the
// signed range are out of range, not wrapped.
inline int64_t IntArg(const OrderedJson& r, const char* key, std::optional<int64_t> fallback = {},
                      int64_t lo = std::numeric_limits<int64_t>::min(),
                      int64_t hi = std::numeric_limits<int64_t>::max()) {
    const OrderedJson* v = Member(r, key);
    if (!v) {
        if (fallback) return *fallback;
        Fail("missing argument " + detail::Quoted(key));
    }
    if (!v->is_number_integer()) Fail("argument " + detail::Quoted(key) + " must be an integer");
    const bool above = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(hi < 0 ? 0 : hi);
    const int64_t x = above ? hi : v->get<int64_t>();
    if (above || x < lo || x > hi)
        Fail("argument " + detail::Quoted(key) + " must be between " + std::to_string(lo) + " and " +
             std::to_string(hi));
    return x;
}

// A finite number argument within [lo, hi].
inline double NumberArg(const OrderedJson& r, const char* key, std::optional<double> fallback = {},
                        double lo = -std::numeric_limits<double>::max(),
                        double hi = std::numeric_limits<double>::max()) {
    const OrderedJson* v = Member(r, key);
    if (!v) {
        if (fallback) return *fallback;
        Fail("missing argument " + detail::Quoted(key));
    }
    if (!v->is_number()) Fail("argument " + detail::Quoted(key) + " must be a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) Fail("argument " + detail::Quoted(key) + " must be finite");
    if (d < lo || d > hi)
        Fail("argument " + detail::Quoted(key) + " must be between " + FormatBound(lo) + " and " +
             FormatBound(hi));
    return d;
}

// A number argument that becomes a 32-bit float: within the float range.
inline float FloatArg(const OrderedJson& r, const char* key, std::optional<double> fallback = {}) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return float(NumberArg(r, key, fallback, -kMax, kMax));
}

// Refuses any member of `object` not in `known`: a misspelt argument is an
// error naming it, not silently ignored. `where` prefixes nested names
// ("host.").
inline void CheckArguments(const OrderedJson& object, std::span<const std::string_view> known,
                           std::string_view where = "") {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || it.key() == k;
        if (!found) Fail("unknown argument " + detail::Quoted(std::string(where) + it.key()));
    }
}
inline void CheckArguments(const OrderedJson& object, std::initializer_list<std::string_view> known,
                           std::string_view where = "") {
    CheckArguments(object, std::span<const std::string_view>(known.begin(), known.size()), where);
}

inline bool BoolArg(const OrderedJson& r, const char* key, bool fallback) {
    const OrderedJson* v = Member(r, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(std::string("argument \"") + key + "\" must be true or false");
    return v->get<bool>();
}

inline OrderedJson ToOrdered(const engine::Json& j) {
    return OrderedJson::parse(j.dump());
}

// Seconds of game time as reported: the shortest text of the double.
inline OrderedJson Seconds(double t) {
    // Round to microseconds so that sums of 1/60 s frames read cleanly.
    return std::round(t * 1e6) / 1e6;
}

}  // namespace app
