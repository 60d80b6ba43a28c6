// EulerAngleZ is EulerAngles().z to the bit: the tile movers' end test reads it every step, and a single
// differing bit there could add or drop a step of a tile's tilt.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/math/vec.h"

namespace engine {
namespace {

std::vector<Quat> Rotations() {
    std::vector<Quat> out = {Quat::Identity(), Quat::Euler({90, 0, 0}), Quat::Euler({-90, 0, 0}),
                             Quat::Euler({90, 30, 45}), Quat::Euler({0, 180, 0}), Quat::Euler({180, 0, 180}),
                             Quat::Euler({0, 0, 270}), Quat::Euler({0, 0, 359.999f}), Quat{0, 0, 0, -1}};
    // A tile tilting one degree at a time about its own z, turned about y as player 2's board is.
    Quat q = Quat::Euler({0, 180, 0});
    for (int i = 0; i < 360; ++i) {
        q = q * Quat::AngleAxis(-1, Vec3{0, 0, 1});
        out.push_back(q);
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int i = 0; i < 2000; ++i) out.push_back(Quat{u(rng), u(rng), u(rng), u(rng)}.Normalized());
    return out;
}

TEST(QuatEuler, TheZAngleAloneIsTheZOfAllThree) {
    for (const Quat& q : Rotations()) {
        const float all = q.EulerAngles().z;
        const float alone = q.EulerAngleZ();
        ASSERT_EQ(std::memcmp(&all, &alone, sizeof(float)), 0)
            << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << "): " << all << " vs " << alone;
    }
}

}  // namespace
}  // namespace engine
