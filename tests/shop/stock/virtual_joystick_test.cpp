// VirtualJoystick: the knob follows the finger within the radius, the input is the knob's offset over the
// radius, a drag's end (or hiding the joystick) recentres it; view turning uses the second touch while
// the joystick is held; the tutorial's first two steps advance on a joystick drag and on a swipe.

#include "shop/stock/virtual_joystick.h"

#include <gtest/gtest.h>

#include "platform/ui/screen_space.h"
#include "player_rig.h"
#include "shop/progression/guide_mask.h"

namespace shop {
namespace {

using test::PlayerRig;
using JoystickDrag = PlayerRig;

TEST_F(JoystickDrag, KnobFollowsTheFingerWithinTheRadius) {
    struct Case {
        engine::Vec2 offset;  // finger from the base centre, interface units
        engine::Vec2 input;
    };
    for (Case c : {Case{{50, 0}, {0.5f, 0}}, Case{{250, 0}, {1, 0}}, Case{{150, -200}, {0.6f, -0.8f}},
                   Case{{-30, 40}, {-0.3f, 0.4f}}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        input().QueueDrag(kJoystickCentre, kJoystickCentre + c.offset, 5, 0, /*hold=*/true);
        Step(7);
        EXPECT_TRUE(joystick->IsDragging());
        EXPECT_NEAR(joystick->GetInput().x, c.input.x, 1e-4f);
        EXPECT_NEAR(joystick->GetInput().y, c.input.y, 1e-4f);
        EXPECT_LE(joystick->GetInput().Length(), 1 + 1e-5f);
        const engine::Vec2 knob = joystick->handle->anchoredPosition();
        EXPECT_NEAR(knob.x, c.input.x * 100, 1e-3f);
        EXPECT_NEAR(knob.y, c.input.y * 100, 1e-3f);

        input().QueueTouch(0, engine::TouchPhase::Ended, kJoystickCentre + c.offset);
        Step(2);
        EXPECT_FALSE(joystick->IsDragging());
        EXPECT_EQ(joystick->GetInput(), engine::Vec2{});
        EXPECT_EQ(joystick->handle->anchoredPosition(), engine::Vec2{});
    }
}

TEST_F(JoystickDrag, AFarDragPutsTheKnobOnTheRim) {
    input().QueueDrag(kJoystickCentre, kJoystickCentre + engine::Vec2{250, 0}, 10, 0, true);
    Step(12);
    EXPECT_NEAR(joystick->GetInput().Length(), 1, 1e-5f);
    EXPECT_NEAR(joystick->handle->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(engine::ScreenPosition(*joystick->handle).x, kJoystickCentre.x + 100, 1e-2f);
}

TEST_F(JoystickDrag, RadiusIsMeasuredInInterfaceUnitsOnAScaledScreen) {
    // Half the reference width: every interface unit is half a pixel.
    world.SetScreenSize({540, 960});
    Step();
    const engine::Vec2 centre = engine::ScreenPosition(*engine::AsRect(*joystickBase));
    input().QueueDrag(centre, centre + engine::Vec2{25, 0}, 5, 0, true);
    Step(7);
    EXPECT_NEAR(joystick->GetInput().x, 0.5f, 1e-4f);
}

TEST_F(JoystickDrag, HidingTheJoystickMidDragStopsThePlayer) {
    input().QueueDrag(kJoystickCentre, kJoystickCentre + engine::Vec2{0, 80}, 5, 0, true);
    Step(7);
    ASSERT_GT(joystick->GetInput().y, 0.5f);
    joystickBase->SetActive(false);
    EXPECT_EQ(joystick->GetInput(), engine::Vec2{});
    EXPECT_FALSE(joystick->IsDragging());
    joystickBase->SetActive(true);
    const engine::Vec3 before = player->transform().position();
    Step(30);
    EXPECT_NEAR(player->transform().position().z, before.z, 1e-3f);
}

using ViewTurning = PlayerRig;

constexpr engine::Vec2 kAreaPoint{800, 900};

TEST_F(ViewTurning, ASwipeInTheAreaTurnsTheViewOutsideItDoesNot) {
    input().QueueDrag(kAreaPoint, kAreaPoint + engine::Vec2{40, 0}, 4);
    Step(8);
    // 40 pixels at 0.25 degrees each.
    EXPECT_NEAR(player->transform().eulerAngles().y, 10, 1e-3f);

    const float yaw = player->transform().eulerAngles().y;
    input().QueueDrag({300, 1500}, {340, 1500}, 4);  // left half: not the rotation area
    Step(8);
    EXPECT_NEAR(player->transform().eulerAngles().y, yaw, 1e-4f);
}

TEST_F(ViewTurning, WhileTheJoystickIsHeldOnlyASecondTouchTurns) {
    // The look-around area covers the whole screen here, so the joystick finger lies inside it too.
    rotationArea->SetAnchoredPosition({540, 960});
    rotationArea->SetSizeDelta({1080, 1920});
    input().QueueDrag(kJoystickCentre, kJoystickCentre + engine::Vec2{60, 60}, 6, 0, true);
    Step(8);
    ASSERT_TRUE(joystick->IsDragging());
    EXPECT_EQ(player->transform().eulerAngles().y, 0);
    EXPECT_EQ(cameras->rotationX, 0);

    input().QueueDrag(kAreaPoint, kAreaPoint + engine::Vec2{20, 0}, 2, 1);
    Step(5);
    EXPECT_NEAR(player->transform().eulerAngles().y, 5, 1e-3f);
}

using JoystickGuide = PlayerRig;

TEST_F(JoystickGuide, DragAdvancesStepZeroAndASwipeStepOne) {
    engine::GameObject& overlay =
        world.CreateObjectWith<engine::RectTransform>("GuideMask", &canvas->transform());
    GuideMask& guide = overlay.AddComponent<GuideMask>();
    guide.SetRaycastTarget(false);  // the taps of this test need no hole
    guide._steps.resize(4);
    guide.StartGuide();
    ASSERT_TRUE(guide.IsAtStep(0));

    // A swipe at step 0 is not the step's action.
    input().QueueDrag(kAreaPoint, kAreaPoint + engine::Vec2{20, 0}, 2);
    Step(5);
    EXPECT_TRUE(guide.IsAtStep(0));

    input().QueueDrag(kJoystickCentre, kJoystickCentre + engine::Vec2{60, 0}, 4);
    Step(7);
    EXPECT_TRUE(guide.IsAtStep(1));

    // Further joystick drags leave step 1 alone; a swipe ends it.
    input().QueueDrag(kJoystickCentre, kJoystickCentre + engine::Vec2{60, 0}, 4);
    Step(7);
    EXPECT_TRUE(guide.IsAtStep(1));
    input().QueueDrag(kAreaPoint, kAreaPoint + engine::Vec2{20, 0}, 3);
    Step(6);
    EXPECT_TRUE(guide.IsAtStep(2));
}

}  // namespace
}  // namespace shop
