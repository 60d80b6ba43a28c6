// Easing curves: exact ends, known values, the overshooting and bouncing
// shapes, and the identifiers used by reflection.

#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace engine {
namespace {

TEST(TweenEasing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // The cast relies on the enum values running from 0 without gaps up to kEaseCount. The same
    // number indexes the name table for the trace.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(std::string(EnumNames(e)[size_t(i)]));
        // The ends are compared exactly, because a tween must land on its target value without a
        // remainder.
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so it can slip through a simple range clamp; here it
        // must count as the start.
        EXPECT_EQ(Evaluate(e, NAN), 0.0f);
        // Inside the range only finiteness is required, since some curves leave 0 to 1 on purpose.
        for (float t = 0.01f; t < 1; t += 0.01f) EXPECT_TRUE(std::isfinite(Evaluate(e, t))) << t;
    }
}

TEST(TweenEasing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values come from the usual formulas. InOutQuad at 0.25 is 2 x 0.25 squared, or
    // 0.125; InOutCubic at 0.75 is 1 - 4 x 0.25 cubed, or 0.9375. InBounce at 0.5 is 1 minus
    // OutBounce at 0.5, hence 0.234375 beside 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << EnumNames(c.ease)[size_t(c.ease)] << " at " << c.t;
}

TEST(TweenEasing, BackOvershootsAndBounceStaysInside) {
    // The bounce limits start at the opposite ends, so the first samples replace them. The loop
    // leaves out both ends, which the first test covers.
    float backPeak = 0, bounceMin = 1, bounceMax = 0, inBackLow = 0;
    for (int i = 1; i < 1000; ++i) {
        float t = float(i) / 1000;
        backPeak = std::max(backPeak, Evaluate(Ease::OutBack, t));
        inBackLow = std::min(inBackLow, Evaluate(Ease::InBack, t));
        for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
            bounceMin = std::min(bounceMin, Evaluate(e, t));
            bounceMax = std::max(bounceMax, Evaluate(e, t));
        }
    }
    // The classic overshoot of 1.70158 peaks about 10 % past the end.
    EXPECT_NEAR(backPeak, 1.1f, 0.01f);
    // InBack mirrors OutBack, so it dips below the start by the amount the other passes the end.
    EXPECT_NEAR(inBackLow, -0.1f, 0.01f);
    EXPECT_GE(bounceMin, 0.0f);
    EXPECT_LE(bounceMax, 1.0f);
}

TEST(TweenEasing, IdentifiersFollowTheEnumAndRoundTripThroughReflection) {
    auto names = EnumNames(Ease{});
    ASSERT_EQ(names.size(), size_t(kEaseCount));
    EXPECT_EQ(names[size_t(Ease::Linear)], "Linear");
    EXPECT_EQ(names[size_t(Ease::OutQuad)], "OutQuad");
    EXPECT_EQ(names[size_t(Ease::InElastic)], "InElastic");
    EXPECT_EQ(names[size_t(Ease::OutBack)], "OutBack");
    EXPECT_EQ(names[size_t(Ease::InOutBounce)], "InOutBounce");
    // A set drops duplicates, so equal sizes prove the names distinct; a repeated name could not
    // be read back to one curve.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);

    World world;
    for (int i = 0; i < kEaseCount; ++i) {
        Ease read = Ease::Linear;
        std::string error;
        Json text = FieldCodec<Ease>::ToJson(Ease(i));
        ASSERT_TRUE(FieldCodec<Ease>::FromJson(read, text, world, error)) << error;
        EXPECT_EQ(read, Ease(i));
    }
    // A failed read must leave the destination as it was. OutBack is neither the first curve
    // tested nor the default, so a reset to either would show.
    Ease keep = Ease::OutBack;
    std::string error;
    EXPECT_FALSE(FieldCodec<Ease>::FromJson(keep, Json("BackOut"), world, error));
    EXPECT_EQ(keep, Ease::OutBack);
}

}  // namespace
}  // namespace engine
