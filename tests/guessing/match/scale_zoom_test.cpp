// scaleZoom: pulses grow to the target, shrink back exactly to the base, and rest whole seconds drawn
// from the millisecond range; oneShot pulses only on StartShot.

#include "guessing/match/scale_zoom.h"

#include <gtest/gtest.h>

#include <set>

#include "board_test_support.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/random/random.h"

namespace guessing {
namespace {

constexpr engine::Vec3 kBase{2, 2, 1};

scaleZoom& MakePulse(engine::World& world, bool oneShot) {
    engine::GameObject& go = world.CreateObject("coinIcon");
    go.transform().SetLocalScale(kBase);
    scaleZoom& z = go.AddComponent<scaleZoom>();
    z.sleepBetweenMin = 1500;
    z.sleepBetweenMax = 2500;
    z.oneShot = oneShot;
    return z;
}

TEST(BoardScaleZoom, PulsesReturnExactlyAndRestWholeSeconds) {
    engine::World world;
    world.random().Seed(3);
    world.SetFrameLength(0.01f);
    scaleZoom& z = MakePulse(world, false);
    engine::Transform& t = z.transform();

    std::set<int> rests;
    float peak = 0;
    bool atBase = true;
    double restBegan = 0;
    for (int frame = 0; frame < 12000 && rests.size() < 2; ++frame) {
        world.Step(0.01f);
        const engine::Vec3 s = t.localScale();
        peak = std::max(peak, s.x);
        if (s == kBase && !atBase) {
            atBase = true;
            restBegan = world.time().time;
            EXPECT_GE(peak, 2.2f) << "grew by 10 %";
            EXPECT_LT(peak, 2.2f + 0.01f);
            peak = 0;
        } else if (s != kBase && atBase) {
            atBase = false;
            if (restBegan > 0) rests.insert(int(world.time().time - restBegan + 0.5));
        }
        // The y axis follows the same steps; the pulse stays between base and target.
        ASSERT_GE(s.x, kBase.x - 1e-4f);
    }
    EXPECT_EQ(rests, (std::set<int>{1, 2})) << "1500..2499 ms count as whole seconds";
}

TEST(BoardScaleZoom, OneShotPulsesOnlyOnRequest) {
    engine::World world;
    scaleZoom& z = MakePulse(world, true);
    world.RunFor(5);
    EXPECT_EQ(z.transform().localScale(), kBase);
    z.StartShot();
    world.RunFor(3);
    EXPECT_NEAR(z.transform().localScale().x, 2.2f, 0.01f);
    world.RunFor(3.2f);
    EXPECT_EQ(z.transform().localScale(), kBase);
    world.RunFor(10);
    EXPECT_EQ(z.transform().localScale(), kBase) << "no second pulse";
}

}  // namespace
}  // namespace guessing
