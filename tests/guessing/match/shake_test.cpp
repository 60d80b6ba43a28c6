// shake: half a degree every 0.05 s, turning back at +15 and -15 degrees.

#include "guessing/match/shake.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace guessing {
namespace {

TEST(BoardShake, WobblesBetweenPlusAndMinusTheAngle) {
    engine::World world;
    shake& s = world.CreateObject("hand").AddComponent<shake>();
    auto z = [&s] {
        const float a = s.transform().localEulerAngles().z;
        return a > 180 ? a - 360 : a;
    };
    float lo = 0, hi = 0;
    for (int i = 0; i < 600; ++i) {  // 10 s: more than three sweeps
        world.Frames(1);
        lo = std::min(lo, z());
        hi = std::max(hi, z());
        if (i == 87) {
            // 1.5 s: thirty turns of half a degree reach the angle, and the way back begins.
            EXPECT_NEAR(z(), 15, 0.6f);
        }
    }
    EXPECT_NEAR(hi, 15, 1e-3f);
    EXPECT_NEAR(lo, -15, 1e-3f);
}

}  // namespace
}  // namespace guessing
