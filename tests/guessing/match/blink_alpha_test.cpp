// blinkAlpha: fade out, fade in, stay, over and over, in game time; restarted from full opacity on
// activation.

#include "guessing/match/blink_alpha.h"

#include <gtest/gtest.h>

#include "board_test_support.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"

namespace guessing {
namespace {

TEST(BoardBlinkAlpha, FadesOutInAndStaysInACycle) {
    engine::World world;
    engine::GameObject& go = board_test::UiObject(world, "tapToContinue");
    engine::CanvasGroup& group = go.AddComponent<engine::CanvasGroup>();
    blinkAlpha& b = go.AddComponent<blinkAlpha>();
    group.SetAlpha(0.3f);
    b.InitTransition();
    EXPECT_EQ(group.alpha(), 1);

    // Checkpoints of one 3 s cycle, twice over: opacity at a time (seconds since the start).
    struct Point {
        float at, alpha, tol;
    };
    const Point cycle[] = {{0.25f, 0.5f, 0.04f}, {0.5f, 0, 0.04f}, {0.75f, 0.5f, 0.04f}, {1.0f, 1, 0.04f},
                           {1.1f, 1, 0},         {2.9f, 1, 0},     {3.25f, 0.5f, 0.04f}};
    for (float offset : {0.0f, 3.0f}) {
        for (const Point& p : cycle) {
            SCOPED_TRACE(p.at + offset);
            world.RunFor(p.at + offset - float(world.time().unscaledTime));
            EXPECT_NEAR(group.alpha(), p.alpha, p.tol);
            EXPECT_EQ(b.alpha, group.alpha());
        }
    }

    go.SetActive(false);
    world.RunFor(1);
    go.SetActive(true);
    EXPECT_EQ(group.alpha(), 1) << "activation starts the cycle over";
    world.RunFor(0.5f);
    EXPECT_NEAR(group.alpha(), 0, 0.04f);
}

}  // namespace
}  // namespace guessing
