// CameraManager: the selection ray (1.6 units through the screen centre, layer 9 only, all hits, the
// nearest interactable wins), selection changes as objects come and go, and the view's pitch limits.

#include "shop/stock/camera_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "player_rig.h"

namespace shop {
namespace {

using test::CountingObject;
using test::PlayerRig;
using Selection = PlayerRig;

// Degrees a and b name the same angle within 0.01.
::testing::AssertionResult SameAngle(float a, float b) {
    // Shifting by 180 before the wrap and back after it brings the difference into -180 to 180.
    // For 335 and -25 the sum is 540, which wraps to 180 and gives 0.
    const float d = engine::Repeat360(a - b + 180) - 180;
    if (std::abs(d) < 1e-2f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b;
}

TEST_F(Selection, TheNearestOfTwoIsSelectedAndTheFartherWhenItLeaves) {
    // Both faces are within the 1.6 reach and on the same ray, so distance alone decides between
    // them.
    CountingObject& nearer = Interactable("nearer", 0.6f);
    CountingObject& farther = Interactable("farther", 1.2f);
    Step();
    EXPECT_EQ(cameras->currentInteractableObject(), &nearer);
    EXPECT_TRUE(nearer.selected());
    EXPECT_FALSE(farther.selected());
    EXPECT_EQ(label().text(), "nearer");

    // The camera does not move; only the loss of the nearer collider makes the selection pass on.
    nearer.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(cameras->currentInteractableObject(), &farther);
    EXPECT_FALSE(nearer.selected());
    EXPECT_TRUE(farther.selected());
    EXPECT_EQ(label().text(), "farther");

    farther.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(cameras->currentInteractableObject(), nullptr);
    EXPECT_FALSE(farther.selected());
    EXPECT_FALSE(label().gameObject().activeSelf());
}

TEST_F(Selection, ReachAndLayerDecide) {
    struct Case {
        const char* what;
        float faceDistance;
        int layer;
        bool selected;
    };
    // 1.5 and 1.7 lie on either side of the reach. The two rows at 0.8 are near enough, so only
    // their layer can rule them out.
    for (Case c : {Case{"within reach", 1.5f, 9, true}, Case{"at 1.7 units", 1.7f, 9, false},
                   Case{"on another layer", 0.8f, 0, false}, Case{"on layer 8", 0.8f, 8, false}}) {
        SCOPED_TRACE(c.what);
        CountingObject& object = Interactable(c.what, c.faceDistance, c.layer);
        Step();
        EXPECT_EQ(cameras->currentInteractableObject() == &object, c.selected);
        EXPECT_EQ(object.selected(), c.selected);
        // Removed before the next row, or this object could be hit in place of the next one.
        world.Destroy(&object.gameObject());
        Step();
    }
}

TEST_F(Selection, ACollisionBodyWithoutInteractableInFrontDoesNotHideTheOneBehind) {
    // A plain collider on the interactable layer is not selectable, and the ray passes it.
    engine::GameObject& pane = world.CreateObject("glass");
    pane.SetLayer(9);
    pane.transform().SetPosition({0, 0, 0.5f});
    // The pane is 0.05 thick and centred at 0.5, so its front is at 0.475, well before the
    // interactable's face at 1.0.
    pane.AddComponent<engine::BoxCollider>().size = {1, 1, 0.05f};
    CountingObject& behind = Interactable("behind", 1.0f);
    Step();
    EXPECT_EQ(cameras->currentInteractableObject(), &behind);
}

TEST_F(Selection, TurningAwayDeselectsAndTurningBackSelectsAgain) {
    CountingObject& object = Interactable("shelf", 1.0f);
    Step();
    ASSERT_TRUE(object.selected());
    cameras->RotateCamera({400, 0});  // 100 degrees to the right
    Step();
    EXPECT_FALSE(object.selected());
    // The exact opposite swipe, so the view returns to the object and the ray must find it afresh.
    cameras->RotateCamera({-400, 0});
    Step();
    EXPECT_TRUE(object.selected());
}

TEST_F(Selection, ADestroyedCurrentObjectIsDroppedWithoutTouchingIt) {
    CountingObject& object = Interactable("product", 1.0f);
    Step();
    ASSERT_TRUE(object.selected());
    world.Destroy(&object.gameObject());
    Step(2);
    EXPECT_EQ(cameras->currentInteractableObject(), nullptr);
    EXPECT_FALSE(label().gameObject().activeSelf());
    EXPECT_FALSE(actionButton().gameObject().activeSelf());
    // With no listener left, a later press has no way to reach the destroyed object.
    EXPECT_EQ(actionButton().onClick().ListenerCount(), 0u);
}

using ViewPitch = PlayerRig;

TEST_F(ViewPitch, PitchStaysWithinSixtyDegreesWhateverTheFingerDoes) {
    struct Case {
        float swipeY;  // pixels per call, upwards positive
        float pitch;
    };
    // The rows build on one another at 0.25 degrees per pixel: 100 gives -25, 10000 stops at -60,
    // -10000 stops at 60, and 40 then gives 60 - 10 = 50. The last row shows that movement beyond
    // the limit is not stored, since the view comes back at once.
    for (Case c : {Case{100, -25}, Case{10000, -60}, Case{-10000, 60}, Case{40, 50}}) {
        SCOPED_TRACE(c.swipeY);
        cameras->RotateCamera({0, c.swipeY});
        EXPECT_NEAR(cameras->rotationX, c.pitch, 1e-3f);
        const engine::Vec3 e = camera->transform().localEulerAngles();
        // Compared as angles, because an engine may report -25 as 335.
        EXPECT_TRUE(SameAngle(e.x, c.pitch));
        EXPECT_TRUE(SameAngle(e.y, 0));
        EXPECT_TRUE(SameAngle(e.z, 0));
    }
}

TEST_F(ViewPitch, LookingUpTiltsTheViewUpAndSidewaysTurnsTheBody) {
    Step();  // the camera manager finds the player's body before its first frame
    // 80 pixels x 0.25 are 20 degrees. Upwards is negative in rotationX, while the y of the view
    // direction rises to sin 20, about 0.34.
    cameras->RotateCamera({0, 80});
    // Up by 20 degrees: the view direction climbs.
    EXPECT_NEAR(camera->transform().forward().y, std::sin(20 * engine::kDeg2Rad), 1e-4f);
    cameras->RotateCamera({-120, 0});
    // The yaw, -120 x 0.25 = -30, lands on the player's body, and the pitch from the earlier swipe
    // is kept.
    EXPECT_TRUE(SameAngle(player->transform().eulerAngles().y, -30));
    EXPECT_NEAR(cameras->rotationX, -20, 1e-4f);
}

TEST(CameraManagerInstance, TheFirstRegistersALaterOneRemovesItsObject) {
    engine::World world;
    CameraManager& first = world.CreateObject("first").AddComponent<CameraManager>();
    engine::GameObject& second = world.CreateObject("second");
    second.AddComponent<CameraManager>();
    world.Frames(1);
    EXPECT_EQ(CameraManager::instance.get(), &first);
    // Looked up by name, since the reference to the second object is no longer valid once that
    // object is removed.
    EXPECT_EQ(world.Find("second"), nullptr);
}

}  // namespace
}  // namespace shop
