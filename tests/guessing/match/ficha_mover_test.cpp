// The tile mover: a lowering and a raising run to their end at any frame rate and with any authored
// threshold, cycles leave no drift, requests during a movement are refused, and a movement cut by
// deactivation resumes.

#include "guessing/match/ficha_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "board_test_support.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace guessing {
namespace {

using board_test::FramesUntil;
using engine::Quat;
using engine::Vec3;

constexpr Vec3 kStart{1, 2, 3};
constexpr float kHeight = 0.2f;  // local y scale: a full tilt shifts the tile by 0.1

fichaMover& MakeTile(engine::World& world, Quat rotation = {}) {
    engine::GameObject& tile = world.CreateObject("1");
    tile.transform().SetPosition(kStart);
    tile.transform().SetLocalRotation(rotation);
    tile.transform().SetLocalScale({0.15f, kHeight, 0.01f});
    return tile.AddComponent<fichaMover>();
}

float LocalZ(const fichaMover& m) {
    return m.transform().localEulerAngles().z;
}

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct TiltCase {
    const char* name;
    float posVisible;
    float posOculta;
    float stepQty;
    float frame;
    bool isPlayer1;
    float yaw;  // player 2's board faces the other way
};

constexpr TiltCase kTiltCases[] = {
    {"default -90 threshold", 0, -90, 1, 1.0f / 60, true, 0},
    {"whole degrees at 30 frames a second", 0, 270, 1, 1.0f / 30, true, 0},
    {"half degrees on player 2's board", 0.5f, 270.5f, 1, 1.0f / 60, false, 180},
    {"thresholds a full turn away, two degrees a step", 360, -450, 2, 1.0f / 60, true, 0},
    {"ten steps a frame", 0, -90, 1, 0.1f, false, 0},
};

// A tile set up for the case, in a world stepping the case's frames.
fichaMover& MakeTiltTile(engine::World& world, const TiltCase& c) {
    world.SetFrameLength(c.frame);
    fichaMover& m = MakeTile(world, Quat::Euler(0, c.yaw, 0));
    m.posVisible = c.posVisible;
    m.posOculta = c.posOculta;
    m.stepQty = c.stepQty;
    m.isPlayer1 = c.isPlayer1;
    return m;
}

TEST(BoardFichaMover, LowersAndRisesBackExactlyCycleAfterCycle) {
    for (const TiltCase& c : kTiltCases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        fichaMover& m = MakeTiltTile(world, c);
        const Quat standingRotation = m.transform().localRotation();
        // The shift per step is fixed, so the shift of a tilt scales with its number of steps.
        const float steps = 90 / c.stepQty;
        const float shift = 0.1f * steps / 90;
        const float side = c.isPlayer1 ? shift : -shift;
        const float tiltSeconds = steps * m.stepTime;
        const int maxFrames = int(3 * tiltSeconds / c.frame);

        for (int cycle = 0; cycle < 6; ++cycle) {
            SCOPED_TRACE(cycle);
            ASSERT_TRUE(m.BajarFicha());
            EXPECT_TRUE(m.isClosed) << "the target state shows from the start";
            EXPECT_TRUE(m.enMovimiento);
            const double begun = world.time().time;
            ASSERT_NE(FramesUntil(
                          world, [&] { return !m.enMovimiento; }, maxFrames),
                      -1)
                << "lowering never ended";
            EXPECT_NEAR(world.time().time - begun, tiltSeconds, 2 * c.frame);
            EXPECT_NEAR(LocalZ(m), 270, 1e-3);
            ExpectNear(m.transform().position(), kStart + Vec3{side, -shift, 0}, 1e-4f);
            EXPECT_TRUE(m.isClosed);

            const double lowered = world.time().time;
            ASSERT_TRUE(m.SubirFicha());
            EXPECT_FALSE(m.isClosed);
            ASSERT_NE(FramesUntil(
                          world, [&] { return !m.enMovimiento; }, maxFrames),
                      -1)
                << "raising never ended";
            EXPECT_NEAR(world.time().time - lowered, tiltSeconds, 2 * c.frame);
            // Exactly back where it stood: no drift however many cycles run.
            EXPECT_EQ(m.transform().position(), kStart);
            EXPECT_NEAR(Quat::Dot(m.transform().localRotation(), standingRotation), 1.0f, 1e-6f);
        }
    }
}

TEST(BoardFichaMover, RequestsDuringAMovementAreRefused) {
    engine::World world;
    fichaMover& m = MakeTile(world);
    EXPECT_TRUE(m.BajarFicha());
    world.Frames(20);
    const float midway = LocalZ(m);
    ASSERT_TRUE(m.enMovimiento);
    EXPECT_FALSE(m.SubirFicha());
    EXPECT_FALSE(m.BajarFicha());
    EXPECT_TRUE(m.isClosed) << "the refused raise must not flip the state";
    EXPECT_EQ(m.sumarGiro, -1);

    world.Frames(60);
    EXPECT_FALSE(m.enMovimiento);
    EXPECT_LT(LocalZ(m), midway) << "the lowering went on";
    EXPECT_NEAR(LocalZ(m), 270, 1e-3);

    // At rest the tile takes requests again; one that is already satisfied ends without moving it.
    const Vec3 lowered = m.transform().position();
    EXPECT_TRUE(m.BajarFicha());
    world.Frames(2);
    EXPECT_FALSE(m.enMovimiento);
    EXPECT_EQ(m.transform().position(), lowered);
}

TEST(BoardFichaMover, AMovementCutByDeactivationResumesOnActivation) {
    engine::World world;
    fichaMover& m = MakeTile(world);
    m.BajarFicha();
    world.Frames(20);
    m.gameObject().SetActive(false);
    const float held = LocalZ(m);
    world.Frames(120);
    EXPECT_EQ(LocalZ(m), held);
    EXPECT_TRUE(m.enMovimiento);

    m.gameObject().SetActive(true);
    ASSERT_NE(FramesUntil(
                  world, [&] { return !m.enMovimiento; }, 120),
              -1);
    EXPECT_NEAR(LocalZ(m), 270, 1e-3);
    ExpectNear(m.transform().position(), kStart + Vec3{0.1f, -0.1f, 0}, 1e-4f);
}

// The end test as the mover's contract states it, on the exact read-back of the local z angle.
bool ExactlyOver(const fichaMover& m, Quat rotation) {
    const auto wrap = [](float degrees) {
        const float z = engine::Repeat360(degrees);
        return z > 360.0f - fichaMover::kAngleTolerance ? 0.0f : z;
    };
    const float z = wrap(rotation.EulerAngleZ()), tol = fichaMover::kAngleTolerance;
    const float visible = wrap(m.posVisible), oculta = wrap(m.posOculta);
    return m.isClosed ? (visible + tol < z && z <= oculta + tol) : (z <= visible + tol);
}

// Every frame the tile stands where whole steps of the transform's own turn and shift put it, bit for bit
// (the tiles' poses feed the physics, so a rounding of its own would change a match), each step taken
// from a pose where the exact end test says go on, and the movement ends on the first pose where it says
// stop; also after the step is rewritten in the middle of a movement.
TEST(BoardFichaMover, StepsAreTheTransformsOwnTurnAndShiftBitForBit) {
    std::vector<TiltCase> cases(std::begin(kTiltCases), std::end(kTiltCases));
    // Thresholds a fraction of a degree from where a step lands, away from the axes, where a rough
    // reading of the angle would be off by more than that.
    for (float oculta : {-63.9f, -64.1f, -26.8f, -153.2f})
        cases.push_back({"off the axes", 0, oculta, 1, 1.0f / 60, true, 0});
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        fichaMover& m = MakeTiltTile(world, c);
        engine::Transform& twin = world.CreateObject("twin").transform();
        twin.SetPosition(m.transform().position());
        twin.SetLocalRotation(m.transform().localRotation());
        twin.SetLocalScale(m.transform().localScale());
        const auto same = [](const engine::Transform& a, const engine::Transform& b) {
            const Quat qa = a.localRotation(), qb = b.localRotation();
            const Vec3 pa = a.localPosition(), pb = b.localPosition();
            return std::memcmp(&qa, &qb, sizeof(Quat)) == 0 && std::memcmp(&pa, &pb, sizeof(Vec3)) == 0;
        };
        for (int cycle = 0; cycle < 2; ++cycle) {
            ASSERT_TRUE(cycle == 0 ? m.BajarFicha() : m.SubirFicha());
            for (int frame = 0; m.enMovimiento; ++frame) {
                ASSERT_LT(frame, 400);
                if (frame == 20 && &c == &cases[0] && cycle == 0) m.sumarGiro = -2;
                world.Frames(1);
                if (!m.enMovimiento && cycle == 1) break;  // the raise ends on the stored standing pose
                for (int steps = 0; steps <= 12 && !same(twin, m.transform()); ++steps) {
                    ASSERT_FALSE(ExactlyOver(m, twin.localRotation())) << "frame " << frame;
                    const float side = m.isPlayer1 ? m.bajarPos : -m.bajarPos;
                    twin.Rotate(Vec3{0, 0, 1}, m.sumarGiro, engine::Space::Self);
                    twin.SetPosition(twin.position() +
                                     (m.isClosed ? Vec3{side, -m.bajarPos, 0} : Vec3{-side, m.bajarPos, 0}));
                }
                ASSERT_TRUE(same(twin, m.transform())) << "frame " << frame;
            }
            if (cycle == 0) {
                EXPECT_TRUE(ExactlyOver(m, m.transform().localRotation()));
            }
            twin.SetLocalPosition(m.transform().localPosition());
            twin.SetLocalRotation(m.transform().localRotation());
        }
    }
}

}  // namespace
}  // namespace guessing
