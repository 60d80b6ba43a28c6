// The hull shape's support mapping against Bullet's own convex hull: the same point, bit for bit, for
// directions that tie between many points, for point counts that leave a remainder after the groups of
// four, for duplicated points and for degenerate directions. A difference would change every contact
// the hull makes, and with it the outcome of a coin toss for a given seed.

#include "platform/physics/hull_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/test_scene.h"

namespace engine::physics_detail {
namespace {

std::vector<btVector3> CoinPoints() {
    std::vector<btVector3> points;
    for (Vec3 v : CoinHull(0.15f, 0.03f)) points.push_back({v.x, v.y, v.z});
    return points;
}

// A cube's corners, each twice, and its centre: ties between equal points and between corners.
std::vector<btVector3> DoubledCube() {
    std::vector<btVector3> points;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 8; ++i)
            points.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    points.push_back({0, 0, 0});
    return points;
}

// Rings of eight about y, turned by a third of a step, the last ring smaller: a cylinder-like hull.
std::vector<btVector3> TurnedRings() {
    std::vector<btVector3> points;
    for (float y : {-1.0f, 0.25f, 1.0f})
        for (int k = 0; k < 8; ++k) {
            const float a = (float(k) + 0.33f) * 2 * 3.14159265f / 8;
            const float r = y == 1.0f ? 0.5f : 2.0f;
            points.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    return points;
}

// The coin with one point pulled off its ring: no rings, every direction scanned.
std::vector<btVector3> BentCoin() {
    std::vector<btVector3> points = CoinPoints();
    points[21] *= btScalar(1.01f);
    return points;
}

std::vector<btVector3> Scattered(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<btVector3> points;
    for (int i = 0; i < count; ++i) points.push_back({u(rng), u(rng), u(rng)});
    return points;
}

std::vector<btVector3> Directions() {
    std::vector<btVector3> dirs = {{1, 0, 0},
                                   {-1, 0, 0},
                                   {0, 1, 0},
                                   {0, -1, 0},
                                   {0, 0, 1},
                                   {0, 0, -1},
                                   {1, 1, 0},
                                   {1, -1, 1},
                                   {0, 0, 0},
                                   {1e-30f, 0, 0},
                                   {1e20f, -1e20f, 3e19f},
                                   {0.0f, -0.0f, -0.0f},
                                   {1e-40f, 0, 0},
                                   {1e-40f, 0, -1e-41f},
                                   {1e-20f, 1, 1e-20f},
                                   {3e17f, 1, -2e17f},
                                   {std::numeric_limits<float>::quiet_NaN(), 1, 0}};
    std::mt19937 rng(11);
    std::normal_distribution<float> n(0, 1);
    for (int i = 0; i < 2000; ++i) dirs.push_back({n(rng), n(rng), n(rng)});
    // Nearly vertical: the coin's rings almost tie.
    for (int i = 0; i < 200; ++i) dirs.push_back({n(rng) * 1e-6f, 1, n(rng) * 1e-6f});
    // Rings: every angle a ring's points stand at and every angle halfway between, a hair either side,
    // at elevations from level to so steep that the ring path must give way to the scan.
    for (int k = 0; k < 64; ++k)
        for (double hair : {0.0, 1e-7, -1e-7, 1e-4})
            for (double tilt : {0.0, 0.5, 1.4, 1.5707, 1.57079, 1.5707963}) {
                const double a = k * 3.14159265358979 / 16 + hair;
                for (float up : {1.0f, -1.0f})
                    dirs.push_back({float(std::cos(a) * std::cos(tilt)), up * float(std::sin(tilt)),
                                    float(std::sin(a) * std::cos(tilt))});
            }
    for (int i = 0; i < 20000; ++i) {
        const float steep = std::pow(10.0f, -7 * std::abs(n(rng)));
        dirs.push_back({n(rng) * steep, n(rng), n(rng) * steep});
    }
    return dirs;
}

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a.x(), &b.x(), sizeof(float)) == 0 &&
           std::memcmp(&a.y(), &b.y(), sizeof(float)) == 0 && std::memcmp(&a.z(), &b.z(), sizeof(float)) == 0;
}

struct HullCase {
    const char* what;
    std::vector<btVector3> (*points)();
    btVector3 scaling;
    int rings = 0;  // the rings the shape should find
};

class HullShapeSupport : public ::testing::TestWithParam<HullCase> {};

TEST_P(HullShapeSupport, GivesBulletsOwnPointBitForBit) {
    const HullCase& c = GetParam();
    const std::vector<btVector3> points = c.points();
    btConvexHullShape reference;
    for (const btVector3& p : points) reference.addPoint(p, false);
    reference.recalcLocalAabb();
    reference.setLocalScaling(c.scaling);
    HullShape fast(points);
    fast.setLocalScaling(c.scaling);
    ASSERT_TRUE(fast.isConvex() && fast.isPolyhedral());
    EXPECT_EQ(fast.ringCount(), c.rings) << c.what;

    int checked = 0;
    for (const btVector3& d : Directions()) {
        // The path Bullet's distance test takes (a switch on the shape type) and the virtual one.
        const btVector3 want = reference.localGetSupportVertexWithoutMarginNonVirtual(d);
        const btVector3 viaSwitch = fast.localGetSupportVertexWithoutMarginNonVirtual(d);
        const btVector3 viaVirtual = fast.localGetSupportingVertexWithoutMargin(d);
        ASSERT_TRUE(SameBits(want, viaSwitch) && SameBits(want, viaVirtual))
            << c.what << ": direction (" << d.x() << ", " << d.y() << ", " << d.z() << ")";
        ++checked;
    }
    EXPECT_GT(checked, 20000);

    btVector3 lo1, hi1, lo2, hi2;
    const btTransform pose(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), btVector3(1, -2, 0.5f));
    reference.getAabbNonVirtual(pose, lo1, hi1);
    fast.getAabbNonVirtual(pose, lo2, hi2);
    EXPECT_TRUE(SameBits(lo1, lo2) && SameBits(hi1, hi2)) << c.what << ": bounds";
    EXPECT_EQ(reference.getMarginNonVirtual(), fast.getMarginNonVirtual());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HullShapeSupport,
    ::testing::Values(HullCase{"the coin's rings", &CoinPoints, {1, 1, 1}, 5},
                      HullCase{"the coin scaled", &CoinPoints, {2, 0.5f, 1.5f}, 5},
                      HullCase{"the coin mirrored", &CoinPoints, {-1, 1, -1}, 5},
                      HullCase{"turned rings of eight", &TurnedRings, {1, 1, 1}, 3},
                      HullCase{"a coin with a point off its ring", &BentCoin, {1, 1, 1}},
                      HullCase{"a cube with every corner twice", &DoubledCube, {1, 1, 1}},
                      HullCase{"three points", [] { return Scattered(3); }, {1, 1, 1}},
                      HullCase{"seven points", [] { return Scattered(7); }, {1, 1, 1}},
                      HullCase{"a hundred and one points", [] { return Scattered(101); }, {1, -1, 1}}));

}  // namespace
}  // namespace engine::physics_detail
