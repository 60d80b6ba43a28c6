// PlayerController: the joystick's input walks the player in the camera's horizontal frame at `speed`,
// with a constant fall of `gravity`, stopped by walls; footsteps follow the walking speed unless effects
// are muted.

#include "shop/stock/player_controller.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "player_rig.h"
#include "shop/progression/audio_manager.h"

namespace shop {
namespace {

using test::PlayerRig;

class Walking : public PlayerRig {
protected:
    Walking() {
        engine::GameObject& service = world.CreateObject("AudioManager");
        engine::GameObject& walkObject = world.CreateObject("walk", &service.transform());
        walkSource = &walkObject.AddComponent<engine::AudioSource>();
        audio = &service.AddComponent<AudioManager>();
        audio->walk = walkSource;
        audio->playerWalk = engine::AudioClip::Create("footstep", 0.4f);
        Step();
    }
    // Holds the joystick at `input` for `seconds`.
    void Walk(engine::Vec2 input, float seconds) {
        joystick->inputVector = input;
        Step(int(seconds / world.time().fixedDeltaTime + 0.5f));
        joystick->inputVector = {};
    }
    int Footsteps() {
        int n = 0;
        for (const engine::AudioPlay& p : engine::AudioSystem::Of(world).DrainPlayed())
            n += p.clip == "footstep";
        return n;
    }

    engine::AudioSource* walkSource = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(Walking, ForwardFollowsTheViewFlattenedToTheGround) {
    // Looking down 40 degrees and turned 90 degrees right: forward is +X, at full speed.
    cameras->RotateCamera({360, -160});
    Walk({0, 1}, 1);
    const engine::Vec3 p = player->transform().position();
    EXPECT_NEAR(p.x, 5, 0.05f);
    EXPECT_NEAR(p.z, 0, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.02f);  // the floor holds against the constant fall
}

TEST_F(Walking, SidewaysAndHalfInput) {
    Walk({0.5f, 0}, 1);
    EXPECT_NEAR(player->transform().position().x, 2.5f, 0.05f);
    EXPECT_NEAR(player->transform().position().z, 0, 0.01f);
}

TEST_F(Walking, WithoutGroundThePlayerSinksAtTheConstantFall) {
    world.Find("floor")->SetActive(false);
    Walk({0, 0}, 2);
    EXPECT_NEAR(player->transform().position().y, -1, 0.02f);
}

TEST_F(Walking, WallsStopThePlayer) {
    engine::GameObject& wall = world.CreateObject("wall");
    wall.transform().SetPosition({0, 0, 2});
    wall.AddComponent<engine::BoxCollider>().size = {10, 4, 0.2f};
    Walk({0, 1}, 2);
    // The capsule (radius 0.5, skin 0.08) stops short of the wall's face at 1.9.
    EXPECT_LT(player->transform().position().z, 1.9f - 0.5f + 0.01f);
    EXPECT_GT(player->transform().position().z, 1.2f);
}

TEST_F(Walking, FootstepsFollowTheSpeedAndStopWhenStillOrMuted) {
    Walk({0, 1}, 0.1f);
    EXPECT_NEAR(walkSource->pitch(), 1.2f, 1e-5f);  // speed 5 is clamped
    EXPECT_EQ(Footsteps(), 1);
    // One footstep at a time: the next starts when the last has ended (0.4 s at pitch 1.2).
    Walk({0, 1}, 1);
    const int steps = Footsteps();
    EXPECT_GE(steps, 2);
    EXPECT_LE(steps, 4);

    Walk({0, 0.14f}, 0.1f);  // speed 0.7
    EXPECT_NEAR(walkSource->pitch(), 0.7f, 1e-4f);
    joystick->inputVector = {};
    Step();
    EXPECT_EQ(walkSource->pitch(), 1);

    audio->SoundMute();
    Footsteps();
    Walk({0, 1}, 1);
    EXPECT_EQ(Footsteps(), 0);
}

}  // namespace
}  // namespace shop
