// The coin toss: an upward impulse and two random velocity-change torques,
// then the side that comes up is read from the resting rotation about the
// coin's own axis (eulerAngles().z: near 0 one face, near 180 the other).

#include <gtest/gtest.h>

#include <memory>

#include "physics_test_support.h"
#include "platform/physics/test_scene.h"
#include "platform/random/random.h"

namespace engine {
namespace {

using namespace physics_test;

struct Toss {
    float zAtReading = 0;  // 1.5 s after the throw, when the match reads it
    float z = 0, x = 0;    // at rest
    bool asleep = false;
};

bool TailsUp(float z) {
    return z > 170 && z < 190;
}

Toss Throw(uint32_t seed) {
    World w;
    w.SetRandom(std::make_unique<Random>(seed));
    BuildPhysicsTestScene(w);
    GameObject& coin = *w.FindWithTag("coin");
    coin.transform().SetPosition({2, 0.8f, -3});
    Rigidbody& rb = *coin.GetComponent<Rigidbody>();
    Random& r = w.random();
    int a = r.Range(-20000, 20000), b = r.Range(-20000, 20000);
    rb.maxAngularVelocity = float(r.Range(25, 50));
    rb.AddForce(Vec3::Up() * 2, ForceMode::Impulse);
    rb.AddTorque(Vec3{0, 0, -1} * (0.1f * float(a)), ForceMode::VelocityChange);
    rb.AddTorque(Vec3{-1, 0, 0} * (0.1f * float(b)), ForceMode::VelocityChange);
    Simulate(w, 1.5f);
    float reading = coin.transform().eulerAngles().z;
    Simulate(w, 2.0f);
    Vec3 e = coin.transform().eulerAngles();
    return {reading, e.z, e.x, rb.IsSleeping()};
}

// Degrees from the nearer of 0 and 180.
float OffFlat(float deg) {
    float d = Repeat360(deg);
    return std::min({d, std::abs(d - 180), 360 - d});
}

TEST(PhysicsCoin, TossesRestFlatAndShowBothFaces) {
    int heads = 0, tails = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Toss t = Throw(seed);
        EXPECT_TRUE(t.asleep) << "at rest";
        EXPECT_LT(OffFlat(t.z), 3) << "lying on a face, z = " << t.z;
        EXPECT_LT(OffFlat(t.x), 3) << "x = " << t.x;
        EXPECT_EQ(TailsUp(t.zAtReading), TailsUp(t.z)) << "the side is settled by the reading";
        (TailsUp(t.z) ? tails : heads)++;
    }
    EXPECT_GE(heads, 8);
    EXPECT_GE(tails, 8);
}

TEST(PhysicsCoin, SameSeedSameRestingPose) {
    for (uint32_t seed : {3u, 17u}) {
        Toss a = Throw(seed), b = Throw(seed);
        EXPECT_EQ(a.z, b.z);
        EXPECT_EQ(a.x, b.x);
    }
}

}  // namespace
}  // namespace engine
