// rotateAllAxis: speeds drawn per axis from [min, max), an axis with a minimum of 0 never turns, and the
// turning runs on the physics step only while enabled.

#include "guessing/match/rotate_all_axis.h"

#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/random/random.h"

namespace guessing {
namespace {

TEST(BoardRotateAllAxis, DrawsSpeedsAndTurnsOnThePhysicsStep) {
    engine::World world;
    world.random().Seed(11);
    rotateAllAxis& r = world.CreateObject("roulette").AddComponent<rotateAllAxis>();
    r.ZspeedMin = 30;
    r.ZspeedMax = 40;
    r.XspeedMin = 0;  // never drawn: keeps the scene's 0
    r.XspeedMax = 90;
    r.YspeedMin = 5;
    r.YspeedMax = 5;  // empty range: the minimum
    world.Frames(1);
    EXPECT_GE(r.zSpeed, 30);
    EXPECT_LT(r.zSpeed, 40);
    EXPECT_EQ(r.xSpeed, 0);
    EXPECT_EQ(r.ySpeed, 5);

    // Only z turns from here: y's speed goes, so that the read-back of z is plain.
    r.ySpeed = 0;
    r.transform().SetLocalRotation({});
    const int64_t steps = world.time().fixedStepCount;
    world.RunFor(1);
    const float expected = float(world.time().fixedStepCount - steps) * 0.02f * float(r.zSpeed);
    const engine::Vec3 e = r.transform().localEulerAngles();
    EXPECT_NEAR(e.z, expected, 1e-2f);
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 0, 1e-3f);

    r.SetEnabled(false);
    world.RunFor(1);
    EXPECT_NEAR(r.transform().localEulerAngles().z, expected, 1e-2f) << "switched off by the gifts panel";
}

}  // namespace
}  // namespace guessing
