// The shop bot's pilot in the shop scene "Game": it walks the player with the joystick along the
// navigation mesh (around furniture that stands in the straight line), turns the view with drags on the
// look-around area, and selects an object so that the description label names it.

#include "app/autoplay/shop_pilot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/scene_catalogue.h"

namespace app::autoplay {
namespace {

using engine::Vec3;

float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class ShopPilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::RegisterAll(world.sceneRegistry());
        world.SetScreenSize({1920, 1080});
        world.prefs().SetInt("Guided", 1);
        // Today's sign-in already claimed, so that its panel does not open over the shop.
        world.prefs().SetString("LastSignInDate", "2026-01-01");
        world.prefs().SetInt("SignInDay_0", 1);
        ASSERT_TRUE(world.LoadSceneNow("Game"));
        ASSERT_TRUE(pilot.Attach()) << pilot.error();
    }

    engine::World world;
    int frames = 0;
    int budget = 60 * 60;
    ShopPilot pilot{world, [this] {
                        world.Frames(1);
                        return ++frames < budget;
                    }};
};

TEST_F(ShopPilotTest, WalksAcrossTheShopAndAroundAShelfInTheWay) {
    // From the start by the computer to the far corner of the sales floor.
    const Vec3 far{7, 0, -10};
    ASSERT_TRUE(pilot.WalkTo(far));
    EXPECT_LT(FlatDistance(pilot.Feet(), far), 0.13f);
    // From in front of the first shelf to right behind it: the straight line runs through the shelf.
    const Vec3 front{-1.8f, 0, 1.5f}, behind{0.7f, 0, 1.5f};
    ASSERT_TRUE(pilot.WalkTo(front));
    ASSERT_TRUE(pilot.WalkTo(behind));
    EXPECT_LT(FlatDistance(pilot.Feet(), behind), 0.13f);
    // About a minute of game time for all three walks (some 40 units at 5 units per second).
    EXPECT_LT(frames, 60 * 20);
}

TEST_F(ShopPilotTest, TurnsTheViewByDragsAndStopsAtThePitchLimit) {
    ASSERT_TRUE(pilot.TurnTo(45, -20));
    EXPECT_NEAR(pilot.Yaw(), 45, 0.25f);
    EXPECT_NEAR(pilot.Pitch(), -20, 0.25f);
    // Turning the long way round and looking far down: the pitch stops inside its limit.
    ASSERT_TRUE(pilot.TurnTo(200, 80));
    EXPECT_NEAR(pilot.Yaw(), 200, 0.25f);
    EXPECT_LE(pilot.Pitch(), ShopPilot::kPitchLimit);
    EXPECT_GT(pilot.Pitch(), ShopPilot::kPitchLimit - 1);
}

TEST_F(ShopPilotTest, SelectsAShelfLayerFromAcrossTheShop) {
    ASSERT_TRUE(pilot.WalkTo({7, 0, -10}));
    // The second layer of the first shelf, looked at from its front (the shelf's front faces -x).
    engine::GameObject* layer = world.FindByPath("Furniture/shelfs/0/layer1");
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->activeInHierarchy());
    EXPECT_TRUE(pilot.Select(*layer, {-1, 0, 0}, "货架1_第2层")) << pilot.Selection();
    // The lowest layer needs a steep look down from close by; still within reach and the pitch limit.
    engine::GameObject* bottom = world.FindByPath("Furniture/shelfs/0/layer0");
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(pilot.Select(*bottom, {-1, 0, 0}, "货架1_第1层")) << pilot.Selection();
    // Looking away clears the selection.
    ASSERT_TRUE(pilot.TurnTo(pilot.Yaw() + 180, 0));
    pilot.Wait(2);
    EXPECT_EQ(pilot.Selection(), "");
}

}  // namespace
}  // namespace app::autoplay
