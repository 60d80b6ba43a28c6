/*
 * Shrinks the rendering resolution of tall screens through one shared helper, LowerResolution,
 * which reports whether it acted. PerformanceSet uses that answer to decide on the quality
 * settings as well, while OptimizeSet ignores it and changes the resolution only.
 */
#include "shell/performance_set.h"

#include <cstdint>

#include "platform/core/world.h"

namespace shell {

int ScaledWidth(int width, int height, int targetHeight) {
    // Guards the division below; without a usable height there is no ratio to keep.
    if (height <= 0) return width;
    // Widened before multiplying so the product cannot overflow an int. Adding height - 1 makes
    // the division round up: 1920 x 1080 at 640 gives (1228800 + 1079) / 1080 = 1138, where plain
    // division gives 1137.
    const int64_t scaled = int64_t(width) * targetHeight;
    return int((scaled + height - 1) / height);
}

bool LowerResolution(engine::ScreenSystem& screen, int targetHeight, engine::FullScreenMode mode,
                     int preferredRefreshRate) {
    const int w = screen.width(), h = screen.height();
    // A height equal to the target also counts as unchanged, so PerformanceSet then leaves the
    // quality alone.
    if (h <= targetHeight) return false;
    screen.SetResolution(ScaledWidth(w, h, targetHeight), targetHeight, mode, preferredRefreshRate);
    return true;
}

// Works on a copy of the current settings, so any field not assigned here keeps the value passed
// in.
engine::QualitySettings PerformanceSet::LowQuality(engine::QualitySettings q) {
    q.antiAliasing = 0;
    q.vSyncCount = 0;
    q.softParticles = false;
    q.anisotropicFiltering = engine::AnisotropicFiltering::Disable;
    q.shadows = engine::ShadowQuality::Disable;
    q.pixelLightCount = 1;
    q.shadowDistance = 1;
    q.shadowCascades = 0;
    q.asyncUploadPersistentBuffer = false;
    q.resolutionScalingFixedDPIFactor = 0.5f;
    q.streamingMipmapsMaxFileIORequests = 1;
    q.maxQueuedFrames = 1;
    return q;
}

void PerformanceSet::Start() {
    engine::ScreenSystem& screen = engine::ScreenSystem::Of(world());
    if (LowerResolution(screen, kTargetHeight, engine::FullScreenMode::FullScreen))
        screen.quality() = LowQuality(screen.quality());
}

void OptimizeSet::Start() {
    if (engine::ScreenSystem::Of(world()).IsWebBuild()) Change();
}

void OptimizeSet::Change() {
    LowerResolution(engine::ScreenSystem::Of(world()), kTargetHeight, engine::FullScreenMode::FullScreenWindow,
                    kRefreshRate);
}

}  // namespace shell
