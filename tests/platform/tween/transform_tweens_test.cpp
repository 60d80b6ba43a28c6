// Transform shortcuts with their own rules: Euler rotation paths and punches.

#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tween_test_support.h"

namespace engine {
namespace {

using tween_test::Calls;
using tween_test::Count;

TEST(TweenTransform, EulerRotationsTakeTheirWay) {
    struct Case {
        const char* name;
        bool world;  // Rotate (world) rather than LocalRotate
        Vec3 start;  // local Euler angles
        Vec3 target;
        bool relative;
        RotateMode mode;
        // A negative value skips the halfway check, as in the two-axis case.
        float halfwayAngle;  // degrees turned from the start at half time (linear ease)
        Vec3 end;            // expected Euler angles (local; world for Rotate)
    };
    // From 350 to 10 degrees, Fast crosses 360 and turns 20, so it is 10 along at half time;
    // FastBeyond360 runs through the numbers down to 10, a turn of 340, so it is 170 along. A full
    // relative turn ends where it began, so only its halfway angle shows that it moved.
    const Case cases[] = {
        {"relative half turn", false, {0, 30, 0}, {0, 180, 0}, true, RotateMode::Fast, 90, {0, 210, 0}},
        {"relative full turn", false, {0, 0, 0}, {0, 360, 0}, true, RotateMode::Fast, 180, {0, 0, 0}},
        {"relative full turn beyond",
         false,
         {0, 0, 0},
         {0, 360, 0},
         true,
         RotateMode::FastBeyond360,
         180,
         {0, 0, 0}},
        {"absolute short way", false, {0, 350, 0}, {0, 10, 0}, false, RotateMode::Fast, 10, {0, 10, 0}},
        {"absolute literal way",
         false,
         {0, 350, 0},
         {0, 10, 0},
         false,
         RotateMode::FastBeyond360,
         170,
         {0, 10, 0}},
        {"absolute two axes", false, {0, 0, 0}, {40, 0, 60}, false, RotateMode::Fast, -1, {40, 0, 60}},
        {"world under a turned parent",
         true,
         {0, 0, 0},
         {0, 180, 0},
         false,
         RotateMode::Fast,
         45,
         {0, 180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        World world;
        Transform& parent = world.CreateObject("parent").transform();
        Transform& t = world.CreateObject("t", &parent).transform();
        // With the parent at 90 degrees, the child's zero local angles mean 90 in world space.
        // Turning to 180 is then a quarter turn, 45 at half time.
        if (c.world) parent.SetLocalEulerAngles({0, 90, 0});
        t.SetLocalEulerAngles(c.start);
        // The start is read before the tween exists, in the same space the tween works in.
        const Quat start = c.world ? t.rotation() : t.localRotation();
        TweenHandle h =
            c.world ? tween::Rotate(t, c.target, 1, c.mode) : tween::LocalRotate(t, c.target, 1, c.mode);
        // Linear ease makes half the time equal half the angle; the default curve would not.
        Count(h.SetEase(Ease::Linear).SetRelative(c.relative), calls);
        // Quarter seconds are exact in binary, so two steps reach exactly half of the one-second
        // duration and four reach its end.
        world.Step(0.25f);
        world.Step(0.25f);
        const Quat now = c.world ? t.rotation() : t.localRotation();
        if (c.halfwayAngle >= 0) {
            EXPECT_NEAR(Quat::Angle(start, now), c.halfwayAngle, 0.01f);
        }
        world.Step(0.25f);
        world.Step(0.25f);
        EXPECT_EQ(calls.complete, 1);
        const Quat end = c.world ? t.rotation() : t.localRotation();
        // The ends are compared as rotations, since different Euler triples can describe the same
        // orientation, such as 0 and 360 degrees.
        EXPECT_LT(Quat::Angle(end, Quat::Euler(c.end)), 0.01f);
    }
}

TEST(TweenTransform, PunchSwingsAroundTheStartAndReturnsExactly) {
    struct Case {
        float elasticity;
        bool swingsBelowStart;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.elasticity);
        Calls calls;
        World world;
        Transform& t = world.CreateObject("t").transform();
        const Vec3 start{2, 2, 2};
        t.SetLocalScale(start);
        Count(tween::PunchScale(t, {0.5f, 0, 0}, 0.5f, 10, c.elasticity).SetEase(Ease::Linear), calls);
        float high = start.x, low = start.x;
        // 29 frames make about 0.483 s of the 0.5 s punch, so it is still running after the loop
        // and the step that follows finishes it.
        for (int i = 0; i < 29; ++i) {
            world.Step(1.0f / 60);
            high = std::max(high, t.localScale().x);
            low = std::min(low, t.localScale().x);
            // Axes with no punch must hold their value exactly in each frame.
            EXPECT_EQ(t.localScale().y, 2.0f);
            EXPECT_EQ(t.localScale().z, 2.0f);
        }
        EXPECT_EQ(calls.complete, 0);
        // First swing: most of the punch; five half swings in 0.5 s at vibrato 10.
        EXPECT_GT(high, start.x + 0.5f * 0.8f);
        EXPECT_LE(high, start.x + 0.5f);
        if (c.swingsBelowStart) {
            // With full elasticity the back swing passes half the punch on the other side: below 2
            // - 0.25 = 1.75. With none, the scale never drops under its start.
            EXPECT_LT(low, start.x - 0.5f * 0.5f);
        } else {
            EXPECT_EQ(low, start.x);
        }
        world.Step(1.0f / 60);
        EXPECT_EQ(calls.complete, 1);
        // Exact equality: no remainder of the swing may stay in the scale once the tween
        // completes.
        EXPECT_EQ(t.localScale(), start);
    }
}

}  // namespace
}  // namespace engine
