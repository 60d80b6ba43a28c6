#pragma once
// Argument reading shared by the driver's command files. A bad argument is a
// DriverError, which the driver turns into an error response.

#include <cmath>
#include <optional>
#include <string>

#include "app/driver/driver.h"
#include "platform/core/reflect.h"

namespace app {

// A request that cannot be carried out; becomes the response's "error".
struct DriverError {
    std::string message;
};

[[noreturn]] inline void Fail(std::string message) {
    throw DriverError{std::move(message)};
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

inline int64_t IntArg(const OrderedJson& r, const char* key, std::optional<int64_t> fallback = {}) {
    const OrderedJson* v = Member(r, key);
    if (!v) {
        if (fallback) return *fallback;
        Fail(std::string("missing argument \"") + key + "\"");
    }
    if (!v->is_number_integer()) Fail(std::string("argument \"") + key + "\" must be an integer");
    return v->get<int64_t>();
}

inline double NumberArg(const OrderedJson& r, const char* key, std::optional<double> fallback = {}) {
    const OrderedJson* v = Member(r, key);
    if (!v) {
        if (fallback) return *fallback;
        Fail(std::string("missing argument \"") + key + "\"");
    }
    if (!v->is_number()) Fail(std::string("argument \"") + key + "\" must be a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) Fail(std::string("argument \"") + key + "\" must be finite");
    return d;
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
