// blink: the cross-fades alternate on the repeating call, run on real time, stop at once with StopBlink,
// never double up, and resume after a deactivation.

#include "guessing/match/blink.h"

#include <gtest/gtest.h>

#include "board_test_support.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace guessing {
namespace {

using board_test::kFrame;

class BoardBlink : public ::testing::Test {
protected:
    // Adds the blink; it starts (and, with initOnStart, blinks) in the next frame.
    blink& Add(bool initOnStart = true) {
        engine::GameObject& go = board_test::UiObject(world, "1");
        image = &go.AddComponent<engine::Image>();
        blink& b = go.AddComponent<blink>();
        b.initOnStart = initOnStart;
        return b;
    }
    float Alpha() const { return image->color().a; }
    // Runs frames until `seconds` of real time passed since the first frame after Add.
    void RunTo(float seconds) {
        while (world.time().unscaledTime + 1e-6 < seconds) world.Step(kFrame);
    }

    engine::World world;
    engine::Image* image = nullptr;
};

TEST_F(BoardBlink, FadesOutAndBackOnTheRepeatingCall) {
    blink& b = Add();
    world.Step(kFrame);  // Start: the first fade begins at once
    EXPECT_FALSE(b.showing);
    RunTo(kFrame + 0.25f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f) << "linear";
    RunTo(kFrame + 0.55f);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(b.showing) << "the next fade waits for blinkTime + 0.1";
    RunTo(kFrame + 0.62f);
    EXPECT_TRUE(b.showing);
    RunTo(kFrame + 1.15f);
    EXPECT_EQ(Alpha(), 1);
    RunTo(kFrame + 1.75f);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(BoardBlink, CrossFadesIgnoreTheTimeScaleButTheCallsDoNot) {
    Add();
    world.time().timeScale = 0.5f;
    world.Step(kFrame);
    RunTo(kFrame + 0.55f);
    EXPECT_EQ(Alpha(), 0) << "the fade took 0.5 real seconds";
    RunTo(kFrame + 1.15f);
    EXPECT_EQ(Alpha(), 0) << "the next call is 0.6 s of game time away: 1.2 real seconds";
    RunTo(kFrame + 1.75f);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(BoardBlink, StopBlinkShowsAtOnceAndStaysStill) {
    blink& b = Add();
    world.Step(kFrame);
    RunTo(0.2f);
    ASSERT_LT(Alpha(), 1);
    b.StopBlink();
    EXPECT_EQ(Alpha(), 1) << "at once, in the call";
    EXPECT_TRUE(b.showing);
    RunTo(3);
    EXPECT_EQ(Alpha(), 1) << "the fade in progress and the repeating call are gone";
}

TEST_F(BoardBlink, StartBlinkTwiceBlinksOnce) {
    blink& b = Add(false);
    RunTo(1);
    EXPECT_EQ(Alpha(), 1) << "no blink without initOnStart";
    b.StartBlink();
    b.StartBlink();
    RunTo(1.55f);
    EXPECT_EQ(Alpha(), 0) << "a doubled call would have faded straight back in";
    EXPECT_FALSE(b.showing);
}

TEST_F(BoardBlink, ABlinkCutByDeactivationResumes) {
    blink& b = Add();
    world.Step(kFrame);
    RunTo(0.55f);
    ASSERT_EQ(Alpha(), 0);
    b.gameObject().SetActive(false);
    RunTo(2);
    b.gameObject().SetActive(true);
    RunTo(2.6f);
    EXPECT_EQ(Alpha(), 1) << "reopened faded out, it fades back in";
    EXPECT_TRUE(b.IsBlinking());
}

}  // namespace
}  // namespace guessing
