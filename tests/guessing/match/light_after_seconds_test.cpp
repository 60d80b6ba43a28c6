// lightAfterSeconds: hidden at start, then switches at random times within the authored ranges,
// cross-fading on real time to maxAlpha and back to 0.

#include "guessing/match/light_after_seconds.h"

#include <gtest/gtest.h>

#include <vector>

#include "board_test_support.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "platform/ui/image.h"

namespace guessing {
namespace {

TEST(BoardLightAfterSeconds, ComesAndGoesWithinTheRanges) {
    engine::World world;
    world.random().Seed(7);
    engine::GameObject& go = board_test::UiObject(world, "light");
    engine::Image& image = go.AddComponent<engine::Image>();
    lightAfterSeconds& light = go.AddComponent<lightAfterSeconds>();
    world.Step(board_test::kFrame);
    EXPECT_EQ(image.color().a, 0) << "hidden at once";

    // The times of the switches, then the lengths of the states between them.
    std::vector<double> switches;
    bool showing = light.isShowing();
    while (switches.size() < 9 && world.time().time < 120) {
        world.Step(board_test::kFrame);
        if (light.isShowing() != showing) {
            showing = light.isShowing();
            switches.push_back(world.time().time);
            // A fade to the new state takes 0.5 s of real time.
            world.RunFor(0.52f);
            EXPECT_EQ(image.color().a, showing ? light.maxAlpha : 0.0f);
        }
    }
    ASSERT_EQ(switches.size(), 9u);
    EXPECT_LE(switches[0], 8 + 2 * board_test::kFrame) << "the first switch comes within maxTimeHidden";
    for (size_t i = 1; i < switches.size(); ++i) {
        SCOPED_TRACE(i);
        const double gap = switches[i] - switches[i - 1];
        const bool wasShowing = i % 2 == 1;  // the first switch turns the light on
        const double lo = wasShowing ? 3.5 : 3, hi = wasShowing ? 5.5 : 8;
        EXPECT_GE(gap, lo - 2 * board_test::kFrame);
        EXPECT_LE(gap, hi + 2 * board_test::kFrame);
    }
}

}  // namespace
}  // namespace guessing
