// Lowering the resolution and the quality on large screens.

#include "shell/performance_set.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace shell {
namespace {

// Checks how the screen is scaled down: PerformanceSet runs over a table of screen sizes,
// OptimizeSet runs with and without the web flag, and ScaledWidth is called directly. Each world
// gets its screen size before the component is added, and one frame then lets the component act.
// The screen system is where the tests read back size, mode, quality and the requests made.
struct ScreenCase {
    int width, height;
    int phoneWidth, phoneHeight;  // after PerformanceSet
    bool lowQuality;
};

class ResolutionRule : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ResolutionRule, PhonesGoTo640HighWithTheLowProfileOnlyAbove640) {
    const ScreenCase& c = GetParam();
    engine::World world;
    world.SetScreenSize({float(c.width), float(c.height)});
    auto& screen = engine::ScreenSystem::Of(world);
    // Taken before the component exists, since the expected low profile is derived from the
    // settings it started with.
    const engine::QualitySettings before = screen.quality();
    world.CreateObject("PerformanceSet").AddComponent<PerformanceSet>();
    world.Frames(1);
    EXPECT_EQ(screen.width(), c.phoneWidth);
    EXPECT_EQ(screen.height(), c.phoneHeight);
    EXPECT_EQ(screen.quality(), c.lowQuality ? PerformanceSet::LowQuality(before) : before);
    if (c.lowQuality) {
        EXPECT_EQ(screen.fullScreenMode(), engine::FullScreenMode::FullScreen);
        EXPECT_EQ(screen.quality().antiAliasing, 0);
        EXPECT_EQ(screen.quality().resolutionScalingFixedDPIFactor, 0.5f);
        EXPECT_EQ(screen.quality().maxQueuedFrames, 1);
    } else {
        // Comparing sizes alone would miss a request for the size the screen already has, so the
        // list of requests itself must be empty.
        EXPECT_TRUE(screen.resolutionRequests().empty());
    }
}

// The new width is width * 640 / height, rounded up: 2340 * 640 / 1080 is 1386.67, so 1387. The
// upright 1080 by 1920 screen shows that the height decides, not the shorter side: 1080 * 640 /
// 1920 is 360. A height of exactly 640 is left alone.
INSTANTIATE_TEST_SUITE_P(Screens, ResolutionRule,
                         ::testing::Values(ScreenCase{2340, 1080, 1387, 640, true},
                                           ScreenCase{2160, 1080, 1280, 640, true},
                                           ScreenCase{1920, 1080, 1138, 640, true},
                                           ScreenCase{1080, 1920, 360, 640, true},
                                           ScreenCase{720, 640, 720, 640, false}));

TEST(ResolutionRule, TheWebBuildGoesTo360HighInAWindowAtRefreshRateOne) {
    struct Case {
        bool web;
        bool changed;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        engine::World world;
        world.SetScreenSize({1920, 1080});
        auto& screen = engine::ScreenSystem::Of(world);
        screen.SetWebBuild(c.web);
        auto& optimize = world.CreateObject("PerformanceSet").AddComponent<OptimizeSet>();
        world.Frames(1);
        EXPECT_EQ(screen.height(), c.changed ? 360 : 1080) << c.web;
        // The control in the scene applies it on any platform.
        optimize.Change();
        // 1920 * 360 / 1080 is exactly 640. On the web pass this call comes second, after the
        // frame has already applied the change, and must give the same result.
        EXPECT_EQ(screen.width(), 640);
        EXPECT_EQ(screen.height(), 360);
        EXPECT_EQ(screen.fullScreenMode(), engine::FullScreenMode::FullScreenWindow);
        EXPECT_EQ(screen.refreshRate(), 1);
    }
}

TEST(ResolutionRule, TheWidthIsRoundedUpFromTheExactQuotient) {
    // An exact quotient must not gain a pixel from rounding up: 2160 * 640 / 1080 is 1280. One
    // pixel more than 2340 gives 1387.26, which goes to 1388.
    EXPECT_EQ(ScaledWidth(2160, 1080, 640), 1280);
    EXPECT_EQ(ScaledWidth(2340, 1080, 640), 1387);
    EXPECT_EQ(ScaledWidth(2341, 1080, 640), 1388);
    EXPECT_EQ(ScaledWidth(1081, 1080, 360), 361);
}

}  // namespace
}  // namespace shell
