// Screen resolution requests, quality settings by field, platform queries.

#include <gtest/gtest.h>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/screen/screen_system.h"

namespace engine {
namespace {

class ScreenSettings : public ::testing::Test {
protected:
    // The world is declared before the reference because members initialise in declaration order
    // and ScreenSystem::Of needs a live world. GoogleTest builds a new fixture for each test, so
    // sizes and settings changed by one test do not reach the next.
    World world;
    ScreenSystem& screen = ScreenSystem::Of(world);
};

TEST_F(ScreenSettings, SetResolutionResizesTheWorldScreenAndIsRecorded) {
    world.SetScreenSize({2340, 1080});
    EXPECT_EQ(screen.width(), 2340);
    EXPECT_EQ(screen.height(), 1080);

    // Two requests run back to back with no frame stepped between them. The last one decides the
    // current size at once, while the record keeps both in call order.
    screen.SetResolution(1387, 640, FullScreenMode::FullScreen);
    screen.SetResolution(640, 360, FullScreenMode::FullScreenWindow, 1);
    EXPECT_EQ(screen.width(), 640);
    EXPECT_EQ(screen.height(), 360);
    EXPECT_EQ(world.screenSize(), Vec2(640, 360));
    EXPECT_EQ(screen.fullScreenMode(), FullScreenMode::FullScreenWindow);
    EXPECT_EQ(screen.refreshRate(), 1);
    // The first call passed no refresh rate and is recorded with 0; the second carries its
    // explicit 1.
    EXPECT_EQ(screen.resolutionRequests(),
              (std::vector<ResolutionRequest>{{1387, 640, FullScreenMode::FullScreen, 0},
                                              {640, 360, FullScreenMode::FullScreenWindow, 1}}));

    // A zero width is refused whole: nothing is added to the record, the width stays 640, and the
    // log names the rejected size.
    screen.SetResolution(0, 640, FullScreenMode::FullScreen);
    EXPECT_EQ(screen.resolutionRequests().size(), 2u);
    EXPECT_EQ(screen.width(), 640);
    EXPECT_TRUE(world.log().Contains("0 x 640"));
}

TEST_F(ScreenSettings, QualityFieldsRoundTripByName) {
    // The low-cost profile a weak device is switched to.
    const Json low = {{"antiAliasing", 0},
                      {"vSyncCount", 0},
                      {"softParticles", false},
                      {"anisotropicFiltering", "Disable"},
                      {"shadows", "Disable"},
                      {"pixelLightCount", 1},
                      {"shadowDistance", 1},
                      {"shadowCascades", 0},
                      {"asyncUploadPersistentBuffer", false},
                      {"resolutionScalingFixedDPIFactor", 0.5},
                      {"streamingMipmapsMaxFileIORequests", 1},
                      {"maxQueuedFrames", 1}};
    FieldList fields;
    screen.quality().Fields(fields);
    // Matching the counts forces the table to cover each reflected field, so a new quality setting
    // fails here until it gets a row.
    ASSERT_EQ(fields.entries().size(), low.size());
    std::string error;
    for (const auto& [name, value] : low.items()) {
        Json before;
        ASSERT_TRUE(fields.Get(name, before)) << name;
        EXPECT_NE(before, value) << name << ": the default should differ, or the write proves nothing";
        ASSERT_TRUE(fields.Set(name, value, world, error)) << name << ": " << error;
        Json after;
        fields.Get(name, after);
        EXPECT_EQ(after, value) << name;
    }
    // Read again through the world, so the check shows that the writes by name reached the world's
    // own settings. 0.5 has an exact float form, which allows plain equality below.
    const QualitySettings& q = ScreenSystem::Of(world).quality();
    EXPECT_EQ(q.anisotropicFiltering, AnisotropicFiltering::Disable);
    EXPECT_EQ(q.shadows, ShadowQuality::Disable);
    EXPECT_EQ(q.resolutionScalingFixedDPIFactor, 0.5f);

    // An unknown enum name makes Set return false. The next write shows through q without another
    // lookup because q is a reference.
    EXPECT_FALSE(fields.Set("shadows", "Soft", world, error));
    EXPECT_TRUE(fields.Set("shadows", "HardOnly", world, error));
    EXPECT_EQ(q.shadows, ShadowQuality::HardOnly);
}

TEST_F(ScreenSettings, PlatformQueriesAnswerForTheDesktop) {
    EXPECT_FALSE(screen.IsAndroid());
    EXPECT_FALSE(screen.IsWebBuild());
    EXPECT_EQ(screen.internetReachability(), NetworkReachability::ViaLocalArea);
    screen.SetInternetReachability(NetworkReachability::NotReachable);
    screen.SetWebBuild(true);
    EXPECT_EQ(ScreenSystem::Of(world).internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(ScreenSystem::Of(world).IsWebBuild());
}

}  // namespace
}  // namespace engine
