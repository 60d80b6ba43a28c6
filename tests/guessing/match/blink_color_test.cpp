// blinkColor: blinks from its start for good, as blink does.

#include "guessing/match/blink_color.h"

#include <gtest/gtest.h>

#include "board_test_support.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace guessing {
namespace {

// Steps a world holding a text with a blinkColor and samples the text's opacity after successive
// fades, expecting 0, 1 and 0.
TEST(BoardBlinkColor, BlinksFromItsStart) {
    engine::World world;
    engine::GameObject& go = board_test::UiObject(world, "alert");
    engine::Text& text = go.AddComponent<engine::Text>();
    blinkColor& b = go.AddComponent<blinkColor>();
    world.Step(board_test::kFrame);
    EXPECT_FALSE(b.showing);
    world.RunFor(0.55f);
    EXPECT_EQ(text.color().a, 0);
    // Samples fall about 0.55, 1.15 and 1.75 s after the first frame, each once a fade has
    // finished.
    world.RunFor(0.6f);
    EXPECT_EQ(text.color().a, 1);
    world.RunFor(0.6f);
    EXPECT_EQ(text.color().a, 0);
}

}  // namespace
}  // namespace guessing
