/*
 * Shapes a tween's linear progress into eased progress. Evaluate answers for both ends itself and
 * passes only values strictly between 0 and 1 to Curve, whose switch picks one closed form; the
 * bounce cases lean on OutBounce. Curve checks no range, so it relies on that order: past 1 the
 * circular forms would take the root of a negative number. EnumNames stands apart from the maths
 * and lists the curve names in enum order.
 */
#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Computed in double so that the curves are smooth to the last float bit.
constexpr double kPi = std::numbers::pi;

// Whole powers by multiplication: std::pow costs more than the rest of a
// tween's frame.
constexpr double P2(double x) {
    return x * x;
}
constexpr double P3(double x) {
    return x * x * x;
}
constexpr double P4(double x) {
    return P2(P2(x));
}
constexpr double P5(double x) {
    return P4(x) * x;
}

double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Curve(Ease ease, double t) {
    // c3 exceeds c1 by 1 so that InBack ends on c3 - c1 = 1; it stays below 0 until t passes c1 /
    // c3, about 0.63.
    constexpr double c1 = kBackOvershoot, c2 = c1 * 1.525, c3 = c1 + 1;
    constexpr double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    const double u = 1 - t;  // time left
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            // The halves must meet at 0.5: t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1
            // - 0.25 / 2 = 0.875. The factors 4, 8 and 16 of the higher powers serve the same
            // join.
            return t < 0.5 ? 2 * t * t : 1 - P2(-2 * t + 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - P3(-2 * t + 2) / 2;
        case Ease::InQuart:
            return P4(t);
        case Ease::OutQuart:
            return 1 - P4(u);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * P4(t) : 1 - P4(-2 * t + 2) / 2;
        case Ease::InQuint:
            return P5(t);
        case Ease::OutQuint:
            return 1 - P5(u);
        case Ease::InOutQuint:
            return t < 0.5 ? 16 * P5(t) : 1 - P5(-2 * t + 2) / 2;
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - u * u);
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - P2(-2 * t + 2)) + 1) / 2;
        case Ease::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * c4);
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            // At t = 0.5 the sine's argument is -1.125 * c5, a quarter turn back, so the sine is
            // -1 and both branches give 0.5.
            return t < 0.5 ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * P3(t - 1) + c1 * P2(t - 1);
        case Ease::InOutBack:
            return t < 0.5 ? P2(2 * t) * ((c2 + 1) * 2 * t - c2) / 2
                           : (P2(2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InBounce:
            return 1 - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;  // an out-of-range value read from data: behave as Linear
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned: several closed forms (Expo, Elastic) only
    // approach them, and a tween must land exactly on its end value.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    return float(Curve(ease, t));
}

// The parameter only selects the overload. The table is static, so the returned span stays valid
// after the call. Its order must follow the enum; a forgotten name still compiles and leaves an
// empty last entry.
std::span<const std::string_view> EnumNames(Ease) {
    static constexpr std::array<std::string_view, kEaseCount> kNames = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    return kNames;
}

}  // namespace engine
