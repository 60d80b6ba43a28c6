#pragma once
// atan2 to within a known bound, a few times cheaper than the library's: for code that only needs to know
// on which side of a few values an angle lies, and asks the exact function when it lies too close to one.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

// The bound of RoughAtan2's error, radians (the approximation's own is about 0.0038).
inline constexpr double kRoughAtan2Error = 0.005;

// atan2(y, x) in [-pi, pi] to within kRoughAtan2Error, for finite (x, y) not both zero (NaN otherwise):
// the arctangent of the smaller over the larger magnitude by a quadratic, then the octant.
inline double RoughAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    const double ax = std::abs(x), ay = std::abs(y);
    const double t = std::min(ax, ay) / std::max(ax, ay);
    double a = t * (std::numbers::pi / 4 + 0.273 * (1 - t));
    if (ay > ax) a = std::numbers::pi / 2 - a;
    if (x < 0) a = std::numbers::pi - a;
    return y < 0 ? -a : a;
}

}  // namespace engine
